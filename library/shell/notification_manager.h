#pragma once
// A placeholder component for notifications; it has no members and no behaviour.

#include "engine/core/core.h"

namespace tarnwick {

class NotificationManager : public engine::Behaviour {};

}  // namespace tarnwick
