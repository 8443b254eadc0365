#include "shell/startup.h"

#include <SDL/SDL.h>
#include <SDL/SDL_mixer.h>
#include <SDL/SDL_ttf.h>
#include <cstdlib>
#include <vector>

#include "assets/asset_files.h"
#include "assets/font_check.h"
#include "audio/sound.h"
#include "platform/game_terms.h"
#include "platform/platform.h"
#include "shell/game_io.h"
#include "shell/loop.h"
#include "shell/menu.h"
#include "shell/text.h"
#include "world/camera.h"
#include "world/game_random.h"
#include "world/game_state.h"
#include "world/images.h"
#include "world/player.h"
#include "world/target.h"

namespace {

SDL_Joystick* joystick = nullptr;
Mix_Music* music = nullptr;
// The font file's bytes, read once: SDL_ttf reads glyphs from them lazily for
// the whole run, so they outlive both fonts and no file stays open.
std::vector<unsigned char> fontBytes;

const Uint32 videoFlags = SDL_HWSURFACE | SDL_DOUBLEBUF | SDL_FULLSCREEN;

TTF_Font* openFont(int points) {
    if (!fontPasses(fontBytes.data(), fontBytes.size(), points)) return nullptr;
    SDL_RWops* source = SDL_RWFromConstMem(fontBytes.data(), static_cast<int>(fontBytes.size()));
    // The font closes its stream; the bytes stay ours.
    TTF_Font* font = TTF_OpenFontRW(source, 1, points);
    if (font) TTF_SetFontStyle(font, TTF_STYLE_NORMAL);
    return font;
}

void startSdl() {
    if (SDL_Init(SDL_INIT_AUDIO | SDL_INIT_VIDEO | SDL_INIT_JOYSTICK) < 0) std::exit(-1);
    SDL_WM_SetCaption("Z.Q.V", nullptr);
    if (!SDL_SetVideoMode(screenWidth, screenHeight, 16, videoFlags)) {
        SDL_Quit();
        std::exit(-1);
    }
    joystick = SDL_JoystickOpen(0);
    if (TTF_Init() < 0) {
        SDL_Quit();
        std::exit(-1);
    }
    readAssetFile("font/font.ttf", maxFontBytes, fontBytes);
    smallFont = openFont(14);
    largeFont = openFont(24);
}

void startAudio() {
    Mix_AllocateChannels(8);
    music = startMusic("music/music.xm", 2, 128, -1);
    playerFireSound = new Sound("sounds/player_fire.wav", 1, 64, 0);
    enemyFireSound = new Sound("sounds/enemy_fire.wav", 2, 128, 0);
    explosionSound = new Sound("sounds/explosion.wav", 3, 32, 0);
}

template <class T>
void deleteGlobal(T*& object) {
    delete object;
    object = nullptr;
}

}  // namespace

void startUp() {
    catchStopSignals();
    loadImages();
    gameState = new GameState;
    resetMenu();
    target = new Target;
    player = new Player;
    seedGameRandom(gameIo.seed());
    startSdl();
    convertBackdrops();
    camera->ground = groundImage;
    gameState->background = menuBackgroundImage;
    startAudio();
    loadMmuHack();
    SDL_ShowCursor(SDL_DISABLE);
    quit = false;
    camera->screen = SDL_GetVideoSurface();
    setCpuClock(250);
    nextTick = gameIo.ticks() + tickMs;
}

void shutDown() {
    freeImages();
    unloadMmuHack();
    freeMusic(music);
    music = nullptr;
    deleteGlobal(playerFireSound);
    deleteGlobal(enemyFireSound);
    deleteGlobal(explosionSound);
    Mix_CloseAudio();
    // The handheld's SDL_ttf 2.0.7 crashes on closing a font that never opened.
    if (largeFont) TTF_CloseFont(largeFont);
    if (smallFont) TTF_CloseFont(smallFont);
    largeFont = smallFont = nullptr;
    std::vector<unsigned char>().swap(fontBytes);
    deleteGlobal(camera);
    deleteGlobal(gameState);
    SDL_JoystickClose(joystick);
    joystick = nullptr;
    SDL_Quit();
    setCpuClock(200);
    startLauncher();
}
