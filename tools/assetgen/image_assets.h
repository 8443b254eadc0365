#pragma once
#include <string>

// Writes the eleven images under runDir/images, the icon and the contact sheet.
void writeImages(const std::string& runDir, const std::string& iconPath, const std::string& sheetPath);
