// The page's keys, sent as SDL key symbols (the page keeps the table from
// browser key names); platform.cpp hands them to the game.
#pragma once

extern "C" {
// A key went down (1) or up (0).
void zqvKey(int down, int key);
}
