#pragma once
#include <string>
#include <vector>
#include "canvas.h"

struct SheetEntry {
    std::string name;
    Canvas image;
    int frameWidth;  // the width of one frame; the image width when it has one frame
    int zoom;
};

// Every image with its frames apart on a checkerboard, enlarged, under its name,
// followed by a mock-up of the play field at the screen's 16-bit colour.
Canvas contactSheet(const std::vector<SheetEntry>& entries, const Canvas& playField);

// A 320x240 view of the ground with the sprites placed as in play.
Canvas playFieldPreview(const std::vector<SheetEntry>& entries);
