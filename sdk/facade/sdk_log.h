#pragma once
// The SDK's debug lines. Three levels of intent, each with a text or a composite format and its
// arguments; every one is written as an ordinary line of the engine's log. A format that does
// not fit its arguments is written as it is.

#include <string>
#include <string_view>
#include <vector>

#include "platform/vantrel/composite_format.h"

namespace qxsdk {

class SdkLog {
public:
    static void Info(std::string_view text);
    static void Info(std::string_view format, const std::vector<Vantrel::FormatArg>& args);
    static void Warning(std::string_view text);
    static void Warning(std::string_view format, const std::vector<Vantrel::FormatArg>& args);
    static void Error(std::string_view text);
    static void Error(std::string_view format, const std::vector<Vantrel::FormatArg>& args);
};

}  // namespace qxsdk
