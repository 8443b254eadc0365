#include "shell/seams/recorded_calls.h"

#include <SDL/SDL_image.h>
#include <SDL/SDL_mixer.h>
#include <SDL/SDL_ttf.h>
#include <dirent.h>
#include <unistd.h>

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>

#include "platform/platform.h"
#include "shell/text.h"
#include "world/game_state.h"
#include "world/player.h"
#include "world/target.h"

std::vector<std::string> calls;
Failures failures;
bool logOnExit = false;

namespace {

// Fake handles are addresses in here; nothing ever reads through them.
char handlePool[64];
int handlesUsed = 0;
std::map<const void*, std::string> handleNames;
SDL_Surface screenSurface;
// Streams are real records: SDL_RWclose calls through them.
SDL_RWops streamPool[32];
int streamsUsed = 0;

template <class T>
T* fakeHandle(const std::string& name) {
    char* handle = &handlePool[handlesUsed++ % sizeof handlePool];
    handleNames[handle] = name;
    return reinterpret_cast<T*>(handle);
}

std::string format(const char* pattern, ...) __attribute__((format(printf, 1, 2)));
std::string format(const char* pattern, ...) {
    char text[200];
    va_list args;
    va_start(args, pattern);
    std::vsnprintf(text, sizeof text, pattern, args);
    va_end(args);
    return text;
}

std::string rectText(const SDL_Rect* r) { return r ? format("%d,%d,%d,%d", r->x, r->y, r->w, r->h) : "null"; }

void record(const std::string& call) { calls.push_back(call); }

std::string fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The asset file under the run directory that holds exactly these bytes:
// what the game hands a library must be what it read and checked.
std::string fileHolding(const void* bytes, int size) {
    for (const char* folder : {"images", "font", "music", "sounds"}) {
        DIR* dir = opendir(folder);
        if (!dir) continue;
        std::string found;
        while (const dirent* entry = readdir(dir)) {
            if (entry->d_type != DT_REG) continue;
            const std::string path = std::string(folder) + "/" + entry->d_name;
            const std::string held = fileBytes(path);
            if (size >= 0 && held.size() == static_cast<size_t>(size) &&
                std::memcmp(held.data(), bytes, held.size()) == 0) {
                found = path;
            }
        }
        closedir(dir);
        if (!found.empty()) return found;
    }
    return "unknown bytes";
}

int closeStream(SDL_RWops* stream) {
    record("SDL_RWclose " + nameOf(stream));
    return 0;
}

}  // namespace

std::string nameOf(const void* handle) {
    if (!handle) return "null";
    if (handle == &screenSurface) return "screen";
    const auto found = handleNames.find(handle);
    return found == handleNames.end() ? "unknown" : found->second;
}

SDL_Surface* fakeScreen() { return &screenSurface; }

std::vector<std::string> callsStartingWith(const std::string& prefix) {
    std::vector<std::string> found;
    for (const std::string& c : calls) {
        if (c.compare(0, prefix.size(), prefix) == 0) found.push_back(c);
    }
    return found;
}

void resetRecorder() {
    calls.clear();
    failures = Failures();
    logOnExit = false;
    handleNames.clear();
    handlesUsed = 0;
    streamsUsed = 0;
}

TTF_Font* namedFont(const std::string& name) { return fakeHandle<TTF_Font>(name); }
SDL_Surface* namedSurface(const std::string& name) { return fakeHandle<SDL_Surface>(name); }

unsigned recordedSeed() {
    std::string made;
    if (gameState) made += " GameState";
    if (target) made += " Target";
    if (player) made += " Player";
    record("seed read, made:" + made);
    return recordedSeedValue;
}

// Link seams: these replace the platform's tuning and the shell's text file
// whole. Every name those files define is defined here, so the linker never
// takes them from the libraries; a changed signature makes it take one and
// fail on the names defined twice.
void loadMmuHack() { record("loadMmuHack"); }
void unloadMmuHack() { record("unloadMmuHack"); }
void setCpuClock(uint32_t mhz) { record(format("setCpuClock %u", static_cast<unsigned>(mhz))); }
void startLauncher() { record("startLauncher"); }

TTF_Font* smallFont = nullptr;
TTF_Font* largeFont = nullptr;

void drawText(const char* label, int32_t number, TTF_Font* font, const SDL_Rect* rect, SDL_Color colour) {
    record(format("drawText \"%s\" %d %s %d,%d %d,%d,%d", label, static_cast<int>(number),
                  nameOf(font).c_str(), rect->x, rect->y, colour.r, colour.g, colour.b));
}

