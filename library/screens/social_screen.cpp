/*
 * Offers a character for visiting a social page. The first tap on a page button grants it, and a
 * delayed routine then closes the screen; until that routine has started, back or "not now" closes
 * it without the character. Show resets the flags and numbers each showing, so a routine left from
 * an earlier one cannot close a later one.
 */
#include "library/screens/social_screen.h"

#include "library/data/access_manager.h"
#include "library/data/publish_manager.h"
#include "library/shell/game_manager.h"
#include "library/ui/sprite_atlas_manager.h"

namespace tarnwick {

void SocialScreen::Awake() {
    // A duplicate that fails to register gets no listeners.
    if (!RegisterInstance(this)) return;
    engine::Ref<SocialScreen> self(this);
    auto wire = [&self](const engine::Ref<engine::Button>& button,
                        void (SocialScreen::*handler)()) {
        if (!button) return;
        // Here self is copied into the listener, which outlives the local that the outer lambda
        // refers to.
        button->onClick += [self, handler] {
            if (self) (self.get()->*handler)();
        };
    };
    wire(instagramButton, &SocialScreen::OnClickInstagramButton);
    wire(facebookButton, &SocialScreen::OnClickFacebookButton);
    wire(twitterButton, &SocialScreen::OnClickTwitterButton);
    wire(notNowButton, &SocialScreen::OnClickBackButton);
}

void SocialScreen::OnDestroy() {
    ClearInstance(this);
}

void SocialScreen::Show() {
    // If the screen is hidden and shown again during the delay, showing_ goes from 1 to 2 and the
    // routine holding 1 leaves it open.
    ++showing_;
    gameObject()->SetActive(true);
    if (characterImage) {
        SpriteAtlasManager* atlas = SpriteAtlasManager::Instance();
        characterImage->SetSprite(atlas ? atlas->GetVormelPreview(characterId) : nullptr);
    }
    takeCharacter_ = false;
    granted_ = false;
}

void SocialScreen::OnClickBackButton() {
    // Once the character is taken, the delayed routine does the closing.
    if (!takeCharacter_) Close();
}

void SocialScreen::OnClickInstagramButton() {
    PublishManager::OpenInstagramPage();
    Grant();
}

void SocialScreen::OnClickFacebookButton() {
    PublishManager::OpenFacebookPage();
    Grant();
}

void SocialScreen::OnClickTwitterButton() {
    PublishManager::OpenTwitterPage();
    Grant();
}

void SocialScreen::Grant() {
    // One grant per showing: a later tap only opens the page.
    if (granted_) return;
    // Set before the event, so a handler that leads back here cannot grant twice.
    granted_ = true;
    TakeAction.Invoke(characterId);
    engine::Routine routine = GrantRoutine(engine::Ref<SocialScreen>(this), showing_);
    // Run by the shell, the routine goes on when this screen is hidden; started on the screen
    // itself, it stops with it.
    if (GameManager::HasInstance()) {
        GameManager::StartStaticCoroutine(std::move(routine));
    } else {
        engine::Debug::LogWarning(
            "SocialScreen: no application shell; the close waits on the screen");
        StartCoroutine(std::move(routine));
    }
}

// Works through the Ref argument only, because the screen may be destroyed during the wait.
engine::Routine SocialScreen::GrantRoutine(engine::Ref<SocialScreen> screen, int showing) {
    AccessManager::Social(true);
    if (screen) screen->takeCharacter_ = true;
    co_await engine::WaitForSeconds(kCloseDelay);
    if (screen && screen->showing_ == showing && screen->gameObject()->activeSelf())
        screen->Close();
}

void SocialScreen::Close() {
    // Handlers run while the screen is still active and learn whether the character was taken.
    CloseAction.Invoke(takeCharacter_);
    gameObject()->SetActive(false);
}

}  // namespace tarnwick
