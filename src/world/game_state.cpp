#include "world/game_state.h"

#include "world/images.h"

GameState* gameState = nullptr;

GameState::GameState() : background(menuBackgroundImage) {}
