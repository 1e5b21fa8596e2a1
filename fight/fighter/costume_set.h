#pragma once
// One costume of a fighter: the objects shown while it is worn.

#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/object.h"

namespace fight {

struct CostumeSet {
    std::vector<engine::Ref<engine::GameObject>> list;
};

}  // namespace fight
