#pragma once

struct GameState;

// Removes every enemy, bullet and explosion, silently.
void clearPlayField();

// Empties the play field, centres the view, restores the player and switches
// to play. Leaves the direction flags, the target, the animation, the spawn
// flag, the tick time and the random generator as they are.
void resetGame(GameState& state);
