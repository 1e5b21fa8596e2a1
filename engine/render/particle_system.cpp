/*
 * Emits, moves and retires particles on the CPU. Enabling a system creates the per-engine
 * simulation service if needed and registers the system; each frame the service calls Advance,
 * which scales the time and hands it to Step. Step ages the living particles, then emits by rate
 * and bursts through EmitOne, and calls Finish once emission has ended and the last particle is
 * gone. playing_ means the system still needs stepping, emitting_ that its cycle still produces
 * particles, and paused_ freezes Advance without losing either.
 */
#include "engine/render/particle_system.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scratch_list.h"
#include "engine/core/transform.h"
#include "engine/render/render_registry.h"

namespace engine {
namespace {

// Steps every registered particle system once per frame, in the Animation phase.
class ParticleSimulation : public EngineService {
public:
    explicit ParticleSimulation(Engine& engine) : engine_(engine) {
        handler_ = engine.AddPhaseHandler(FramePhase::Animation, [this](float dt) { Run(dt); });
    }
    ~ParticleSimulation() override { engine_.RemovePhaseHandler(handler_); }

private:
    void Run(float gameDelta) {
        RenderRegistry* r = RenderRegistry::Find(&engine_);
        if (!r || r->particleSystems().empty()) return;
        // A stop action may hide or destroy systems while we walk them.
        const float realDelta = engine_.time().unscaledDeltaTime;
        // Each Ref is tested again in the walk, because an earlier system's Advance may have
        // destroyed or disabled a later one.
        auto snapshot = snapshot_.Copy(r->particleSystems());
        for (auto& ps : *snapshot) {
            if (ps && ps->isActiveAndEnabled()) ps->Advance(gameDelta, realDelta);
        }
    }
    Engine& engine_;
    ScratchList<Ref<ParticleSystem>> snapshot_;  // the walk's buffer, kept between frames
    int handler_;
};

}  // namespace

float MinMaxCurve::Evaluate(RandomSource& rng) const {
    // Equal constants take no number from the generator. Drawing one anyway would shift every
    // later draw and change what a fixed seed replays.
    if (constantMin == constantMax) return constantMin;
    return constantMin + (constantMax - constantMin) * rng.Value();
}

Color MinMaxGradient::Evaluate(RandomSource& rng) const {
    if (colorMin == colorMax) return colorMin;
    return LerpColor(colorMin, colorMax, rng.Value());
}

ParticleSystem::~ParticleSystem() {
    if (registered_ && gameObject()) {
        if (RenderRegistry* r = RenderRegistry::Find(gameObject()->engine())) r->Remove(this);
    }
}

void ParticleSystem::OnEnable() {
    Engine* e = gameObject()->engine();
    e->GetOrAddService<ParticleSimulation>(*e);
    RenderRegistry::Of(e)->Add(this);
    registered_ = true;
    if (main.playOnAwake) PlaySelf();
}

// Drops all running state, so showing the object again starts from nothing. Finish is not
// involved, so hiding a system runs no stop action.
void ParticleSystem::OnDisable() {
    if (RenderRegistry* r = RenderRegistry::Find(gameObject()->engine())) r->Remove(this);
    registered_ = false;
    particles_.clear();
    playing_ = emitting_ = paused_ = false;
}

template <class F>
void ParticleSystem::ForEach(bool withChildren, F f) {
    if (!withChildren) {
        f(*this);
        return;
    }
    for (ParticleSystem* ps : GetComponentsInChildren<ParticleSystem>())
        f(*ps);
    // A system on a hidden object is not in the list above but is still told.
    if (!gameObject()->activeInHierarchy()) f(*this);
}

void ParticleSystem::Play(bool withChildren) {
    ForEach(withChildren, [](ParticleSystem& ps) { ps.PlaySelf(); });
}

void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior behavior) {
    ForEach(withChildren, [behavior](ParticleSystem& ps) { ps.StopSelf(behavior); });
}