extern "C" {

void __real_exit(int status) __attribute__((noreturn));

int __wrap_SDL_Init(Uint32 flags) {
    record(format("SDL_Init 0x%x", flags));
    return failures.sdlInit ? -1 : 0;
}

void __wrap_SDL_Quit() { record("SDL_Quit"); }

void __wrap_SDL_WM_SetCaption(const char* title, const char* icon) {
    record(format("SDL_WM_SetCaption %s %s", title ? title : "null", icon ? icon : "null"));
}

SDL_Surface* __wrap_SDL_SetVideoMode(int width, int height, int bpp, Uint32 flags) {
    record(format("SDL_SetVideoMode %d %d %d 0x%x", width, height, bpp, flags));
    return failures.videoMode ? nullptr : &screenSurface;
}

SDL_Surface* __wrap_SDL_GetVideoSurface() {
    record("SDL_GetVideoSurface");
    return &screenSurface;
}

SDL_Joystick* __wrap_SDL_JoystickOpen(int index) {
    record(format("SDL_JoystickOpen %d", index));
    return fakeHandle<SDL_Joystick>("joystick");
}

void __wrap_SDL_JoystickClose(SDL_Joystick* joystick) { record("SDL_JoystickClose " + nameOf(joystick)); }

int __wrap_SDL_ShowCursor(int toggle) {
    record(format("SDL_ShowCursor %d", toggle));
    return 0;
}

// The converted surface is named after the one it was made from.
SDL_Surface* __wrap_SDL_DisplayFormat(SDL_Surface* surface) {
    record("SDL_DisplayFormat " + nameOf(surface));
    return failures.displayFormat ? nullptr : fakeHandle<SDL_Surface>("display " + nameOf(surface));
}

void __wrap_SDL_FreeSurface(SDL_Surface* surface) { record("SDL_FreeSurface " + nameOf(surface)); }

int __wrap_SDL_UpperBlit(SDL_Surface* src, SDL_Rect* srcRect, SDL_Surface* dst, SDL_Rect* dstRect) {
    record("SDL_UpperBlit " + nameOf(src) + " " + rectText(srcRect) + " " + nameOf(dst) + " " +
           rectText(dstRect));
    return 0;
}

// Named after the asset file whose bytes it streams.
SDL_RWops* __wrap_SDL_RWFromConstMem(const void* bytes, int size) {
    const std::string name = fileHolding(bytes, size);
    record("SDL_RWFromConstMem " + name);
    SDL_RWops* stream = &streamPool[streamsUsed++ % (sizeof streamPool / sizeof streamPool[0])];
    *stream = SDL_RWops();
    stream->close = closeStream;
    handleNames[stream] = name;
    return stream;
}

SDL_Surface* __wrap_IMG_Load_RW(SDL_RWops* source, int freeSource) {
    record(format("IMG_Load_RW %s %d", nameOf(source).c_str(), freeSource));
    return fakeHandle<SDL_Surface>(nameOf(source));
}

int __wrap_TTF_Init() {
    record("TTF_Init");
    return failures.ttfInit ? -1 : 0;
}

TTF_Font* __wrap_TTF_OpenFontRW(SDL_RWops* source, int freeSource, int points) {
    record(format("TTF_OpenFontRW %s %d %d", nameOf(source).c_str(), freeSource, points));
    if ((points == 14 && failures.font14) || (points == 24 && failures.font24)) return nullptr;
    return fakeHandle<TTF_Font>(format("font %d", points));
}

void __wrap_TTF_SetFontStyle(TTF_Font* font, int style) {
    record(format("TTF_SetFontStyle %s %d", nameOf(font).c_str(), style));
}

void __wrap_TTF_CloseFont(TTF_Font* font) { record("TTF_CloseFont " + nameOf(font)); }

int __wrap_Mix_AllocateChannels(int channels) {
    record(format("Mix_AllocateChannels %d", channels));
    return channels;
}

int __wrap_Mix_OpenAudio(int rate, Uint16 sampleFormat, int channels, int chunkSize) {
    record(format("Mix_OpenAudio %d 0x%x %d %d", rate, sampleFormat, channels, chunkSize));
    return 0;
}

Mix_Music* __wrap_Mix_LoadMUS_RW(SDL_RWops* source) {
    record("Mix_LoadMUS_RW " + nameOf(source));
    return fakeHandle<Mix_Music>(nameOf(source));
}

int __wrap_Mix_PlayMusic(Mix_Music* music, int loops) {
    record(format("Mix_PlayMusic %s %d", nameOf(music).c_str(), loops));
    return 0;
}

int __wrap_Mix_VolumeMusic(int volume) {
    record(format("Mix_VolumeMusic %d", volume));
    return 0;
}

void __wrap_Mix_FreeMusic(Mix_Music* music) { record("Mix_FreeMusic " + nameOf(music)); }

Mix_Chunk* __wrap_Mix_LoadWAV_RW(SDL_RWops* source, int freeSource) {
    record(format("Mix_LoadWAV_RW %s %d", nameOf(source).c_str(), freeSource));
    return fakeHandle<Mix_Chunk>(nameOf(source));
}

void __wrap_Mix_FreeChunk(Mix_Chunk* chunk) { record("Mix_FreeChunk " + nameOf(chunk)); }

void __wrap_Mix_CloseAudio() { record("Mix_CloseAudio"); }

void __wrap_exit(int status) {
    if (logOnExit) {
        std::string text;
        for (const std::string& c : calls) text += c + "\n";
        text += format("exit %d\n", status);
        if (write(STDERR_FILENO, text.data(), text.size()) < 0) {
            // Nothing more to say: the parent sees the missing log.
        }
    }
    __real_exit(status);
}

}  // extern "C"
