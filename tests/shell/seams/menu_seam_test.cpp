// The menu against the recorded fakes: what each pass draws, where, in which
// font and colour; the arrows' swing; the stick, B, the stick press and START.
#include <gtest/gtest.h>

#include <cstdio>

#include "platform/game_terms.h"
#include "shell/loop.h"
#include "shell/menu.h"
#include "shell/play_input.h"
#include "shell/seams/recorded_calls.h"
#include "shell/text.h"
#include "support/scripted_io.h"
#include "world/camera.h"
#include "world/enemy.h"
#include "world/game_state.h"
#include "world/player.h"
#include "world/target.h"

namespace {

using Calls = std::vector<std::string>;

std::string text(const char* label, int x, int y) {
    char line[100];
    std::snprintf(line, sizeof line, "drawText \"%s\" -1 large font %d,%d 220,210,140", label, x, y);
    return line;
}

// One menu frame with the arrows at the given x, beside the given item.
Calls menuFrame(int rightX, int leftX, int selection) {
    const int arrowY = 108 + 25 * selection;
    return {"SDL_UpperBlit backdrop null screen null", text("Start Game", 97, 110), text("Quit", 137, 135),
            text(">", rightX, arrowY), text("<", leftX, arrowY)};
}

class MenuTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetRecorder();
        delete camera;
        camera = new Camera;
        camera->screen = fakeScreen();
        delete gameState;
        gameState = new GameState;
        gameState->background = namedSurface("backdrop");
        delete player;
        player = new Player;
        delete target;
        target = new Target;
        largeFont = namedFont("large font");
        smallFont = namedFont("small font");
        resetMenu();
        held = HeldDirections();
        quit = false;
        io.install();
        calls.clear();
    }

    void TearDown() override {
        ScriptedIo::uninstall();
        enemies.clear();
        smallFont = largeFont = nullptr;
        camera->screen = nullptr;
        resetRecorder();
    }

    // One menu pass with these button presses queued.
    void passWith(std::initializer_list<int> presses) {
        for (int b : presses) io.press(b);
        calls.clear();
        menuPass();
    }

    void select(int selection) {
        if (menu.menuSelection != selection) passWith({buttonDown});
        ASSERT_EQ(menu.menuSelection, selection);
        calls.clear();
    }

    ScriptedIo io;
};

TEST_F(MenuTest, FirstPassDrawsBackdropItemsAndArrowsAtTheirFirstRectangles) {
    passWith({});
    // ">" at its base plus 5, "<" 44 right of its base: the first tick has
    // not swung them yet.
    EXPECT_EQ(calls, menuFrame(77, 278, 0));
}

TEST_F(MenuTest, ArrowsSwingFromTheTickTimeInTheirPrecision) {
    struct Case {
        int selection;
        uint32_t tickTime;
        int rightX, leftX;
    } cases[] = {
        {0, 18, 72, 233},
        {0, 36, 73, 232},
        {0, 157, 76, 229},
        // sin of the single-precision pi is not 0: "<" stands at 233, not 234.
        {0, 0, 72, 233},
        // Single-precision t: in double precision these would be 76, 68.
        {0, 46717, 75, 230},
        {0, 64467, 69, 236},
        // T converted as unsigned, t + pi summed in single precision.
        {0, 3000000000u, 76, 231},
        {1, 46717, 115, 193},
        {1, 36, 113, 195},
    };
    for (const Case& c : cases) {
        select(c.selection);
        menuTick(c.tickTime);
        passWith({});
        EXPECT_EQ(calls, menuFrame(c.rightX, c.leftX, c.selection)) << "T " << c.tickTime;
    }
}

TEST_F(MenuTest, StickMovesTheSelectionAndWrapsBothWays) {
    struct Case {
        int from, button, to;
    } cases[] = {
        {0, buttonUp, 1},
        {1, buttonUp, 0},
        {0, buttonDown, 1},
        {1, buttonDown, 0},
    };
    for (const Case& c : cases) {
        select(c.from);
        menuTick(36);  // swing the arrows away from their bases first
        passWith({c.button});
        EXPECT_EQ(menu.menuSelection, c.to);
        // Until the next tick the arrows stand exactly at the new bases.
        const int rightBase = c.to == 0 ? 72 : 112;
        const int leftBase = c.to == 0 ? 234 : 197;
        EXPECT_EQ(menu.arrowRightBaseX, rightBase);
        EXPECT_EQ(menu.arrowLeftBaseX, leftBase);
        EXPECT_EQ(calls, menuFrame(rightBase, leftBase, c.to)) << c.from << " " << c.button;
    }
}

TEST_F(MenuTest, StartGameByBOrStickPress) {
    for (int button : {buttonB, buttonStickPress}) {
        gameState->mode = modeMenu;
        camera->resetView();
        player->shield = 3;
        select(0);
        passWith({button});
        // resetGame: the view centred, the player restored, play mode.
        EXPECT_EQ(gameState->mode, modePlaying) << button;
        EXPECT_EQ(camera->viewX, 160.0f);
        EXPECT_EQ(camera->viewY, 120.0f);
        EXPECT_EQ(player->shield, 20);
        EXPECT_FALSE(quit);
        // The rest of the pass is still a menu pass: the menu is drawn once more.
        EXPECT_EQ(calls, menuFrame(77, 278, 0));
    }
}

