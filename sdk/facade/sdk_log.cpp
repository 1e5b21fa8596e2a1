/*
 * Passes each line to engine::Debug::Log, filling composite formats through
 * Vantrel::FormatComposite first. The level is not handed on, so a reader can tell a warning or
 * error from an info line only by its text.
 */
#include "sdk/facade/sdk_log.h"

#include "engine/core/log.h"

namespace qxsdk {

void SdkLog::Info(std::string_view text) {
    engine::Debug::Log(text);
}
void SdkLog::Info(std::string_view format, const std::vector<Vantrel::FormatArg>& args) {
    engine::Debug::Log(Vantrel::FormatComposite(format, args));
}
void SdkLog::Warning(std::string_view text) {
    engine::Debug::Log(text);
}
void SdkLog::Warning(std::string_view format, const std::vector<Vantrel::FormatArg>& args) {
    engine::Debug::Log(Vantrel::FormatComposite(format, args));
}
void SdkLog::Error(std::string_view text) {
    engine::Debug::Log(text);
}
void SdkLog::Error(std::string_view format, const std::vector<Vantrel::FormatArg>& args) {
    engine::Debug::Log(Vantrel::FormatComposite(format, args));
}

}  // namespace qxsdk
