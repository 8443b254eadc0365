#pragma once
#include <string>

// Writes runDir/music/music.xm and the three effects under runDir/sounds.
void writeAudio(const std::string& runDir);
