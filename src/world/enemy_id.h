// Enemy identifiers are never reused, so a shot whose shooter is gone cannot
// mistake a newer enemy for it. 0 names no enemy: the player's own shots.
#pragma once

#include <cstdint>

using EnemyId = uint32_t;
const EnemyId noShooter = 0;
