#pragma once
// The publisher framework's filtered logger. Every message has a severity and a priority; the
// logger hands it to each configured output whose filter accepts it. The built-in output (the
// engine's log, accepting everything) comes first until a configuration that disables it is
// added. Category rules narrow what one output accepts: the most specific rule (most dotted
// parts) that names one of the message's categories decides.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/vantrel/composite_format.h"

namespace engine {
class Object;
}

namespace Vantrel {

enum class Severity : int32_t { None = 0, Info = 1, Warning = 2, Error = 4, All = 7 };

inline bool Contains(int32_t mask, Severity severity) {
    return (mask & static_cast<int32_t>(severity)) != 0;
}

// A message whose text is made only when an output takes it.
struct MessageArgs {
    static constexpr int16_t kArray = 32767;

    std::string format;
    FormatArg arg1, arg2, arg3;
    int16_t argsCount = 0;  // 0-3, or kArray for `parameters`
    std::optional<std::vector<FormatArg>> parameters;

    // Never throws: a format that does not fit its arguments comes back unchanged.
    std::string GetMessage() const;
};

namespace FilteredLogger {

struct CategoryConfig {
    std::string category;  // dot-separated, e.g. a namespace
    int32_t logTypeFilter = static_cast<int32_t>(Severity::All);
    uint32_t minimumPriority = 0;
    bool readOnlyCategory = false;
};

class ILoggerOutput {
public:
    virtual ~ILoggerOutput() = default;
    virtual void Log(const std::string& message, uint32_t priority, Severity severity,
                     const engine::Object* context) = 0;
    virtual void Log(const std::string& message, uint32_t priority, Severity severity) = 0;
};

// A source of one output configuration; the logger knows it by its address.
class ILoggerOutputConfig {
public:
    virtual ~ILoggerOutputConfig() = default;
    virtual std::vector<CategoryConfig> Categories() const { return {}; }
    virtual int32_t TypeFilter() const = 0;
    // Creates the output; the name is the output type's, for warnings.
    virtual std::unique_ptr<ILoggerOutput> CreateOutput() const = 0;
    virtual std::string OutputProviderTypeName() const = 0;
    virtual bool DisableBuiltInOutput() const { return false; }
};

// Writes to the engine's debug log: Info as a line, Warning as a warning, Error as an error.
class EngineLogOutput : public ILoggerOutput {
public:
    void Log(const std::string& message, uint32_t priority, Severity severity,
             const engine::Object* context) override;
    void Log(const std::string& message, uint32_t priority, Severity severity) override;
};

class DefaultOutputConfig : public ILoggerOutputConfig {
public:
    int32_t TypeFilter() const override { return 2147483647; }
    std::unique_ptr<ILoggerOutput> CreateOutput() const override;
    std::string OutputProviderTypeName() const override { return "EngineLogOutput"; }
};

struct OutputConfiguration {
    const ILoggerOutputConfig* config = nullptr;
    std::shared_ptr<ILoggerOutput> output;
    std::vector<CategoryConfig> sortedCategories;  // most parts first, no duplicates
};

class Logger {
public:
    Logger();

    using Builder = std::function<std::string()>;

    // `caller` is the calling function's name, read only when categories are generated.
    void Log(const std::string& message, uint32_t priority, Severity severity,
             std::vector<std::string> categories = {}, const engine::Object* context = nullptr,
             std::string_view caller = {});
    void Log(const Builder& builder, uint32_t priority, Severity severity,
             std::vector<std::string> categories = {}, const engine::Object* context = nullptr,
             std::string_view caller = {});
    void LogFormat(const MessageArgs& args, uint32_t priority, Severity severity,
                   std::vector<std::string> categories = {},
                   const engine::Object* context = nullptr, std::string_view caller = {});

    // Without a configuration: the first one that disables the built-in output (yes when none
    // does). A configuration that was never added answers yes.
    bool CanDisplayLog(const ILoggerOutputConfig* config, uint32_t priority, Severity severity,
                       std::vector<std::string> categories = {},
                       std::string_view caller = {}) const;

    void AddConfig(const ILoggerOutputConfig& config);
    void RemoveConfig(const ILoggerOutputConfig& config);

    bool AutogenerateCategories = false;
    const std::vector<OutputConfiguration>& outputConfigurations() const {
        return outputConfigurations_;
    }
    const OutputConfiguration* DefaultOutputConfiguration() const;

    // Categories of a caller from its function name ("void A::B::M(int)" gives A, A.B, A.B.M);
    // none when the name cannot be read.
    static std::vector<std::string> CategoriesFromFunctionName(std::string_view functionName);

private:
    // Null when the source was already loaded (warned).
    std::optional<OutputConfiguration> ProcessConfig(const ILoggerOutputConfig& config);
    struct Call {
        uint32_t priority;
        Severity severity;
        std::vector<std::string> categories;
        std::string_view caller;
        bool generated = false;
    };
    bool Decide(const OutputConfiguration* configuration, Call& call) const;
    void Dispatch(const std::function<std::string()>& text, Call call,
                  const engine::Object* context);
    void Rebuild();

    DefaultOutputConfig builtInSource_;
    OutputConfiguration builtInOutputConfiguration_;
    std::vector<OutputConfiguration> added_;  // in the order they were added
    std::vector<OutputConfiguration> outputConfigurations_;
};

}  // namespace FilteredLogger
}  // namespace Vantrel
