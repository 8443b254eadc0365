#pragma once
#include "synth.h"

// The three sound effects, made at the mixing rate.
namespace effects {

synth::Signal playerFire();  // a bright falling zap, over in an eighth of a second
synth::Signal enemyFire();   // lower and buzzier, so a threat sounds unlike the player's shot
synth::Signal explosion();   // a thump, a roar of noise closing down, and crackle

}  // namespace effects
