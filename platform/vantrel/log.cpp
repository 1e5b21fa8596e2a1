/*
 * Routes the facade's calls to one lazily built logger and covers the time while that logger is
 * still being built. Instance returns null during that time, and each caller has a fallback:
 * writes go straight to the engine's log, queries answer a fixed value and setters do nothing.
 * Categories are passed empty along with the caller's function name, from which the logger may
 * derive them.
 */
#include "platform/vantrel/log.h"

#include "engine/core/log.h"

namespace Vantrel {

namespace {

// While the logger is being built its own warnings go straight to the engine's log.
void WriteDirect(Severity severity, const std::string& text) {
    FilteredLogger::EngineLogOutput().Log(text, 0, severity);
}

}  // namespace

FilteredLogger::Logger* Log::Instance() {
    if (constructing_) return nullptr;
    if (!logger_) {
        // The flag stands around the constructor so that a message logged from inside it gets null
        // here instead of starting a second construction.
        constructing_ = true;
        logger_ = std::make_unique<FilteredLogger::Logger>();
        constructing_ = false;
    }
    return logger_.get();
}

void Log::ResetForTests() {
    logger_.reset();
    constructing_ = false;
}

bool Log::IsCreated() {
    return logger_ != nullptr && !constructing_;
}

bool Log::AutogenerateCategories() {
    FilteredLogger::Logger* logger = Instance();
    return logger && logger->AutogenerateCategories;
}

void Log::SetAutogenerateCategories(bool on) {
    if (FilteredLogger::Logger* logger = Instance()) logger->AutogenerateCategories = on;
}

bool Log::CanDisplayLog(const FilteredLogger::ILoggerOutputConfig* config, uint32_t priority,
                        Severity severity) {
    FilteredLogger::Logger* logger = Instance();
    // Answers true while the logger is being built, in line with Write, which filters nothing
    // then.
    return !logger || logger->CanDisplayLog(config, priority, severity);
}

void Log::AddConfig(const FilteredLogger::ILoggerOutputConfig& config) {
    if (FilteredLogger::Logger* logger = Instance()) logger->AddConfig(config);
}

void Log::RemoveConfig(const FilteredLogger::ILoggerOutputConfig& config) {
    if (FilteredLogger::Logger* logger = Instance()) logger->RemoveConfig(config);
}

void Log::Write(LogMessage message, uint32_t priority, Severity severity,
                const engine::Object* context) {
    FilteredLogger::Logger* logger = Instance();
    if (!logger) {
        WriteDirect(severity, message.builder ? message.builder() : message.text);
        return;
    }
    if (message.builder) {
        // The builder is handed on without being run, so its cost is paid only if an output
        // accepts the message.
        logger->Log(message.builder, priority, severity, {}, context,
                    message.where.function_name());
    } else {
        logger->Log(message.text, priority, severity, {}, context, message.where.function_name());
    }
}

void Log::WriteFormat(LogFormat format, uint32_t priority, const engine::Object* context,
                      Severity severity, std::vector<FormatArg> args, bool counted) {
    MessageArgs message;
    message.format = std::move(format.text);
    if (counted) {
        // Two arguments give argsCount 2 and leave arg3 at its default. With no arguments the
        // count is 0, and GetMessage returns the format as it stands.
        message.argsCount = static_cast<int16_t>(args.size());
        if (args.size() > 0) message.arg1 = args[0];
        if (args.size() > 1) message.arg2 = args[1];
        if (args.size() > 2) message.arg3 = args[2];
    } else {
        message.argsCount = MessageArgs::kArray;
        message.parameters = std::move(args);
    }
    FilteredLogger::Logger* logger = Instance();
    if (!logger) {
        WriteDirect(severity, message.GetMessage());
        return;
    }
    logger->LogFormat(message, priority, severity, {}, context, format.where.function_name());
}

}  // namespace Vantrel