void ParticleSystem::Pause(bool withChildren) {
    ForEach(withChildren, [](ParticleSystem& ps) {
        // Only a running system is marked. PlaySelf treats paused_ as "resume and return", so a
        // stopped system marked here would not start at its next Play.
        if (ps.playing_) ps.paused_ = true;
    });
}

void ParticleSystem::Clear(bool withChildren) {
    ForEach(withChildren, [](ParticleSystem& ps) { ps.particles_.clear(); });
}

void ParticleSystem::PlaySelf() {
    // Resuming keeps the clock, the generator and the particles as they were.
    if (paused_) {
        paused_ = false;
        return;
    }
    // A system that has stopped emitting but still has live particles passes this test: it
    // restarts its cycle and keeps those particles.
    if (playing_ && emitting_) return;
    if (!gameObject()->activeInHierarchy()) return;  // hidden systems start when shown
    // Drawn after the early returns, so a Play that starts nothing takes no number from the
    // engine's generator.
    const uint32_t seed =
        useAutoRandomSeed ? gameObject()->engine()->random().NextU32() : randomSeed;
    rng_.Seed(seed);
    time_ = 0;
    emitDebt_ = 0;
    delayLeft_ = std::max(0.f, main.startDelay);
    burstCycles_.assign(emission.bursts.size(), 0);
    playing_ = true;
    emitting_ = true;
}

void ParticleSystem::StopSelf(ParticleSystemStopBehavior behavior) {
    emitting_ = false;
    paused_ = false;
    if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) {
        particles_.clear();
        // With no particles left there is nothing to step, so the system stops here. Otherwise
        // playing_ stays set and Step calls Finish when the last particle dies.
        playing_ = false;
    } else if (particles_.empty()) {
        playing_ = false;
    }
}

void ParticleSystem::Emit(int count) {
    if (count <= 0) return;
    playing_ = true;  // the particles need simulating even when the system was stopped
    for (int i = 0; i < count; ++i)
        EmitOne();
}

void ParticleSystem::Simulate(float seconds) {
    if (!(seconds > 0) || !playing_) return;
    // Fixed sub-steps keep long runs close to what frames would give.
    constexpr float kStep = 1.f / 60.f;
    // For example, 0.04 seconds run as two steps of 1/60 and one of about 0.0067. paused_ is not
    // consulted, so a paused system moves too. The loop also ends when Finish clears playing_
    // inside a step.
    while (seconds > 0 && playing_) {
        float dt = std::min(seconds, kStep);
        Step(dt * std::max(0.f, main.simulationSpeed));
        seconds -= dt;
    }
}

void ParticleSystem::Advance(float gameDelta, float realDelta) {
    if (!playing_ || paused_) return;
    float dt = (main.useUnscaledTime ? realDelta : gameDelta) * std::max(0.f, main.simulationSpeed);
    if (dt > 0) Step(dt);
}

