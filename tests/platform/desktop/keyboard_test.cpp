#include <SDL/SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/common/buttons.h"
#include "platform/common/gamepad.h"
#include "platform/game_terms.h"
#include "platform/platform.h"
#include "shell/startup.h"
#include "support/events.h"
#include "support/scripted_io.h"

namespace {

std::string describe(const SDL_Event& e) {
    if (e.type == SDL_JOYBUTTONDOWN) return "+" + std::to_string(e.jbutton.button);
    if (e.type == SDL_JOYBUTTONUP) return "-" + std::to_string(e.jbutton.button);
    if (e.type == SDL_QUIT) return "quit";
    return "?" + std::to_string(e.type);
}

class KeysThroughSdl : public ::testing::Test {
protected:
    // The game polls only with its screen open; the toggle needs it (under
    // sdl12-compat, toggling a null screen crashes).
    void SetUp() override {
        ASSERT_EQ(0, SDL_Init(SDL_INIT_VIDEO));
        ASSERT_NE(nullptr, SDL_SetVideoMode(320, 240, 16, SDL_SWSURFACE));
        buttonHolders = ButtonHolders();
        padStick = PadStick();
    }
    void TearDown() override { SDL_Quit(); }

    void push(SDL_Event e) { ASSERT_EQ(0, SDL_PushEvent(&e)); }
    void tap(SDLKey key, SDLMod mod = KMOD_NONE) {
        push(keyEvent(SDL_KEYDOWN, key, mod));
        push(keyEvent(SDL_KEYUP, key, mod));
    }
    std::vector<std::string> drain() {
        std::vector<std::string> seen;
        SDL_Event e;
        while (pollPlatformEvent(&e)) seen.push_back(describe(e));
        return seen;
    }
};

}  // namespace

// The key table itself is held to the README and the manual page in
// controls_docs_test.cpp.

TEST_F(KeysThroughSdl, EachPressAndReleaseGivesOneEvent) {
    push(keyEvent(SDL_KEYDOWN, SDLK_KP7));
    push(keyEvent(SDL_KEYDOWN, SDLK_SPACE));
    push(keyEvent(SDL_KEYDOWN, SDLK_d));
    push(keyEvent(SDL_KEYUP, SDLK_KP7));
    push(keyEvent(SDL_KEYUP, SDLK_SPACE));
    push(keyEvent(SDL_KEYUP, SDLK_d));
    EXPECT_EQ((std::vector<std::string>{"+1", "+13", "-1", "-13"}), drain());
}

TEST_F(KeysThroughSdl, OnlyButtonsAndQuitReachTheGame) {
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    SDL_Event active{};
    active.type = SDL_ACTIVEEVENT;
    SDL_Event quitEvent{};
    quitEvent.type = SDL_QUIT;
    push(motion);
    push(active);
    push(quitEvent);
    EXPECT_EQ(std::vector<std::string>{"quit"}, drain());
}

// A button held by two inputs at once, keys or the pad, changes once: the
// press comes with the first holder, the release with the last.
TEST_F(KeysThroughSdl, OneButtonHeldByTwoInputsChangesOnce) {
    const SDL_Event upDown = keyEvent(SDL_KEYDOWN, SDLK_UP), upUp = keyEvent(SDL_KEYUP, SDLK_UP);
    const SDL_Event kp8Down = keyEvent(SDL_KEYDOWN, SDLK_KP8), kp8Up = keyEvent(SDL_KEYUP, SDLK_KP8);
    const struct {
        const char* name;
        std::vector<SDL_Event> events;
        std::vector<std::string> heard;
    } cases[] = {
        {"up, keypad 8 down and up", {upDown, kp8Down, kp8Up}, {"+0"}},
        {"then up up", {upDown, kp8Down, kp8Up, upUp}, {"+0", "-0"}},
        {"let go in the order pressed", {upDown, kp8Down, upUp, kp8Up}, {"+0", "-0"}},
        {"three stick-press keys",
         {keyEvent(SDL_KEYDOWN, SDLK_RETURN), keyEvent(SDL_KEYDOWN, SDLK_KP5),
          keyEvent(SDL_KEYDOWN, SDLK_KP_ENTER), keyEvent(SDL_KEYUP, SDLK_KP5),
          keyEvent(SDL_KEYUP, SDLK_RETURN), keyEvent(SDL_KEYUP, SDLK_KP_ENTER)},
         {"+18", "-18"}},
        {"a key and the pad's stick",
         {upDown, hatEvent(SDL_HAT_UP), upUp, hatEvent(SDL_HAT_CENTERED)},
         {"+0", "-0"}},
        {"the stick leaves a direction a key still holds",
         {hatEvent(SDL_HAT_UP), upDown, hatEvent(SDL_HAT_LEFT), upUp, hatEvent(SDL_HAT_CENTERED)},
         {"+0", "+2", "-0", "-2"}},
        {"a key and a pad button",
         {keyEvent(SDL_KEYDOWN, SDLK_d), buttonEvent(SDL_JOYBUTTONDOWN, 0), keyEvent(SDL_KEYUP, SDLK_d),
          buttonEvent(SDL_JOYBUTTONUP, 0)},
         {"+13", "-13"}},
        {"a release nothing pressed", {kp8Up, upDown, upUp}, {"+0", "-0"}},
    };
    for (const auto& c : cases) {
        buttonHolders = ButtonHolders();
        padStick = PadStick();
        for (SDL_Event e : c.events) push(e);
        EXPECT_EQ(c.heard, drain()) << c.name;
    }
}

// Alt+Enter and F11 belong to the window: neither half of them reaches the
// game, while a plain Enter is still the stick press.
TEST_F(KeysThroughSdl, ScreenToggleKeysAreSwallowed) {
    tap(SDLK_RETURN, KMOD_LALT);
    tap(SDLK_RETURN, KMOD_RALT);
    tap(SDLK_F11);
    EXPECT_TRUE(drain().empty());
    // Alt let go before Enter: the release is still the toggle's.
    push(keyEvent(SDL_KEYDOWN, SDLK_RETURN, KMOD_LALT));
    push(keyEvent(SDL_KEYUP, SDLK_RETURN));
    tap(SDLK_RETURN);
    EXPECT_EQ((std::vector<std::string>{"+18", "-18"}), drain());
}

// SDL 1.2 repeats keys only when asked to: a held key must stay one press.
TEST(KeyRepeat, StaysOffThroughTheGamesStartUp) {
    ScriptedIo io;
    io.install();
    startUp();
    int delay = -1, interval = -1;
    SDL_GetKeyRepeat(&delay, &interval);
    EXPECT_EQ(0, delay);
    shutDown();
    ScriptedIo::uninstall();
}
