#pragma once
#include <string>
#include "canvas.h"
#include "indexed_image.h"

// Each throws std::runtime_error when the file cannot be written.
void writeGif(const std::string& path, const IndexedImage& image);
void writeJpeg(const std::string& path, const Canvas& canvas, int quality);
// Keeps the canvas's alpha.
void writePng(const std::string& path, const Canvas& canvas);
