/*
 * Filters each message per output and writes it to the outputs that accept it. Log and LogFormat
 * wrap the text in a function and hand it to Dispatch, which asks Decide for each active output
 * and builds the text only after a yes. Loaded sources stay in added_ in load order, and Rebuild
 * derives the active list from them, so it has to run after each change to added_. ProcessConfig
 * sorts the category rules so that Decide can stop at the first match.
 */
#include "platform/vantrel/logger.h"

#include <algorithm>

#include "engine/core/log.h"
#include "platform/vantrel/log.h"

namespace Vantrel {

// With argsCount 2, arg3 is ignored; with 0 the format is returned unparsed, so a "{0}" in it
// stays as written.
std::string MessageArgs::GetMessage() const {
    switch (argsCount) {
        case 1:
            return FormatComposite(format, {arg1});
        case 2:
            return FormatComposite(format, {arg1, arg2});
        case 3:
            return FormatComposite(format, {arg1, arg2, arg3});
        case kArray:
            // A missing array leaves the format as it is.
            return parameters ? FormatComposite(format, *parameters) : format;
        default:
            return format;
    }
}

namespace FilteredLogger {

namespace {

// "A.B.C" has two dots and gives 3; an empty category counts as 1.
size_t PartCount(const std::string& category) {
    return static_cast<size_t>(std::count(category.begin(), category.end(), '.')) + 1;
}

}  // namespace

void EngineLogOutput::Log(const std::string& message, uint32_t priority, Severity severity,
                          const engine::Object* /*context*/) {
    Log(message, priority, severity);
}

void EngineLogOutput::Log(const std::string& message, uint32_t /*priority*/, Severity severity) {
    switch (severity) {
        case Severity::Warning:
            engine::Debug::LogWarning(message);
            break;
        case Severity::Error:
            engine::Debug::LogError(message);
            break;
        default:
            engine::Debug::Log(message);
            break;
    }
}

std::unique_ptr<ILoggerOutput> DefaultOutputConfig::CreateOutput() const {
    return std::make_unique<EngineLogOutput>();
}

Logger::Logger() {
    // The built-in output gets no category rules here, so only its type filter can refuse a
    // message. Both fields are set before Rebuild, which copies them into the active list.
    builtInOutputConfiguration_.config = &builtInSource_;
    builtInOutputConfiguration_.output = builtInSource_.CreateOutput();
    Rebuild();
}

std::vector<std::string> Logger::CategoriesFromFunctionName(std::string_view name) {
    // "void A::B::M(int) [with T = ...]": the qualified name ends at the first '(' and starts
    // after the last space before it.
    const size_t open = name.find('(');
    if (open == std::string_view::npos || open == 0) return {};
    std::string_view head = name.substr(0, open);
    const size_t space = head.rfind(' ');
    if (space != std::string_view::npos) head = head.substr(space + 1);
    // "void (anonymous namespace)::F()" is cut at its first parenthesis to "void ", which leaves
    // an empty head and so no categories. Angle brackets also give none, since "::" inside
    // template arguments would be split as if it separated scopes.
    if (head.empty() || head.find_first_of("<>") != std::string_view::npos) return {};
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        const size_t sep = head.find("::", start);
        // For the last part sep is npos, and substr cuts the oversized length down to the end of
        // the text.
        parts.emplace_back(head.substr(start, sep - start));
        if (parts.back().empty()) return {};
        if (sep == std::string_view::npos) break;
        start = sep + 2;
    }
    std::vector<std::string> categories;
    std::string prefix;
    for (const std::string& part : parts) {
        // The parts A, B and M become "A", "A.B" and "A.B.M", so a rule can match at any level.
        prefix = prefix.empty() ? part : prefix + "." + part;
        categories.push_back(prefix);
    }
    return categories;
}

std::optional<OutputConfiguration> Logger::ProcessConfig(const ILoggerOutputConfig& config) {
    for (const OutputConfiguration& c : added_) {
        // Sources are told apart by address; a second object with equal content is loaded as a new
        // one.
        if (c.config == &config) {
            // Lookup of a name before "::" ignores functions, so this is the facade class and not
            // this class's own Log method.
            Log::Warning("You are trying to load already loaded config.");
            return std::nullopt;
        }
    }
    OutputConfiguration result;
    result.config = &config;
    result.output = config.CreateOutput();
    std::vector<CategoryConfig> rules = config.Categories();
    // Rules with more parts come first, so "Game.Shop" is tried before "Game". The sort is stable
    // because the first of two duplicates is the one kept, and that has to follow the order in the
    // configuration.
    std::stable_sort(rules.begin(), rules.end(),
                     [](const CategoryConfig& a, const CategoryConfig& b) {
                         return PartCount(a.category) > PartCount(b.category);
                     });
    std::vector<std::string> duplicates;
    for (CategoryConfig& rule : rules) {
        const bool seen =
            std::any_of(result.sortedCategories.begin(), result.sortedCategories.end(),
                        [&](const CategoryConfig& kept) { return kept.category == rule.category; });
        if (seen) {
            duplicates.push_back(rule.category);
        } else {
            result.sortedCategories.push_back(std::move(rule));
        }
    }
    if (!duplicates.empty()) {
        std::string text = "Output config '" + config.OutputProviderTypeName() +
                           "' contains duplicate categories:\n";
        for (const std::string& d : duplicates)
            text += d + "\n";
        text +=
            "First found category will be used and duplicates will be removed. Remove duplicates "
            "from config to get rid of this warning.";
        // The new source is not in added_ yet, so this warning cannot reach the output being
        // loaded.
        Log::Warning(text);
    }
    return result;
}

void Logger::AddConfig(const ILoggerOutputConfig& config) {
    std::optional<OutputConfiguration> built = ProcessConfig(config);
    if (!built) return;
    added_.push_back(std::move(*built));
    Rebuild();
}

// An address that is not loaded removes nothing. Removing the last source that disables the
// built-in output brings that output back through Rebuild.
void Logger::RemoveConfig(const ILoggerOutputConfig& config) {
    std::erase_if(added_, [&](const OutputConfiguration& c) { return c.config == &config; });
    Rebuild();
}

void Logger::Rebuild() {
    // The built-in output stands first whenever no added source disables it.
    outputConfigurations_.clear();
    const bool disabled = std::any_of(added_.begin(), added_.end(), [](const auto& c) {
        return c.config->DisableBuiltInOutput();
    });
    if (!disabled) outputConfigurations_.push_back(builtInOutputConfiguration_);
    outputConfigurations_.insert(outputConfigurations_.end(), added_.begin(), added_.end());
}

// Finds the source that stands in for the built-in output: the first one loaded that disables it.
// Null means the built-in output is active, and Decide accepts everything for null.
const OutputConfiguration* Logger::DefaultOutputConfiguration() const {
    for (const OutputConfiguration& c : added_) {
        if (c.config->DisableBuiltInOutput()) return &c;
    }
    return nullptr;
}

// The type filter comes first, then the most specific matching rule decides alone. With categories
// "A" and "A.B", priority 2 and rules "A.B" (minimum 3) and "A" (minimum 0), "A.B" matches first
// and refuses the message; "A" is not consulted.
bool Logger::Decide(const OutputConfiguration* configuration, Call& call) const {
    if (!configuration) return true;
    if (!Contains(configuration->config->TypeFilter(), call.severity)) return false;
    if (configuration->sortedCategories.empty()) return true;
    // The generated flag is set even when the name yields nothing, so it is parsed at most once
    // per message. The call is taken by reference so that the next outputs reuse the result.
    if (call.categories.empty() && AutogenerateCategories && !call.generated) {
        call.generated = true;
        call.categories = CategoriesFromFunctionName(call.caller);
    }
    // A message without categories passes whatever its priority, because minimum priorities belong
    // to category rules.
    if (call.categories.empty()) return true;
    for (const CategoryConfig& rule : configuration->sortedCategories) {
        if (std::find(call.categories.begin(), call.categories.end(), rule.category) ==
            call.categories.end()) {
            continue;
        }
        if (!Contains(rule.logTypeFilter, call.severity)) return false;
        return call.priority >= rule.minimumPriority;
    }
    return true;
}

bool Logger::CanDisplayLog(const ILoggerOutputConfig* config, uint32_t priority, Severity severity,
                           std::vector<std::string> categories, std::string_view caller) const {
    Call call{priority, severity, std::move(categories), caller};
    if (!config) return Decide(DefaultOutputConfiguration(), call);
    for (const OutputConfiguration& c : outputConfigurations_) {
        if (c.config == config) return Decide(&c, call);
    }
    return true;
}

void Logger::Dispatch(const std::function<std::string()>& text, Call call,
                      const engine::Object* context) {
    // Outputs may be added by an output while it writes; walk a copy.
    const std::vector<OutputConfiguration> configurations = outputConfigurations_;
    // A source removed during the walk still gets this message from the copy, so its configuration
    // object has to live until the walk ends.
    for (const OutputConfiguration& c : configurations) {
        if (!Decide(&c, call)) continue;
        // Runs once for each accepting output: a builder is called twice for two outputs and not
        // at all when every output refuses.
        const std::string message = text();
        if (context) {
            c.output->Log(message, call.priority, call.severity, context);
        } else {
            c.output->Log(message, call.priority, call.severity);
        }
    }
}

void Logger::Log(const std::string& message, uint32_t priority, Severity severity,
                 std::vector<std::string> categories, const engine::Object* context,
                 std::string_view caller) {
    // Capturing by reference is enough, as Dispatch calls the function only before it returns.
    Dispatch([&] { return message; }, Call{priority, severity, std::move(categories), caller},
             context);
}

void Logger::Log(const Builder& builder, uint32_t priority, Severity severity,
                 std::vector<std::string> categories, const engine::Object* context,
                 std::string_view caller) {
    // An empty builder writes an empty message instead of throwing std::bad_function_call.
    Dispatch([&] { return builder ? builder() : std::string(); },
             Call{priority, severity, std::move(categories), caller}, context);
}

void Logger::LogFormat(const MessageArgs& args, uint32_t priority, Severity severity,
                       std::vector<std::string> categories, const engine::Object* context,
                       std::string_view caller) {
    Dispatch([&] { return args.GetMessage(); },
             Call{priority, severity, std::move(categories), caller}, context);
}

}  // namespace FilteredLogger
}  // namespace Vantrel
