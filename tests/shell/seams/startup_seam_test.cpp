// Start-up and shutdown against the recorded fakes: every library and
// platform call in order, what the globals hold afterwards, and the three
// start-up failures that end the process.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>

#include "assets/asset_table.h"
#include "assets/images.h"
#include "audio/sound.h"
#include "shell/game_io.h"
#include "shell/loop.h"
#include "shell/menu.h"
#include "shell/seams/recorded_calls.h"
#include "shell/startup.h"
#include "shell/text.h"
#include "support/scripted_io.h"
#include "world/camera.h"
#include "world/game_random.h"
#include "world/game_state.h"
#include "world/player.h"
#include "world/target.h"

namespace {

using Calls = std::vector<std::string>;

// The asset table's files of one kind, in its order.
std::vector<std::string> filesOf(AssetKind kind) {
    std::vector<std::string> files;
    for (size_t i = 0; i < assetCount; ++i) {
        if (assetTable[i].kind == kind) files.push_back(assetTable[i].path);
    }
    return files;
}

// Each image from a stream over the bytes read from its file, which the
// loader closes.
Calls imageLoads() {
    Calls c;
    for (const std::string& file : filesOf(imageAsset)) {
        c.insert(c.end(), {"SDL_RWFromConstMem " + file, "IMG_Load_RW " + file + " 1"});
    }
    return c;
}

// Everything up to SDL_Init: the images, the long-lived objects and the seed
// come before SDL.
Calls beforeSdl() {
    Calls c = imageLoads();
    c.insert(c.end(), {"seed read, made: GameState Target Player", "SDL_Init 0x230"});
    return c;
}

Calls fullStartUp() {
    Calls c = beforeSdl();
    c.insert(c.end(), {
                          "SDL_WM_SetCaption Z.Q.V null",
                          "SDL_SetVideoMode 320 240 16 0xc0000001",
                          "SDL_JoystickOpen 0",
                          "TTF_Init",
                          // One read of the font file, a stream over it for each size.
                          "SDL_RWFromConstMem font/font.ttf",
                          "TTF_OpenFontRW font/font.ttf 1 14",
                          "TTF_SetFontStyle font 14 0",
                          "SDL_RWFromConstMem font/font.ttf",
                          "TTF_OpenFontRW font/font.ttf 1 24",
                          "TTF_SetFontStyle font 24 0",
                          // The two JPEG backdrops in the screen's format, once the mode is set.
                          "SDL_DisplayFormat images/menu_background.jpg",
                          "SDL_FreeSurface images/menu_background.jpg",
                          "SDL_DisplayFormat images/ground.jpg",
                          "SDL_FreeSurface images/ground.jpg",
                          "Mix_AllocateChannels 8",
                          "Mix_OpenAudio 44100 0x8010 2 1024",  // the desktop's mixer
                          "SDL_RWFromConstMem music/music.xm",
                          "Mix_LoadMUS_RW music/music.xm",
                          "Mix_PlayMusic music/music.xm -1",
                          "Mix_VolumeMusic 128",
                      });
    // The effects, each from a stream over its file's bytes.
    for (const std::string& file : filesOf(soundAsset)) {
        c.insert(c.end(), {"SDL_RWFromConstMem " + file, "Mix_LoadWAV_RW " + file + " 1"});
    }
    c.insert(c.end(), {
                          "loadMmuHack",
                          "SDL_ShowCursor 0",
                          "SDL_GetVideoSurface",
                          "setCpuClock 250",
                      });
    return c;
}

template <class T>
void deleteGlobal(T*& object) {
    delete object;
    object = nullptr;
}

class StartUpTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetRecorder();
        if (!camera) camera = new Camera;
        io.now = 1000;
        io.install();
        gameIo.seed = recordedSeed;
        // Whatever a previous run left, start-up must set afresh.
        quit = true;
        nextTick = 7;
        menu.menuSelection = 1;
        menu.arrowRightRect.x = 3;
    }

    void TearDown() override {
        ScriptedIo::uninstall();
        deleteGlobal(playerFireSound);
        deleteGlobal(enemyFireSound);
        deleteGlobal(explosionSound);
        deleteGlobal(gameState);
        deleteGlobal(player);
        deleteGlobal(target);
        smallFont = largeFont = nullptr;
        if (!camera) camera = new Camera;
        camera->screen = camera->ground = nullptr;
        for (SDL_Surface** image : {&menuBackgroundImage, &groundImage, &targetImage, &killerBulletImage,
                                    &freezerBulletImage, &enemyBulletImage, &explosionImage, &playerImage,
                                    &playerHitImage, &enemyImage, &enemyFrozenImage}) {
            *image = nullptr;
        }
        resetRecorder();
    }

    ScriptedIo io;
};