TEST_F(MenuTest, QuitByChoosingQuitByStartOrBySdlQuit) {
    struct Case {
        const char* name;
        int selection;
        int button;  // -1: SDL_QUIT
    } cases[] = {
        {"B on Quit", 1, buttonB},
        {"stick press on Quit", 1, buttonStickPress},
        {"START on Start Game", 0, buttonStart},
        {"START on Quit", 1, buttonStart},
        {"SDL_QUIT", 0, -1},
    };
    for (const Case& c : cases) {
        quit = false;
        select(c.selection);
        if (c.button < 0) io.quit();
        passWith(c.button < 0 ? std::initializer_list<int>{} : std::initializer_list<int>{c.button});
        EXPECT_TRUE(quit) << c.name;
        EXPECT_EQ(gameState->mode, modeMenu) << c.name;
        // Quitting ends the loop after the pass, whose frame is still drawn.
        EXPECT_EQ(calls, menuFrame(c.selection == 0 ? 72 : 112, c.selection == 0 ? 234 : 197, c.selection))
            << c.name;
    }
}

TEST_F(MenuTest, ReleasesOtherButtonsAndOtherEventsAreIgnored) {
    for (int selection : {0, 1}) {
        select(selection);
        menuTick(36);
        const MenuState before = menu;
        for (int b = 0; b < buttonCount; ++b) io.release(b);
        for (int b : {1, 2, 3, 5, 6, 7, 9, 10, 11, 12, 14, 15, 16, 17}) io.press(b);
        SDL_Event key{};
        key.type = SDL_KEYDOWN;
        key.key.keysym.sym = SDLK_RETURN;
        io.events.push_back(key);
        SDL_Event axis{};
        axis.type = SDL_JOYAXISMOTION;
        io.events.push_back(axis);
        passWith({});
        EXPECT_TRUE(io.events.empty());
        EXPECT_EQ(menu.menuSelection, selection);
        EXPECT_EQ(menu.arrowRightRect.x, before.arrowRightRect.x);
        EXPECT_EQ(menu.arrowLeftRect.x, before.arrowLeftRect.x);
        EXPECT_EQ(gameState->mode, modeMenu);
        EXPECT_FALSE(quit);
        // Nothing reached play input either.
        EXPECT_FALSE(held.heldUp || held.heldDown || held.heldLeft || held.heldRight);
        EXPECT_FALSE(player->movingLeft || player->movingRight || player->movingUp || player->movingDown);
        EXPECT_FALSE(target->rotateClockwise || target->rotateCounterClockwise);
    }
}

TEST_F(MenuTest, EventsAfterAChoiceInTheSamePassAreMenuInput) {
    select(0);
    passWith({buttonB, buttonDown});
    EXPECT_EQ(gameState->mode, modePlaying);
    EXPECT_EQ(menu.menuSelection, 1);  // the menu moved, not the player
    EXPECT_FALSE(held.heldDown);
    EXPECT_FALSE(player->movingDown);
    EXPECT_EQ(calls, menuFrame(112, 197, 1));

    gameState->mode = modeMenu;
    select(0);
    passWith({buttonStickPress, buttonStart});
    EXPECT_EQ(gameState->mode, modePlaying);
    EXPECT_TRUE(quit);
}

// The loop around the menu: arrows follow tick time only, and quitting ends
// the loop after the pass that drew and showed its frame.
TEST_F(MenuTest, PassesWithoutATickDrawTheArrowsInTheSamePlace) {
    nextTick = 1018;
    const struct {
        Uint32 clock;
        int rightX, leftX;
    } passes[] = {
        {1000, 77, 278}, {1010, 77, 278},  // before the first tick
        {1018, 67, 238},                   // tick at T = 1036
        {1020, 67, 238}, {1030, 67, 238},  // by the clock these would be 68, 237
    };
    for (const auto& p : passes) {
        io.now = p.clock;
        calls.clear();
        runPass();
        EXPECT_EQ(calls, menuFrame(p.rightX, p.leftX, 0)) << "clock " << p.clock;
    }
    EXPECT_EQ(nextTick, 1036u);
    EXPECT_EQ(io.flips, 5);
}

TEST_F(MenuTest, StartAndQuitEndTheLoopAfterTheirPass) {
    for (bool viaQuitItem : {false, true}) {
        quit = false;
        select(viaQuitItem ? 1 : 0);
        io.flips = 0;
        nextTick = io.now + 18;
        if (viaQuitItem) {
            io.press(buttonB);
        } else {
            io.press(buttonStart);
        }
        runMainLoop();
        EXPECT_EQ(io.flips, 1);
        EXPECT_EQ(calls, menuFrame(viaQuitItem ? 112 : 77, viaQuitItem ? 197 : 278, viaQuitItem));
        EXPECT_EQ(gameState->mode, modeMenu);
    }
}

}  // namespace
