/*
 * Start-up loads images and creates the game objects first, then opens SDL, and only then does the
 * work that follows the video mode, such as converting backdrops and handing the screen to the
 * camera. Shutdown frees assets before the libraries beneath them close, and starts the launcher
 * last.
 */
#include "shell/startup.h"

#include <SDL/SDL.h>
#include <SDL/SDL_mixer.h>
#include <SDL/SDL_ttf.h>
#include <cstdlib>

#include "assets/asset_table.h"
#include "assets/fonts.h"
#include "assets/images.h"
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
#include "world/player.h"
#include "world/target.h"

namespace {

SDL_Joystick* joystick = nullptr;

const Uint32 videoFlags = SDL_HWSURFACE | SDL_DOUBLEBUF | SDL_FULLSCREEN;

void startSdl() {
    if (SDL_Init(SDL_INIT_AUDIO | SDL_INIT_VIDEO | SDL_INIT_JOYSTICK) < 0) std::exit(-1);
    SDL_WM_SetCaption("Z.Q.V", nullptr);
    if (!SDL_SetVideoMode(screenWidth, screenHeight, 16, videoFlags)) {
        SDL_Quit();
        std::exit(-1);
    }
    // SDL reports button events only for an opened joystick; without one this is null and start-up
    // carries on.
    joystick = SDL_JoystickOpen(0);
    if (TTF_Init() < 0) {
        SDL_Quit();
        std::exit(-1);
    }
    readFont();
    smallFont = openFont(14);
    largeFont = openFont(24);
}

void startAudio() {
    Mix_AllocateChannels(8);
    gameMusic = startMusic(*assetFilling(&gameMusic), 2, -1);
    loadSounds();
}

template <class T>
void deleteGlobal(T*& object) {
    delete object;
    // The parameter is a reference, so the global itself becomes null and a second call would do
    // nothing.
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
    // Taken last, so the first tick falls due tickMs after the loading above, however long that
    // took.
    nextTick = gameIo.ticks() + tickMs;
}

void shutDown() {
    freeImages();
    unloadMmuHack();
    freeMusic(gameMusic);
    gameMusic = nullptr;
    // Mixer sounds have to be freed while the audio device is still open.
    freeSounds();
    Mix_CloseAudio();
    // The handheld's SDL_ttf 2.0.7 crashes on closing a font that never opened.
    if (largeFont) TTF_CloseFont(largeFont);
    if (smallFont) TTF_CloseFont(smallFont);
    largeFont = smallFont = nullptr;
    // Comes after both closes, because a font opened from memory reads its bytes until it is
    // closed.
    freeFontBytes();
    deleteGlobal(camera);
    deleteGlobal(gameState);
    SDL_JoystickClose(joystick);
    joystick = nullptr;
    SDL_Quit();
    setCpuClock(200);
    startLauncher();
}