TEST_F(StartUpTest, AcquiresEverythingInOrder) {
    startUp();
    EXPECT_EQ(calls, fullStartUp());
}

TEST_F(StartUpTest, LeavesTheGameReadyForItsFirstMenuPass) {
    startUp();
    EXPECT_EQ(nameOf(camera->ground), "display images/ground.jpg");
    EXPECT_EQ(camera->screen, fakeScreen());
    EXPECT_EQ(camera->viewX, 0.0f);
    EXPECT_EQ(camera->viewY, 0.0f);
    ASSERT_NE(gameState, nullptr);
    EXPECT_EQ(nameOf(gameState->background), "display images/menu_background.jpg");
    EXPECT_EQ(gameState->mode, modeMenu);
    EXPECT_EQ(nameOf(smallFont), "font 14");
    EXPECT_EQ(nameOf(largeFont), "font 24");
    EXPECT_FALSE(quit);
    // One clock read, 18 ms before the first tick is due.
    EXPECT_EQ(io.clockReads, 1);
    EXPECT_EQ(nextTick, 1018u);
    EXPECT_EQ(menu.menuSelection, 0);
    EXPECT_EQ(menu.arrowRightRect.x, 77);
    EXPECT_EQ(menu.arrowLeftRect.x, 278);
    EXPECT_EQ(menu.arrowRightBaseX, 72);
    EXPECT_EQ(menu.arrowLeftBaseX, 234);
    // The Player and the Target were built from the world size alone.
    ASSERT_NE(player, nullptr);
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(player->x, 308.0f);
    EXPECT_EQ(player->y, 228.0f);
    // The seed that was read went to the game's generator.
    const int firstDraw = gameRandom();
    seedGameRandom(recordedSeedValue);
    EXPECT_EQ(gameRandom(), firstDraw);

    // Each sound row's global holds its file's chunk, its channel and volume.
    for (size_t i = 0; i < assetCount; ++i) {
        const Asset& row = assetTable[i];
        if (row.kind != soundAsset) continue;
        const Sound* sound = *row.fills.sound;
        ASSERT_NE(sound, nullptr) << row.path;
        EXPECT_EQ(nameOf(sound->chunk), row.path);
        EXPECT_EQ(sound->channel, row.channel) << row.path;
        EXPECT_EQ(sound->volume, row.volume) << row.path;
        EXPECT_EQ(sound->loops, 0) << row.path;
    }
}

TEST_F(StartUpTest, ShutDownReleasesInOrderThenHandsOver) {
    startUp();
    calls.clear();
    shutDown();
    Calls expected;
    for (const std::string& file : filesOf(imageAsset)) {
        const bool backdrop = file.find(".jpg") != std::string::npos;
        expected.push_back("SDL_FreeSurface " + std::string(backdrop ? "display " : "") + file);
    }
    expected.insert(expected.end(), {
                                        "unloadMmuHack",
                                        "Mix_FreeMusic music/music.xm",
                                        // The music's stream outlives the music, not its bytes.
                                        "SDL_RWclose music/music.xm",
                                    });
    for (const std::string& file : filesOf(soundAsset)) expected.push_back("Mix_FreeChunk " + file);
    expected.insert(expected.end(), {
                                        "Mix_CloseAudio",
                                        "TTF_CloseFont font 24",
                                        "TTF_CloseFont font 14",
                                        "SDL_JoystickClose joystick",
                                        "SDL_Quit",
                                        "setCpuClock 200",
                                        "startLauncher",
                                    });
    // Neither the screen nor the ground is freed through the Camera.
    EXPECT_EQ(calls, expected);
    EXPECT_EQ(camera, nullptr);
    EXPECT_EQ(gameState, nullptr);
    EXPECT_EQ(playerFireSound, nullptr);
    EXPECT_EQ(enemyFireSound, nullptr);
    EXPECT_EQ(explosionSound, nullptr);
}

