#pragma once
// The IK pass of one engine: every chain and look solver that is active and enabled, solved once
// per frame in the IK phase (after LateUpdate). Order follows the hierarchy: a chain runs before
// the chains below the highest bone it turns, and a bone's look solver right after the chain
// that ends on that bone. Solvers join when they wake and leave when destroyed.

#include <vector>

#include "engine/core/engine.h"
#include "engine/core/math.h"

namespace platform {

class IkChainSolver;
class IkLookSolver;

// The rotation carrying direction `from` onto `to`, exact for small angles (the engine's
// FromToRotation rounds those to identity); identity for a zero vector.
engine::Quaternion PreciseFromTo(engine::Vector3 from, engine::Vector3 to);

class IkSystem : public engine::EngineService {
public:
    explicit IkSystem(engine::Engine& engine);
    ~IkSystem() override;

    // The system of the engine, made on first use; null without an engine.
    static IkSystem* Of(engine::Engine* engine);

    void Add(IkChainSolver* chain);
    void Add(IkLookSolver* look);
    void Remove(IkChainSolver* chain);
    void Remove(IkLookSolver* look);

    // One pass over the solvers, as the frame runs it.
    void Run();
    int solverCount() const { return static_cast<int>(entries_.size()); }

private:
    struct Entry {
        IkChainSolver* chain = nullptr;
        IkLookSolver* look = nullptr;
        float key = 0;
        int serial = 0;
    };
    void UpdateOrder();

    engine::Engine& engine_;
    int handler_;
    int serial_ = 0;
    std::vector<Entry> entries_;
};

}  // namespace platform