void ParticleSystem::Step(float dt) {
    // Existing particles age and move first; new ones start the next step fresh.
    const Vector3 gravity = kGravity * main.gravityModifier;
    for (Particle& p : particles_) {
        p.remainingLifetime -= dt;
        // Velocity changes before position, so the new speed already counts in this step: from
        // rest with gravity -10 and dt 0.1, velocity becomes -1 and the particle falls 0.1.
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
        // Age runs from 0 at birth to 1 at death: a start lifetime of 5 with 4 seconds remaining
        // gives 0.2.
        float age = p.startLifetime > 0 ? 1.f - p.remainingLifetime / p.startLifetime : 1.f;
        age = Mathf::Clamp01(age);
        p.size = p.startSize * (sizeOverLifetime.enabled ? sizeOverLifetime.size.Evaluate(age) : 1);
        if (colorOverLifetime.enabled) {
            Color k = LerpColor(colorOverLifetime.start, colorOverLifetime.end, age);
            p.color = {p.startColor.r * k.r, p.startColor.g * k.g, p.startColor.b * k.b,
                       p.startColor.a * k.a};
        }
    }
    particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                    [](const Particle& p) { return p.remainingLifetime <= 0; }),
                     particles_.end());

    if (emitting_) {
        float left = dt;
        // The delay uses up step time first and the rest still emits: a delay of 0.01 in a step of
        // 0.016 leaves 0.006. Only PlaySelf sets the delay, so later loops do not wait again.
        if (delayLeft_ > 0) {
            float used = std::min(delayLeft_, left);
            delayLeft_ -= used;
            left -= used;
        }
        // The floor keeps each pass moving forward; a looping system with zero duration would
        // otherwise never leave the loop below.
        const float duration = std::max(1e-3f, main.duration);
        while (left > 0 && emitting_) {
            // A step is cut at the end of the cycle. With duration 5 and time_ at 4.99, a step of
            // 0.0167 spends 0.01 finishing this cycle and about 0.0067 in the next.
            float span = std::min(left, duration - time_);
            if (emission.enabled) {
                // Fractions of a particle carry over between steps. At 10 per second and 1/60
                // steps the debt grows by about 0.167, so roughly every sixth step emits one.
                emitDebt_ += std::max(0.f, emission.rateOverTime.Evaluate(rng_)) * span;
                int n = static_cast<int>(std::floor(emitDebt_));
                emitDebt_ -= static_cast<float>(n);
                for (int i = 0; i < n; ++i)
                    EmitOne();
                EmitBursts(time_ + span);
            }
            time_ += span;
            left -= span;
            // The slack accepts a time_ that rounding left just short of the end.
            if (time_ >= duration - 1e-6f) {
                if (main.loop) {
                    time_ = 0;
                    burstCycles_.assign(emission.bursts.size(), 0);
                } else {
                    time_ = duration;
                    emitting_ = false;
                }
            }
        }
    }
    // Comes last because the stop action may hide the object, and OnDisable then clears the state
    // used above.
    if (!emitting_ && particles_.empty()) Finish();
}

void ParticleSystem::EmitBursts(float to) {
    // Bursts may be added while playing. Existing counts are kept and new entries start at zero.
    if (burstCycles_.size() != emission.bursts.size()) {
        burstCycles_.resize(emission.bursts.size(), 0);
    }
    for (size_t i = 0; i < emission.bursts.size(); ++i) {
        const ParticleBurst& b = emission.bursts[i];
        // With cycleCount 0 only the growing time ends the loop below, so the interval must stay
        // above zero.
        const float interval = std::max(1e-4f, b.repeatInterval);
        for (;;) {
            int cycle = burstCycles_[i];
            if (b.cycleCount > 0 && cycle >= b.cycleCount) break;
            // Time 1, interval 0.5 and three cycles give 1, 1.5 and 2. A step covering several of
            // these fires them all.
            float at = b.time + cycle * interval;
            // A little slack, so float drift of frame times cannot pull a cycle into the frame
            // before the one it belongs to.
            if (at >= to - 1e-4f || at >= main.duration) break;
            // Counted before the probability roll, so a failed roll uses up its cycle instead of
            // being rolled again until it succeeds.
            burstCycles_[i] = cycle + 1;
            if (b.probability < 1.f && rng_.Value() > b.probability) continue;
            int lo = std::min(b.minCount, b.maxCount), hi = std::max(b.minCount, b.maxCount);
            int n = lo == hi ? lo : rng_.Range(lo, hi + 1);
            for (int k = 0; k < n; ++k)
                EmitOne();
        }
    }
}