TEST_F(StartUpTest, ABackdropThatCannotBeConvertedStaysAsLoaded) {
    failures.displayFormat = true;
    startUp();
    EXPECT_EQ(callsStartingWith("SDL_FreeSurface"), Calls{});
    EXPECT_EQ(nameOf(groundImage), "images/ground.jpg");
    EXPECT_EQ(nameOf(camera->ground), "images/ground.jpg");
    EXPECT_EQ(nameOf(menuBackgroundImage), "images/menu_background.jpg");
    EXPECT_EQ(nameOf(gameState->background), "images/menu_background.jpg");
}

TEST_F(StartUpTest, AMissingBackdropIsNotConverted) {
    menuBackgroundImage = nullptr;
    groundImage = namedSurface("images/ground.jpg");
    convertBackdrops();
    EXPECT_EQ(calls, (Calls{"SDL_DisplayFormat images/ground.jpg", "SDL_FreeSurface images/ground.jpg"}));
    EXPECT_EQ(menuBackgroundImage, nullptr);
    EXPECT_EQ(nameOf(groundImage), "display images/ground.jpg");
}

// A font that failed to open is never closed; the other still is.
TEST_F(StartUpTest, ShutDownClosesOnlyTheFontsThatOpened) {
    const struct {
        bool missing14, missing24;
        Calls closes;
    } cases[] = {
        {false, false, {"TTF_CloseFont font 24", "TTF_CloseFont font 14"}},
        {true, false, {"TTF_CloseFont font 24"}},
        {false, true, {"TTF_CloseFont font 14"}},
        {true, true, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "14 missing " << c.missing14 << ", 24 missing " << c.missing24);
        resetRecorder();
        if (!camera) camera = new Camera;
        failures.font14 = c.missing14;
        failures.font24 = c.missing24;
        startUp();
        EXPECT_EQ(smallFont == nullptr, c.missing14);
        EXPECT_EQ(largeFont == nullptr, c.missing24);
        calls.clear();
        shutDown();
        EXPECT_EQ(callsStartingWith("TTF_CloseFont"), c.closes);
        EXPECT_EQ(callsStartingWith("SDL_Quit"), Calls{"SDL_Quit"});
        EXPECT_EQ(callsStartingWith("startLauncher"), Calls{"startLauncher"});
        deleteGlobal(player);
        deleteGlobal(target);
    }
}

struct StartFailure {
    const char* name;
    bool Failures::*step;
    Calls callsAfterSdlInit;
};

using StartUpDeathTest = StartUpTest;

// Exit status 255, nothing printed on either stream, nothing freed, and
// SDL_Quit only once SDL is up.
TEST_F(StartUpDeathTest, ThreeFailuresEndTheProcessWith255) {
    const StartFailure cases[] = {
        {"SDL_Init", &Failures::sdlInit, {}},
        {"SDL_SetVideoMode",
         &Failures::videoMode,
         {"SDL_WM_SetCaption Z.Q.V null", "SDL_SetVideoMode 320 240 16 0xc0000001", "SDL_Quit"}},
        {"TTF_Init",
         &Failures::ttfInit,
         {"SDL_WM_SetCaption Z.Q.V null", "SDL_SetVideoMode 320 240 16 0xc0000001", "SDL_JoystickOpen 0",
          "TTF_Init", "SDL_Quit"}},
    };
    for (const StartFailure& c : cases) {
        std::string log;
        for (const std::string& call : beforeSdl()) log += call + "\n";
        for (const std::string& call : c.callsAfterSdlInit) log += call + "\n";
        log += "exit -1\n";
        EXPECT_EXIT(
            {
                // Whatever reaches standard output lands in the captured
                // standard error too.
                std::fflush(stdout);
                dup2(STDERR_FILENO, STDOUT_FILENO);
                failures.*c.step = true;
                logOnExit = true;
                startUp();
            },
            ::testing::ExitedWithCode(255), ::testing::Matcher<const std::string&>(log))
            << c.name;
    }
}

}  // namespace
