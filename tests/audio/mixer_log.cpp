#include "mixer_log.h"

#include <SDL/SDL_mixer.h>

#include <string>

std::vector<std::string> mixerLog;
void (*beforePlayChannel)() = nullptr;

namespace {

std::string args(std::initializer_list<std::string> parts) {
    std::string s = "(";
    for (const std::string& p : parts) s += (s.size() > 1 ? ", " : "") + p;
    return s + ")";
}

std::string num(long v) { return std::to_string(v); }
std::string ptr(const void* p) { return p ? "ptr" : "null"; }

}  // namespace

extern "C" {

int __real_Mix_OpenAudio(int, Uint16, int, int);
Mix_Music* __real_Mix_LoadMUS_RW(SDL_RWops*);
int __real_Mix_PlayMusic(Mix_Music*, int);
int __real_Mix_VolumeMusic(int);
int __real_Mix_Volume(int, int);
int __real_Mix_PlayChannelTimed(int, Mix_Chunk*, int, int);

int __wrap_Mix_OpenAudio(int rate, Uint16 format, int channels, int chunk) {
    mixerLog.push_back("Mix_OpenAudio" + args({num(rate), num(format), num(channels), num(chunk)}));
    return __real_Mix_OpenAudio(rate, format, channels, chunk);
}

Mix_Music* __wrap_Mix_LoadMUS_RW(SDL_RWops* source) {
    mixerLog.push_back("Mix_LoadMUS_RW" + args({ptr(source)}));
    return __real_Mix_LoadMUS_RW(source);
}

int __wrap_Mix_PlayMusic(Mix_Music* music, int loops) {
    mixerLog.push_back("Mix_PlayMusic" + args({ptr(music), num(loops)}));
    return __real_Mix_PlayMusic(music, loops);
}

int __wrap_Mix_VolumeMusic(int volume) {
    mixerLog.push_back("Mix_VolumeMusic" + args({num(volume)}));
    return __real_Mix_VolumeMusic(volume);
}

int __wrap_Mix_Volume(int channel, int volume) {
    mixerLog.push_back("Mix_Volume" + args({num(channel), num(volume)}));
    return __real_Mix_Volume(channel, volume);
}

int __wrap_Mix_PlayChannelTimed(int channel, Mix_Chunk* chunk, int loops, int ticks) {
    if (beforePlayChannel) beforePlayChannel();
    mixerLog.push_back("Mix_PlayChannelTimed" + args({num(channel), ptr(chunk), num(loops), num(ticks)}));
    return __real_Mix_PlayChannelTimed(channel, chunk, loops, ticks);
}
}
