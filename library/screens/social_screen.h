#pragma once
// Invites the player to follow the studio on a social network and grants a character for it.
// A tap on a network's button opens its page (the no-connection box when offline) and grants the
// character once per showing; the screen then closes by itself 2 seconds of game time later.

#include "engine/core/core.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "library/screens/base_screen.h"
#include "library/shell/singleton.h"

namespace tarnwick {

class SocialScreen : public BaseScreen, public Singleton<SocialScreen> {
public:
    static constexpr float kCloseDelay = 2.f;

    int characterId = 0;
    engine::Ref<engine::Image> characterImage;
    engine::Ref<engine::Button> instagramButton;
    engine::Ref<engine::Button> facebookButton;
    engine::Ref<engine::Button> twitterButton;
    engine::Ref<engine::Button> notNowButton;

    // Receives the character granted.
    engine::Event<int> TakeAction;
    // Receives whether the character was granted during the showing.
    engine::Event<bool> CloseAction;

    static int CharacterId() { return Instance() ? Instance()->characterId : 0; }

    void Awake() override;
    void OnDestroy() override;

    void Init() override {}
    void Show() override;
    // Closes unless the character has been granted (then it closes by itself).
    void OnClickBackButton() override;

    void OnClickInstagramButton();
    void OnClickFacebookButton();
    void OnClickTwitterButton();

    bool takeCharacter() const { return takeCharacter_; }

private:
    void Grant();
    void Close();
    static engine::Routine GrantRoutine(engine::Ref<SocialScreen> screen, int showing);

    bool takeCharacter_ = false;
    bool granted_ = false;
    // Counts the showings, so a close routine of an earlier one leaves a new one open.
    int showing_ = 0;
};

}  // namespace tarnwick
