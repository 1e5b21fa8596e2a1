#pragma once
// The window's consent dialog: while the framework's consent service has a prompt open (the
// first run asks at start-up) and the start-up logo has gone, a modal box above the game, below
// the test ads, says what the game collects and offers Accept and Decline. Accept grants every asked type, Decline denies
// them; either answer is stored by the service and closes the box.

#include "engine/core/core.h"
#include "engine/ui/button.h"
#include "platform/vantrel/consent_service.h"

namespace content {

inline constexpr const char* kConsentCanvasName = "ConsentCanvas";
inline constexpr const char* kConsentDialogName = "ConsentDialog";
inline constexpr const char* kConsentAcceptButtonName = "ConsentAcceptButton";
inline constexpr const char* kConsentDeclineButtonName = "ConsentDeclineButton";
// Above the game's canvas and the library's overlay (the logo, the message boxes), below the
// window's test ads.
inline constexpr int kConsentSortingOrder = 1000;

class ConsentDialog : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> dialog;  // the backdrop and its box; shown while asked
    engine::Ref<engine::Button> acceptButton;
    engine::Ref<engine::Button> declineButton;

    void Awake() override;
    void Update() override;

    bool shown() const { return dialog && dialog->activeSelf(); }
    // Answers the open prompt with `status` for every asked type and closes the box.
    void Answer(Vantrel::Privacy::ConsentStatus status);

private:
    // Shows the box while the framework's consent service waits for an answer, after the logo.
    void Sync();
};

// Builds the dialog's canvas in the current scene, shown at once when a prompt is open.
ConsentDialog* BuildConsentDialog();

}  // namespace content
