// The page's keys and pad. Keys are sent as SDL key symbols (the page reads
// the letters the player sees, as SDL does on the desktop); the pad as the
// joystick events of an Xbox-style pad on Linux (the page maps the browser's
// standard layout to those numbers). platform.cpp hands both to the game.
#pragma once

// What zqvPad's kind says: a button (index, 1 down or 0 up), the hat (index
// 0, SDL's hat bits) or an axis (index, -32768..32767).
const int padButtonKind = 0;
const int padHatKind = 1;
const int padAxisKind = 2;

extern "C" {
// A key went down (1) or up (0).
void zqvKey(int down, int key);
void zqvPad(int kind, int index, int value);
// The passes run so far (each ends in a flip), for the page's tests.
unsigned zqvPasses();
}
