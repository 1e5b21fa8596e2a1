#pragma once
// The application shell: lives on the library's root object (with the overlay among its children
// and the library's other singletons beside it) and keeps that root for the whole run. It routes
// the back key (the overlay's boxes first), hooks the end of the start-up logo, pauses the game
// through the time scale and quits the application.

#include "engine/core/core.h"
#include "library/shell/singleton.h"
#include "library/ui/common_ui.h"

namespace tarnwick {

class GameManager : public engine::Behaviour, public Singleton<GameManager> {
public:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    // Writing it sets the time scale to 0 (paused) or 1. Routines waiting in real time go on.
    static bool Pause() { return pause_; }
    static void SetPause(bool value);
    // False from the shell's creation on; nothing sets it later.
    static bool PlayedTodayGame() { return playedTodayGame_; }

    // Invoked once the logo has ended and the sound volumes are restored. Assigning replaces
    // what was there; both actions are cleared when the live shell goes.
    static inline engine::Event<> EndLogoScreenAction;
    // Invoked when the back key was not taken by the overlay.
    static inline engine::Event<> BackButtonAction;

    // Runs the routine on the shell, so it outlives the object that asked for it. An empty
    // handle without a shell.
    static engine::Coroutine StartStaticCoroutine(engine::Routine routine);
    static void QuitApplication();

    void OnClickBackButton();
    void EndLogoScreen();

    // Once per engine, after the first scene's objects exist and before their first frame:
    // installs WantsToQuit on the quit-request hook.
    static void RunOnStart();
    // Quitting is never vetoed.
    static bool WantsToQuit() { return true; }

    CommonUI* commonUI() const { return commonUI_.get(); }

private:
    engine::Ref<CommonUI> commonUI_;
    static inline bool pause_ = false;
    static inline bool playedTodayGame_ = false;
};

}  // namespace tarnwick
