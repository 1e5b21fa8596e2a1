/*
 * Gives the framework one static entry point for logging. Plain calls turn their first argument
 * into a LogMessage and go to Write; format calls turn theirs into a LogFormat, pack the values as
 * FormatArg and go to WriteFormat. Both then ask Instance for the logger, as do the queries and
 * the configuration calls, so the first of them to run builds it. IsCreated and IsConstructing
 * only look at the state and build nothing.
 */
#pragma once
// The publisher framework's log facade. Every message has a severity and a priority (0 by
// default); the filtered logger behind it, built on first use, decides which outputs write it.
// The caller's function is captured where the message is made, so that the logger can derive
// categories from it (Namespace, Namespace.Type, Namespace.Type.Method).
//
//   Vantrel::Log::Info("ready");
//   Vantrel::Log::WarningFormat(5, "{0} failed: {1}", name, code);   // priority 5
//   Vantrel::Log::Error([&] { return Expensive(); });                 // built only when written

#include <cstdint>
#include <functional>
#include <memory>
#include <source_location>
#include <string>
#include <string_view>
#include <vector>

#include "platform/vantrel/logger.h"

namespace Vantrel {

// A message text or a builder of it, with the place it was made.
struct LogMessage {
    // The default argument is evaluated where the conversion happens, in the function that calls
    // Log::Info, so it names that function. A wrapper that takes a std::string and passes it on
    // would record itself instead.
    LogMessage(std::string text, std::source_location where = std::source_location::current())
        : text(std::move(text)), where(where) {}
    // A null pointer becomes an empty message, because constructing a std::string from null is
    // undefined.
    LogMessage(const char* text, std::source_location where = std::source_location::current())
        : text(text ? text : ""), where(where) {}
    LogMessage(std::string_view text, std::source_location where = std::source_location::current())
        : text(text), where(where) {}
    // The constraint limits this constructor to callables whose result converts to std::string, so
    // text arguments go to the constructors above.
    template <class F>
    requires std::is_invocable_r_v<std::string, F> LogMessage(
        F builder, std::source_location where = std::source_location::current())
        : builder(std::move(builder)), where(where) {}

    std::string text;
    // Write tests this first: when it holds a callable, text is ignored.
    std::function<std::string()> builder;  // set for a builder
    std::source_location where;
};

// A composite format text with the place it was given.
struct LogFormat {
    // The location travels inside the format because the variadic calls cannot take a defaulted
    // location parameter after their arguments.
    LogFormat(std::string text, std::source_location where = std::source_location::current())
        : text(std::move(text)), where(where) {}
    LogFormat(const char* text, std::source_location where = std::source_location::current())
        : text(text ? text : ""), where(where) {}
    LogFormat(std::string_view text, std::source_location where = std::source_location::current())
        : text(text), where(where) {}

