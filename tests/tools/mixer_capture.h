#pragma once
#include <SDL.h>
#include <SDL_mixer.h>
#include <cstdint>
#include <string>
#include <vector>

// The game's mixer settings, opened on the disk driver so tests hear nothing and
// wait for nothing; everything the mixer outputs can be captured.
constexpr int mixerRate = 11025;

class MixerSession {
public:
    // The handheld's rate and buffer unless told otherwise.
    explicit MixerSession(int rate = mixerRate, int bufferFrames = 4096);
    ~MixerSession();
    bool open() const { return isOpen; }
    // Plays the music looping, returns the first `frames` stereo frames the mixer produced.
    std::vector<int16_t> captureMusic(Mix_Music* music, size_t frames);

private:
    bool isOpen = false;
};

// The run directory the build generated the assets into.
std::string runPath(const std::string& relative);
