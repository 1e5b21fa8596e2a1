#pragma once
// A simple CPU particle system. Particles are emitted by rate and bursts from a shape, move
// with their start velocity under gravity, and die after their lifetime. Simulation runs in the
// Animation phase of every frame on game time (or real time with main.useUnscaledTime), and draws
// its randomness from its own generator, seeded from the engine's Random at each Play, so a
// seeded engine replays the same particles.
//
// A system with main.playOnAwake plays whenever its object is shown (enabled on an active
// object); hiding the object stops it and clears its particles.

#include <cstdint>
#include <vector>

#include "engine/core/animation_curve.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/random.h"

namespace engine {

enum class ParticleSystemSimulationSpace { Local, World };
enum class ParticleSystemStopBehavior { StopEmittingAndClear, StopEmitting };
enum class ParticleSystemStopAction { None, Disable, Destroy };
enum class ParticleSystemShapeType { Sphere, Hemisphere, Cone, Box, Circle };

// A constant, or a value drawn uniformly between two constants.
struct MinMaxCurve {
    float constantMin = 0;
    float constantMax = 0;
    MinMaxCurve() = default;
    MinMaxCurve(float constant) : constantMin(constant), constantMax(constant) {}  // NOLINT
    MinMaxCurve(float lo, float hi) : constantMin(lo), constantMax(hi) {}
    float Evaluate(RandomSource& rng) const;
};

// A colour, or a colour drawn between two colours.
struct MinMaxGradient {
    Color colorMin = Color::white();
    Color colorMax = Color::white();
    MinMaxGradient() = default;
    MinMaxGradient(Color c) : colorMin(c), colorMax(c) {}  // NOLINT
    MinMaxGradient(Color lo, Color hi) : colorMin(lo), colorMax(hi) {}
    Color Evaluate(RandomSource& rng) const;
};

struct Particle {
    Vector3 position{0, 0, 0};  // in the simulation space
    Vector3 velocity{0, 0, 0};
    float startLifetime = 1;
    float remainingLifetime = 1;
    float startSize = 1;
    float size = 1;
    float rotation = 0;  // degrees about the view axis
    Color startColor = Color::white();
    Color color = Color::white();
};

struct ParticleBurst {
    float time = 0;  // seconds into the cycle
    int minCount = 30;
    int maxCount = 30;
    int cycleCount = 1;  // 0: every repeatInterval for the rest of the cycle
    float repeatInterval = 0.01f;
    float probability = 1.f;
};

class ParticleSystem : public Behaviour {
public:
    struct MainModule {
        float duration = 5.f;
        bool loop = true;
        float startDelay = 0.f;
        MinMaxCurve startLifetime{5.f};
        MinMaxCurve startSpeed{5.f};
        MinMaxCurve startSize{1.f};
        MinMaxCurve startRotation{0.f};
        MinMaxGradient startColor{Color::white()};
        float gravityModifier = 0.f;
        ParticleSystemSimulationSpace simulationSpace = ParticleSystemSimulationSpace::Local;
        float simulationSpeed = 1.f;
        bool useUnscaledTime = false;
        bool playOnAwake = true;
        int maxParticles = 1000;
        ParticleSystemStopAction stopAction = ParticleSystemStopAction::None;
    };
    struct EmissionModule {
        bool enabled = true;
        MinMaxCurve rateOverTime{10.f};  // particles per second
        std::vector<ParticleBurst> bursts;
    };
    struct ShapeModule {
        bool enabled = true;
        ParticleSystemShapeType shapeType = ParticleSystemShapeType::Cone;
        float radius = 1.f;
        float angle = 25.f;      // cone opening from +z, degrees
        Vector3 scale{1, 1, 1};  // box size
    };
    struct ColorOverLifetimeModule {
        bool enabled = false;
        Color start = Color::white();  // multiplies the start colour, blended over the life
        Color end = Color::white();
    };
    struct SizeOverLifetimeModule {
        bool enabled = false;
        AnimationCurve size;  // factor over normalised age 0..1
    };

    ~ParticleSystem() override;

    MainModule main;
    EmissionModule emission;
    ShapeModule shape;
    ColorOverLifetimeModule colorOverLifetime;
    SizeOverLifetimeModule sizeOverLifetime;
    bool useAutoRandomSeed = true;
    uint32_t randomSeed = 0;  // used at Play when useAutoRandomSeed is false
    // Gravity that gravityModifier scales.
    static constexpr Vector3 kGravity{0, -10, 0};

    // With children: the same on every particle system below this one (active ones).
    void Play(bool withChildren = true);
    void Stop(bool withChildren = true,
              ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
    void Pause(bool withChildren = true);
    void Clear(bool withChildren = true);
    // Emits now, wherever the system is in its cycle (also when stopped).
    void Emit(int count);
    // Runs the system forward by `seconds` now, as frames would.
    void Simulate(float seconds);

    // Playing: running and not paused, also while emission has stopped and particles live on.
    bool isPlaying() const { return playing_ && !paused_; }
    bool isEmitting() const { return playing_ && emitting_ && !paused_; }
    bool isPaused() const { return paused_; }
    bool isStopped() const { return !playing_ && !paused_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    // Seconds into the current cycle.
    float time() const { return time_; }
    const std::vector<Particle>& particles() const { return particles_; }
    int GetParticles(std::vector<Particle>& out) const {
        out = particles_;
        return particleCount();
    }
    Vector3 WorldPosition(const Particle& p) const;

    void OnEnable() override;
    void OnDisable() override;

    // Called by the engine's particle simulation once per frame.
    void Advance(float gameDelta, float realDelta);

private:
    template <class F>
    void ForEach(bool withChildren, F f);
    void PlaySelf();
    void StopSelf(ParticleSystemStopBehavior behavior);
    void Step(float dt);
    void EmitOne();
    // Fires the burst cycles due before `to` (seconds into the cycle) not fired yet.
    void EmitBursts(float to);
    void Finish();

    std::vector<Particle> particles_;
    std::vector<int> burstCycles_;  // cycles fired per burst in the current loop
    RandomSource rng_;
    float time_ = 0;
    float delayLeft_ = 0;
    float emitDebt_ = 0;
    bool playing_ = false;
    bool emitting_ = false;
    bool paused_ = false;
    bool registered_ = false;
};

}  // namespace engine
