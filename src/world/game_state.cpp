#include "world/game_state.h"

#include "assets/images.h"

GameState* gameState = nullptr;

GameState::GameState() : background(menuBackgroundImage) {}
