/*
 * Turns animation clips into the stick figure's state machine and keeps the finished controller as
 * a service of the current engine. Controller() looks in that service first; failing that, it
 * reads and parses the clip file, hands the clips to Build and stores the result. Build adds one
 * transition per entry of Triggers, and each uses the trigger's name as the state's name too, so
 * the two sets of names must stay in step.
 */
#include "content/fighter/stick_figure_animator.h"

#include "engine/app/resources.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace content {

namespace {

struct ControllerCache : engine::EngineService {
    std::shared_ptr<const engine::AnimatorController> controller;
};

}  // namespace

const std::vector<std::string>& StickFigureAnimator::Triggers() {
    static const std::vector<std::string> triggers = {"Run",      "Jump", "Death",  "Dance",
                                                      "BackJump", "Cry",  "Sitdown"};
    return triggers;
}

std::shared_ptr<engine::AnimatorController> StickFigureAnimator::Build(
    const std::vector<engine::AnimationClip>& clips) {
    auto c = std::make_shared<engine::AnimatorController>();
    c->transitionDuration = 0.12f;
    c->floats.push_back({kRunType, 0});
    // Copies the clip into shared ownership, so the states do not depend on the vector passed in.
    // The first clip of a name wins.
    auto clip = [&](const std::string& name) -> std::shared_ptr<const engine::AnimationClip> {
        for (const engine::AnimationClip& k : clips)
            if (k.name == name) return std::make_shared<engine::AnimationClip>(k);
        engine::Debug::LogWarning("stick figure: no clip \"" + name + "\"; its state stays still");
        return nullptr;
    };
    auto single = [&](const std::string& name) {
        engine::AnimatorState s{name, {}, ""};
        if (auto k = clip(name)) s.motions.push_back({k, 0});
        c->states.push_back(std::move(s));
    };
    single("Idle");
    engine::AnimatorState run{"Run", {}, kRunType};
    // Each variant keeps its own number as its blend position: without Run2 the others still sit
    // at 0, 1, 3 and 4.
    for (int i = 0; i < 5; ++i)
        if (auto k = clip("Run" + std::to_string(i)))
            run.motions.push_back({k, static_cast<float>(i)});
    c->states.push_back(std::move(run));
    for (const char* name : {"Jump", "Death", "Dance", "BackJump", "Cry", "Sitdown"})
        single(name);
    for (const std::string& t : Triggers())
        c->transitions.push_back({t, t});
    return c;
}

std::shared_ptr<const engine::AnimatorController> StickFigureAnimator::Controller() {
    engine::Engine* e = engine::Engine::Current();
    // With no current engine there is nowhere to cache, and each call builds a new controller.
    ControllerCache* cache = e ? &e->GetOrAddService<ControllerCache>() : nullptr;
    if (cache && cache->controller) return cache->controller;
    std::vector<engine::AnimationClip> clips;
    if (auto text = engine::Resources::LoadText(kClipFile))
        clips = engine::AnimationClip::Parse(*text, kClipFile);
    else
        engine::Debug::LogWarning(std::string("stick figure: cannot read ") + kClipFile);
    // An empty clip list still yields all eight states, without motions. That result is cached
    // too, so a failed read is not repeated on the same engine.
    std::shared_ptr<const engine::AnimatorController> controller = Build(clips);
    if (cache) cache->controller = controller;
    return controller;
}

}  // namespace content
