// The mixer's rate and buffer, a machine's choice: the handheld mixes little
// at a low rate to spare its CPU; a desktop has the CPU to play a sound on
// the beat of the key that made it.
#pragma once

struct MixerSettings {
    int rate;          // sample frames a second
    int bufferFrames;  // frames a buffer: how late a sound can start
};

MixerSettings mixerSettings();
