// Reading an asset file whole before any library decodes it.
#pragma once

#include <cstddef>
#include <vector>

// Reads the file at path into bytes. Only a regular file of at most maxBytes
// is read; it is opened without blocking, so that a FIFO, a device or a
// directory in its place can neither stall the game nor feed it. False, with
// bytes empty, for anything else or any error.
bool readAssetFile(const char* path, size_t maxBytes, std::vector<unsigned char>& bytes);
