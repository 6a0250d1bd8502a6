#pragma once
#include "platform/core/Component.h"

namespace fr {

/// Marks a point around the end giant where an attacking runner stands. No behaviour.
class PlayerAttackPoint : public Component {};

}  // namespace fr
