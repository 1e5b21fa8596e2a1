// Where the pose handles read the pointer: touch 0 while there is one, the mouse otherwise.
#include "fight/posing/handle_pointer.h"

#include <gtest/gtest.h>

#include "engine/core/core.h"
#include "engine/input/scripted_input.h"

namespace fight {
namespace {

using engine::Vector2;

TEST(HandlePointerTest, TouchZeroOutranksTheMouseUntilItEnds) {
    engine::Engine engine;
    engine::ScriptedInput input{&engine};
    // With this setting the PointerDown, PointerMove and PointerUp calls act as a touch, while
    // MouseMove still moves the mouse.
    input.SetPointer(engine::ScriptedInput::Pointer::Touch);
    // One event is played per frame, so the fifth frame has none. The mouse stays at (10, 20)
    // throughout, and the touch still decides the position in the frame in which it ends.
    input.MouseMove({10, 20}).PointerDown({300, 400}).PointerMove({320, 380}).PointerUp({320, 380});
    struct Frame {
        const char* what;
        Vector2 expected;
    };
    const Frame frames[] = {
        {"the mouse alone", {10, 20}},           {"a touch begins", {300, 400}},
        {"the touch moves", {320, 380}},         {"the touch ends where it was", {320, 380}},
        {"no touch: the mouse again", {10, 20}},
    };
    for (const Frame& frame : frames) {
        engine.Step(0.016f);
        EXPECT_EQ(PointerScreenPosition(), frame.expected) << frame.what;
    }
}

}  // namespace
}  // namespace fight
