// The game brought up for measuring, without the mixer and the loop, and
// play-field scenes of a chosen size rebuilt the same way every time.
#pragma once

#include <cstdint>

// From the run directory: the dummy video mode, the images, the fonts, the
// long-lived objects and a seam whose every pass holds two button events.
void setUpGame();
void tearDownGame();

// n enemies around the living player (every fourth frozen), each at the
// orbit phase of its age when they spawn 500 ms apart, three bullets
// an enemy (two of theirs, one of the player's), five explosions; the view
// centred. rand() is seeded afresh, so every build makes the same pass.
void buildScene(int enemies);
// The title menu as the game shows it first, "Start Game" selected.
void buildMenuScene();

// The parts of one play pass.
void wholePass();      // a play tick, then the play pass: events, fire, collisions, drawing
void worldLogic();     // the tick, enemy fire and collisions
void drawing();        // the play field and the HUD
void frameCopy();      // 320x240 16-bit pixels, 153,600 bytes, copied once
void menuWholePass();  // a menu tick, then the menu pass: events, backdrop, texts
