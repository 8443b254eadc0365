// Reading an asset file whole before any library decodes it.
#pragma once

#include <SDL/SDL.h>

#include <cstddef>
#include <vector>

// Reads the file at path into bytes. Only a regular file of at most maxBytes
// is read; it is opened without blocking, so that a FIFO, a device or a
// directory in its place can neither stall the game nor feed it. False, with
// bytes empty, for anything else or any error.
bool readAssetFile(const char* path, size_t maxBytes, std::vector<unsigned char>& bytes);

// A stream over bytes read here, for the library that decodes them; it reads
// them in place, so they must outlive it.
SDL_RWops* streamOver(const std::vector<unsigned char>& bytes);
