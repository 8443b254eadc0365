#pragma once
#include <string>

// Writes the eleven images under runDir/images, the contact sheet, and the
// icon at each size into iconDir as an icon theme lays it out (NxN/apps/zqv.png).
void writeImages(const std::string& runDir, const std::string& iconDir, const std::string& sheetPath);
