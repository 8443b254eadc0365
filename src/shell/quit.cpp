/*
 * Holds the one stop flag, false until something sets it.
 */
#include "shell/quit.h"

bool quit = false;
