/*
 * Hands the SDK's tester overlay its corner sequence by assigning through the accessor
 * SequenceSetting.
 */
#include "content/scene/sdk_settings.h"

#include <string>

#include "sdk/facade/tester_gui.h"

namespace content {

const char* SdkSettings::TesterSequence() {
    return "TL;TR;BR;BL;TL";
}

void SdkSettings::Apply() {
    qxsdk::TesterGUI::SequenceSetting() = std::string(TesterSequence());
}

}  // namespace content
