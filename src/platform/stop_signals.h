// SIGTERM, SIGINT and SIGHUP (a closed terminal) ask the game to stop: the
// main loop ends at its next pass and the whole shutdown runs, on the
// handheld the clock lowered and the launcher started. SIGPIPE is ignored.
#pragma once

// Call before SDL_Init, which leaves a handler it finds in place alone.
void catchStopSignals();

bool stopRequested();