void ParticleSystem::EmitOne() {
    // Particles refused at the limit are lost, not postponed, since Step has already taken them
    // off emitDebt_.
    if (particleCount() >= std::max(0, main.maxParticles)) return;
    Vector3 pos{0, 0, 0}, dir{0, 0, 1};
    if (!shape.enabled) {
        dir = rng_.OnUnitSphere();
    } else {
        switch (shape.shapeType) {
            case ParticleSystemShapeType::Sphere:
            case ParticleSystemShapeType::Hemisphere: {
                Vector3 d = rng_.OnUnitSphere();
                if (shape.shapeType == ParticleSystemShapeType::Hemisphere) d.z = std::fabs(d.z);
                // The cube root spreads points evenly through the volume: a draw of 0.125 gives
                // half the radius, and the inner half-radius ball holds one eighth of the volume.
                pos = d * (shape.radius * std::cbrt(rng_.Value()));
                dir = d;
                break;
            }
            case ParticleSystemShapeType::Cone: {
                Vector2 c = rng_.InsideUnitCircle();
                pos = Vector3(c.x, c.y, 0) * shape.radius;
                // Direction follows the point on the disc: the centre goes straight along z and
                // the rim tilts by the full angle. At 45 degrees the tangent is 1, so rim point
                // (1, 0) heads along (1, 0, 1). The clamp stays clear of 90 degrees, where the
                // tangent blows up.
                float spread = std::tan(Mathf::Clamp(shape.angle, 0.f, 89.f) * Mathf::Deg2Rad);
                dir = Normalized(Vector3(c.x * spread, c.y * spread, 1.f));
                break;
            }
            case ParticleSystemShapeType::Box:
                pos = Vector3(rng_.Range(-0.5f, 0.5f), rng_.Range(-0.5f, 0.5f),
                              rng_.Range(-0.5f, 0.5f)) *
                      shape.scale;
                dir = Vec3::forward;
                break;
            case ParticleSystemShapeType::Circle: {
                Vector2 c = rng_.InsideUnitCircle();
                pos = Vector3(c.x, c.y, 0) * shape.radius;
                Vector3 radial = Normalized(Vector3(c.x, c.y, 0));
                // A point exactly at the centre has no outward direction, so right is used.
                dir = SqrMagnitude(radial) > 0 ? radial : Vec3::right;
                break;
            }
        }
    }
    Particle p;
    float speed = main.startSpeed.Evaluate(rng_);
    // World particles are converted once, at birth, and no longer follow the object. Local ones
    // stay in object space until WorldPosition converts them, so they move with it.
    if (main.simulationSpace == ParticleSystemSimulationSpace::World) {
        const Transform* t = transform();
        p.position = t->TransformPoint(pos);
        p.velocity = t->TransformDirection(dir) * speed;
    } else {
        p.position = pos;
        p.velocity = dir * speed;
    }
    // The floor keeps the age division in Step away from zero.
    p.startLifetime = std::max(1e-4f, main.startLifetime.Evaluate(rng_));
    p.remainingLifetime = p.startLifetime;
    p.startSize = main.startSize.Evaluate(rng_);
    p.size = p.startSize * (sizeOverLifetime.enabled ? sizeOverLifetime.size.Evaluate(0) : 1);
    p.rotation = main.startRotation.Evaluate(rng_);
    p.startColor = main.startColor.Evaluate(rng_);
    p.color = p.startColor;
    particles_.push_back(p);
}

void ParticleSystem::Finish() {
    if (!playing_) return;
    // Cleared before the stop action, so the system already reads as stopped when the object is
    // hidden or destroyed.
    playing_ = false;
    switch (main.stopAction) {
        case ParticleSystemStopAction::None:
            break;
        case ParticleSystemStopAction::Disable:
            gameObject()->SetActive(false);
            break;
        case ParticleSystemStopAction::Destroy:
            Object::Destroy(gameObject());
            break;
    }
}

Vector3 ParticleSystem::WorldPosition(const Particle& p) const {
    if (main.simulationSpace == ParticleSystemSimulationSpace::World) return p.position;
    return transform()->TransformPoint(p.position);
}

}  // namespace engine
