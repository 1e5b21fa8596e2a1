/*
 * Connects the shell to the overlay, the sound state and the engine's quit hook. When the logo
 * screen deactivates, EndLogoScreen restores the sound and then tells the listeners. Escape is
 * polled every frame and reaches BackButtonAction only if the overlay declines it. RunOnStart is
 * static and needs no shell.
 */
#include "library/shell/game_manager.h"

#include "engine/app/application.h"
#include "engine/input/input.h"
#include "library/sound/sound_manager.h"
#include "library/ui/common_ui.h"

namespace tarnwick {

namespace {

// Marks an engine whose start-up routine has run.
struct StartupRoutineRan : engine::EngineService {};

}  // namespace

void GameManager::Awake() {
    if (!RegisterInstance(this)) return;
    engine::DontDestroyOnLoad(gameObject());
    engine::Application::state().runInBackground = false;
    playedTodayGame_ = false;
    commonUI_ = GetComponentInChildren<CommonUI>();
    if (!commonUI_) {
        engine::Debug::LogError("GameManager: no CommonUI among the library root's children");
        return;
    }
    if (!commonUI_->logoScreen) {
        engine::Debug::LogError("GameManager: the CommonUI has no logo screen");
        return;
    }
    // The callback tests a reference instead of using a bare this, so a logo screen that outlives
    // the shell calls nothing.
    engine::Ref<GameManager> self(this);
    commonUI_->logoScreen->DeactivateAction.Add([self] {
        if (self) self->EndLogoScreen();
    });
}

void GameManager::Update() {
    if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) OnClickBackButton();
}

void GameManager::OnDestroy() {
    // A duplicate being destroyed must not wipe the live shell's listeners. The test has to come
    // before ClearInstance, after which it could no longer succeed.
    if (Instance() == this) {
        EndLogoScreenAction.Clear();
        BackButtonAction.Clear();
        pause_ = false;
    }
    ClearInstance(this);
}

void GameManager::SetPause(bool value) {
    pause_ = value;
    engine::Time::SetTimeScale(value ? 0.f : 1.f);
}

engine::Coroutine GameManager::StartStaticCoroutine(engine::Routine routine) {
    GameManager* shell = Instance();
    if (!shell) {
        engine::Debug::LogWarning("GameManager.StartStaticCoroutine: no shell to run on");
        return {};
    }
    return shell->StartCoroutine(std::move(routine));
}

void GameManager::QuitApplication() {
    engine::Application::Quit();
}

void GameManager::OnClickBackButton() {
    bool taken = commonUI_ && commonUI_->OnClickBackButton();
    if (!taken) BackButtonAction.Invoke();
}

void GameManager::EndLogoScreen() {
    SoundManager::RestoreSoundState();
    EndLogoScreenAction.Invoke();
}

void GameManager::RunOnStart() {
    engine::Engine* e = engine::Engine::Current();
    if (!e || e->GetService<StartupRoutineRan>()) return;
    // The marker sits on the engine and not in a static, so a new engine installs the hook again,
    // while a repeated call on the same one does nothing.
    e->GetOrAddService<StartupRoutineRan>();
    engine::Application::AddWantsToQuit(&GameManager::WantsToQuit);
}

}  // namespace tarnwick