    std::string text;
    std::source_location where;
};

class Log {
public:
    static constexpr uint32_t DefaultPriority = 0;

// Makes the overloads for one severity. The argument count decides how WriteFormat stores the
// values: InfoFormat("{0} {1}", a, b) is counted with 2, while a call with four values goes as an
// array. The overload that takes a vector passes false, so even a single element goes as an array.
// Keep line comments out of the body: the trailing backslash would pull the following lines into
// them.
#define VANTREL_LOG_FAMILY(Name)                                                                 \
    static void Name(LogMessage message, uint32_t priority = DefaultPriority,                    \
                     const engine::Object* context = nullptr) {                                  \
        Write(std::move(message), priority, Severity::Name, context);                            \
    }                                                                                            \
    static void Name(LogMessage message, const engine::Object* context) {                        \
        Write(std::move(message), DefaultPriority, Severity::Name, context);                     \
    }                                                                                            \
    template <class... A>                                                                        \
    static void Name##Format(LogFormat format, A&&... args) {                                    \
        WriteFormat(std::move(format), DefaultPriority, nullptr, Severity::Name,                 \
                    {FormatArg(std::forward<A>(args))...}, sizeof...(A) <= 3);                   \
    }                                                                                            \
    template <class... A>                                                                        \
    static void Name##Format(uint32_t priority, LogFormat format, A&&... args) {                 \
        WriteFormat(std::move(format), priority, nullptr, Severity::Name,                        \
                    {FormatArg(std::forward<A>(args))...}, sizeof...(A) <= 3);                   \
    }                                                                                            \
    template <class... A>                                                                        \
    static void Name##Format(const engine::Object* context, LogFormat format, A&&... args) {     \
        WriteFormat(std::move(format), DefaultPriority, context, Severity::Name,                 \
                    {FormatArg(std::forward<A>(args))...}, sizeof...(A) <= 3);                   \
    }                                                                                            \
    template <class... A>                                                                        \
    static void Name##Format(uint32_t priority, const engine::Object* context, LogFormat format, \
                             A&&... args) {                                                      \
        WriteFormat(std::move(format), priority, context, Severity::Name,                        \
                    {FormatArg(std::forward<A>(args))...}, sizeof...(A) <= 3);                   \
    }                                                                                            \
    static void Name##Format(LogFormat format, std::vector<FormatArg> parameters,                \
                             uint32_t priority = DefaultPriority,                                \
                             const engine::Object* context = nullptr) {                          \
        WriteFormat(std::move(format), priority, context, Severity::Name, std::move(parameters), \
                    false);                                                                      \
    }

    // The argument becomes both the method name and the Severity enumerator, so a new family needs
    // an enumerator of the same name.
    VANTREL_LOG_FAMILY(Info)
    VANTREL_LOG_FAMILY(Warning)
    VANTREL_LOG_FAMILY(Error)
#undef VANTREL_LOG_FAMILY

    static bool CanDisplayLog(Severity severity) {
        // A null configuration asks about the first added source that disables the built-in
        // output; when there is none, the answer is true.
        return CanDisplayLog(nullptr, 0, severity);
    }
    static bool CanDisplayLog(uint32_t priority, Severity severity) {
        return CanDisplayLog(nullptr, priority, severity);
    }
    static bool CanDisplayLog(const FilteredLogger::ILoggerOutputConfig* config,
                              Severity severity) {
        return CanDisplayLog(config, 0, severity);
    }
    // Asking about a configuration that was not added is no error: the answer is true.
    static bool CanDisplayLog(const FilteredLogger::ILoggerOutputConfig* config, uint32_t priority,
                              Severity severity);

    // The logger keeps the address of config, not a copy, so the object has to outlive its
    // registration. RemoveConfig needs that same object, as an equal copy is not recognised.
    static void AddConfig(const FilteredLogger::ILoggerOutputConfig& config);
    static void RemoveConfig(const FilteredLogger::ILoggerOutputConfig& config);
    // The switch lives in the logger, so reading it builds one when there is none, and
    // ResetForTests loses a value set earlier.
    static bool AutogenerateCategories();
    static void SetAutogenerateCategories(bool on);
    // True once the logger exists and is not being built.
    static bool IsCreated();
    static bool IsConstructing() {
        return constructing_;
    }

    // The logger, built on first use; null while it is being built.
    static FilteredLogger::Logger* Instance();
    // Drops the logger and its configurations (tests build a fresh one).
    static void ResetForTests();

private:
    static void Write(LogMessage message, uint32_t priority, Severity severity,
                      const engine::Object* context);
    // Pass counted as true only with at most three arguments: just three slots are filled, and
    // further values would be lost.
    static void WriteFormat(LogFormat format, uint32_t priority, const engine::Object* context,
                            Severity severity, std::vector<FormatArg> args, bool counted);

    // Stays null until the constructor has returned, so constructing_ is what tells a logger being
    // built from one not asked for yet.
    static inline std::unique_ptr<FilteredLogger::Logger> logger_;
    static inline bool constructing_ = false;
};

}  // namespace Vantrel
