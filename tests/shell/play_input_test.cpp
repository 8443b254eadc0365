/*
 * Sends joystick button events straight to the play-mode event handler and checks the global state
 * they leave: the player's direction flags, the held directions, the target's rotation flags, the
 * bullets, the recorded mixer calls, the mode and the quit flag. No loop pass runs, so positions
 * stay out of the picture, and the rotation test calls the target's update itself. That state
 * outlives a single event, so the fixture resets it around each test and the table-driven tests
 * reset it again between rows.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "audio/sound.h"
#include "platform/game_terms.h"
#include "shell/loop.h"
#include "shell/play_input.h"
#include "support/mixer_recorder.h"
#include "support/scripted_io.h"
#include "support/world_fixture.h"
#include "world/camera.h"
#include "world/game_state.h"
#include "world/player.h"
#include "world/player_bullet.h"
#include "world/target.h"

namespace {

class PlayInputTest : public WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        held = HeldDirections();
        gameState->mode = modePlaying;
        // Moves the view off the origin, so that the START test can see it return to 0, 0.
        camera->centreView();
        playerFireSound = new Sound("sounds/no_such_file.wav", 1, 64, 0);
        // Comes last so that the recorder holds just the calls made by the test body.
        mixerCalls.clear();
    }
    void TearDown() override {
        delete playerFireSound;
        playerFireSound = nullptr;
        held = HeldDirections();
        WorldFixture::TearDown();
    }

    // "+n" presses button n, "-n" releases it.
    void play(const std::vector<std::string>& steps) {
        // Steps run in order with nothing reset between them, so "+2", "+3", "-3" presses left,
        // adds down-left and then releases down-left. Any first character other than '+' counts as
        // a release.
        for (const std::string& s : steps) {
            const Uint8 type = s[0] == '+' ? SDL_JOYBUTTONDOWN : SDL_JOYBUTTONUP;
            handlePlayEvent(buttonEvent(type, std::stoi(s.substr(1))));
        }
    }
};

// The order is right, left, up, down, so {false, true, true, false} is up-left and {} is no
// direction at all.
struct Directions {
    bool right, left, up, down;
};

void expectMoving(const Directions& want) {
    EXPECT_EQ(player->movingRight, want.right);
    EXPECT_EQ(player->movingLeft, want.left);
    EXPECT_EQ(player->movingUp, want.up);
    EXPECT_EQ(player->movingDown, want.down);
}

}  // namespace

TEST_F(PlayInputTest, StickSequencesSetAndClearTheDirectionFlags) {
    struct Case {
        const char* name;
        std::vector<std::string> steps;
        Directions moving;
        // Directions recorded by the four pure buttons 0, 2, 4 and 6. A diagonal sets movement
        // flags but leaves these alone.
        Directions heldPure;
    };
    // The held flags decide what survives a diagonal's release. With "+1", "+0", "-1", the first
    // press sets up and left, the second also records up as held, and the release drops left but
    // keeps up. A pure release clears its own direction even under a pressed diagonal: "+5", "+6",
    // "-6" leaves just down. Rows with an empty name continue the group named above them.
    const Case cases[] = {
        {"each pure press", {"+0"}, {false, false, true, false}, {false, false, true, false}},
        {"", {"+2"}, {false, true, false, false}, {false, true, false, false}},
        {"", {"+4"}, {false, false, false, true}, {false, false, false, true}},
        {"", {"+6"}, {true, false, false, false}, {true, false, false, false}},
        {"each diagonal press, no held flag", {"+1"}, {false, true, true, false}, {}},
        {"", {"+3"}, {false, true, false, true}, {}},
        {"", {"+5"}, {true, false, false, true}, {}},
        {"", {"+7"}, {true, false, true, false}, {}},
        {"each diagonal press and release alone", {"+1", "-1"}, {}, {}},
        {"", {"+3", "-3"}, {}, {}},
        {"", {"+5", "-5"}, {}, {}},
        {"", {"+7", "-7"}, {}, {}},
        {"up to up-left: moves left only", {"+0", "+1", "-0"}, {false, true, false, false}, {}},
        {"up-left to up: moves up",
         {"+1", "+0", "-1"},
         {false, false, true, false},
         {false, false, true, false}},
        {"up-left and back to up, then up released", {"+0", "+1", "-0", "+0", "-1", "-0"}, {}, {}},
        {"down-left released, left held",
         {"+2", "+3", "-3"},
         {false, true, false, false},
         {false, true, false, false}},
        {"down-right released, down held",
         {"+4", "+5", "-5"},
         {false, false, false, true},
         {false, false, false, true}},
        {"up-right released, right and up held",
         {"+6", "+0", "+7", "-7"},
         {true, false, true, false},
         {true, false, true, false}},
        {"pure release clears under a held diagonal", {"+5", "+6", "-6"}, {false, false, false, true}, {}},
        {"opposites both recorded", {"+2", "+6"}, {true, true, false, false}, {true, true, false, false}},
        {"SELECT, volume and stick press do nothing", {"+9", "+16", "+17", "+18", "-18"}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The player and the held flags are shared by the rows, so a direction left pressed by one
        // row would leak into the next.
        held = HeldDirections();
        player->movingRight = player->movingLeft = player->movingUp = player->movingDown = false;
        play(c.steps);
        expectMoving(c.moving);
        EXPECT_EQ(held.heldRight, c.heldPure.right);
        EXPECT_EQ(held.heldLeft, c.heldPure.left);
        EXPECT_EQ(held.heldUp, c.heldPure.up);
        EXPECT_EQ(held.heldDown, c.heldPure.down);
    }
    // Bullets and mixer calls are not cleared between rows, so one check here covers the whole
    // table.
    EXPECT_EQ(playerBullets.count, 0);
    EXPECT_TRUE(mixerCalls.empty());
}

TEST_F(PlayInputTest, AAndBSetTheRotationFlagsAndBWins) {
    play({"+12", "+13"});
    EXPECT_TRUE(target->rotateCounterClockwise);
    EXPECT_TRUE(target->rotateClockwise);
    // With both flags set the bearing goes up by one step, the clockwise way. Once 13 is released,
    // the next update takes the same step back to exactly 0.
    target->update(*player);
    EXPECT_EQ(target->bearing, 0.08726647f);
    play({"-13"});
    target->update(*player);
    EXPECT_EQ(target->bearing, 0.0f);
    play({"-12"});
    EXPECT_FALSE(target->rotateCounterClockwise);
    EXPECT_FALSE(target->rotateClockwise);
}

TEST_F(PlayInputTest, EachFirePressFiresOneBulletAfterItsSound) {
    struct Case {
        int button;
        uint8_t kind;
    };
    const Case cases[] = {
        {buttonL, freezerKind}, {buttonY, freezerKind}, {buttonR, killerKind}, {buttonX, killerKind}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        playerBullets.clear();
        mixerCalls.clear();
        handlePlayEvent(buttonEvent(SDL_JOYBUTTONDOWN, c.button));
        handlePlayEvent(buttonEvent(SDL_JOYBUTTONUP, c.button));
        // Counted after the release as well as the press, so a release that fired would show up as
        // a second bullet. The assertion also guards the use of head below.
        ASSERT_EQ(playerBullets.count, 1);
        EXPECT_EQ(playerBullets.head->kind, c.kind);
        EXPECT_EQ(playedChannels(), std::vector<int>{1});
    }
}

TEST_F(PlayInputTest, DeadPlayerCannotFireButStillSteersAndTurns) {
    player->dead = true;
    play({"+10", "+11", "+14", "+15", "+6", "+13"});
    EXPECT_EQ(playerBullets.count, 0);
    EXPECT_TRUE(mixerCalls.empty());
    EXPECT_TRUE(player->movingRight);
    EXPECT_TRUE(target->rotateClockwise);
}

TEST_F(PlayInputTest, StartGoesToTheMenuAtTheOriginAndKeepsTheFlags) {
    play({"+6", "+12", "+8"});
    EXPECT_EQ(gameState->mode, modeMenu);
    EXPECT_EQ(camera->viewX, 0.0f);
    EXPECT_EQ(camera->viewY, 0.0f);
    // The buttons are still down when START is pressed, and leaving play does not clear what they
    // set.
    EXPECT_TRUE(player->movingRight);
    EXPECT_TRUE(held.heldRight);
    EXPECT_TRUE(target->rotateCounterClockwise);
    EXPECT_FALSE(quit);
    // Releasing START must not switch the mode back.
    play({"-8"});
    EXPECT_EQ(gameState->mode, modeMenu);
}

TEST_F(PlayInputTest, QuitEventSetsQuitAndOtherEventsAreIgnored) {
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    // A right-arrow key, which would show up as movement if keyboard events steered the player.
    key.key.keysym.sym = SDLK_RIGHT;
    handlePlayEvent(key);
    SDL_Event axis{};
    axis.type = SDL_JOYAXISMOTION;
    handlePlayEvent(axis);
    EXPECT_FALSE(quit);
    expectMoving({});
    SDL_Event q{};
    q.type = SDL_QUIT;
    handlePlayEvent(q);
    EXPECT_TRUE(quit);
    EXPECT_EQ(gameState->mode, modePlaying);
}
