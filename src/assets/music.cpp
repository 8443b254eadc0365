/*
 * Holds one module's bytes and stream at a time, so freeMusic must run before another loadMusic.
 */
#include "assets/music.h"

#include "assets/asset_files.h"

Mix_Music* gameMusic = nullptr;

namespace {

std::vector<unsigned char> musicBytes;
SDL_RWops* musicSource = nullptr;

// The stream points into the vector, so it closes first; after a failed check it is still null.
void releaseMusicBytes() {
    if (musicSource) SDL_RWclose(musicSource);
    musicSource = nullptr;
    std::vector<unsigned char>().swap(musicBytes);
}

}  // namespace

Mix_Music* loadMusic(const char* path, size_t maxBytes, bool (*passes)(const std::vector<unsigned char>&)) {
    if (!readAssetFile(path, maxBytes, musicBytes) || !passes(musicBytes)) {
        releaseMusicBytes();
        return nullptr;
    }
    musicSource = streamOver(musicBytes);
    Mix_Music* music = Mix_LoadMUS_RW(musicSource);
    if (!music) releaseMusicBytes();
    return music;
}

void freeMusic(Mix_Music* music) {
    // The music goes before the stream it may still read.
    Mix_FreeMusic(music);
    releaseMusicBytes();
}
