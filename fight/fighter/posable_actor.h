#pragma once
// The posable side of a fighter: its nine limb controls and its facing. The fighter component
// derives from it; the pose recorder finds it among its parents and the limb controls ask it
// which way it faces.

#include <array>

#include "engine/core/component.h"
#include "fight/posing/actor_control_set.h"

namespace fight {

class PosableActor : public engine::Behaviour {
public:
    ActorControlSet bodyControl;
    ActorControlSet headControl;
    ActorControlSet neckControl;
    ActorControlSet handLeftControl;
    ActorControlSet handRightControl;
    ActorControlSet handEndLeftControl;
    ActorControlSet handEndRightControl;
    ActorControlSet footLeftControl;
    ActorControlSet footRightControl;

    // The nine controls in their fixed order: body, head, neck, left and right hand, left and
    // right hand end, left and right foot.
    std::array<ActorControlSet*, 9> controls() {
        return {&bodyControl,         &headControl,      &neckControl,
                &handLeftControl,     &handRightControl, &handEndLeftControl,
                &handEndRightControl, &footLeftControl,  &footRightControl};
    }

    // Facing +x: a local yaw of exactly 90 degrees (the fighter answers the facing it had at
    // creation).
    virtual bool faceRight() const;
};

}  // namespace fight
