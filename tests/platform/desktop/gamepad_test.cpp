/*
 * Checks how raw joystick events turn into numbered button events, at increasing distance from the
 * translator. The plain tests hand events straight to translatePadEvent and compare its output as
 * short strings. StickInPlay passes that output on to handlePlayEvent and looks at the resulting
 * motion, and PadEventsThroughSdl goes through SDL's queue and pollPlatformEvent. A PadStick
 * carries the current direction from one event to the next, so every independent case has to begin
 * with a fresh one.
 */
#include <SDL/SDL.h>
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "platform/common/gamepad.h"
#include "platform/game_terms.h"
#include "platform/platform.h"
#include "shell/play_input.h"
#include "support/events.h"
#include "world/player.h"

namespace {

// One stick position in three forms: a step on each axis from -1 to 1, with y growing downwards,
// the button it stands for, and the hat value that gives it.
struct Direction {
    int dx, dy;
    // -1 for the centre, which presses nothing.
    int button;
    Uint8 hat;
};

// The nine states of the stick, centre first, each written out by name.
const Direction directions[] = {
    {0, 0, -1, SDL_HAT_CENTERED},
    {0, -1, buttonUp, SDL_HAT_UP},
    {-1, -1, buttonUpLeft, SDL_HAT_LEFTUP},
    {-1, 0, buttonLeft, SDL_HAT_LEFT},
    {-1, 1, buttonDownLeft, SDL_HAT_LEFTDOWN},
    {0, 1, buttonDown, SDL_HAT_DOWN},
    {1, 1, buttonDownRight, SDL_HAT_RIGHTDOWN},
    {1, 0, buttonRight, SDL_HAT_RIGHT},
    {1, -1, buttonUpRight, SDL_HAT_RIGHTUP},
};

// "+n" for a press of button n, "-n" for a release.
std::string describe(const SDL_Event& e) {
    if (e.type == SDL_JOYBUTTONDOWN) return "+" + std::to_string(e.jbutton.button);
    if (e.type == SDL_JOYBUTTONUP) return "-" + std::to_string(e.jbutton.button);
    // An event of another type still leaves a mark in the list, so it fails the comparison instead
    // of vanishing.
    return "?" + std::to_string(e.type);
}

// Runs one event through the translator and returns its output in the order given, since a release
// must come before the next press. On the way it checks that each event names joystick 0 and that
// its state agrees with its type.
std::vector<std::string> translate(PadStick& stick, const SDL_Event& in) {
    SDL_Event out[maxPadEvents];
    const int n = translatePadEvent(stick, in, out);
    std::vector<std::string> result;
    for (int i = 0; i < n; ++i) {
        EXPECT_EQ(0, out[i].jbutton.which);
        EXPECT_EQ(out[i].type == SDL_JOYBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED, out[i].jbutton.state);
        result.push_back(describe(out[i]));
    }
    return result;
}

// Full deflection for -1 or 1, rest for 0. The result stays within ±32767, so the cast never
// overflows.
Sint16 axisValue(int d) { return static_cast<Sint16>(d * 32767); }

}  // namespace

TEST(GamepadStick, TableGivesEachDirectionItsOwnButton) {
    std::set<int> seen;
    for (const Direction& d : directions) {
        EXPECT_EQ(d.button, stickButton(d.dx, d.dy)) << d.dx << "," << d.dy;
        if (d.button >= 0) seen.insert(d.button);
    }
    // The set drops duplicates, so two directions sharing a button would leave fewer than eight.
    EXPECT_EQ(8u, seen.size());
    EXPECT_EQ(-1, stickButton(2, 0));
    EXPECT_EQ(-1, stickButton(0, -2));
}

// The stick as the play field hears it: every button event the pad gives
// goes through the real play input, to a Player of the test's own.
class StickInPlay : public ::testing::Test {
protected:
    // The play input acts on the globals player and held, so the test swaps in its own Player and
    // clears the held directions; TearDown puts the old pointer back.
    void SetUp() override {
        saved = player;
        player = new Player;
        held = HeldDirections();
    }
    void TearDown() override {
        held = HeldDirections();
        delete player;
        player = saved;
    }

    // Skips SDL's queue: the translated events go to the play input at once, in order, so the
    // release of the old direction and the press of the new one both take effect before the next
    // check.
    void move(const SDL_Event& in) {
        SDL_Event out[maxPadEvents];
        const int n = translatePadEvent(stick, in, out);
        for (int i = 0; i < n; ++i) handlePlayEvent(out[i]);
    }

    // The ship moves exactly the way the stick points, and only a pure
    // direction is remembered as held.
    void expectPlayerMoving(const Direction& d) {
        SCOPED_TRACE(testing::Message() << "stick at " << d.dx << "," << d.dy);
        EXPECT_EQ(d.dx > 0, player->movingRight);
        EXPECT_EQ(d.dx < 0, player->movingLeft);
        EXPECT_EQ(d.dy < 0, player->movingUp);
        EXPECT_EQ(d.dy > 0, player->movingDown);
        // For a diagonal such as -1,-1 the ship moves left and up, yet all four held flags must be
        // false.
        EXPECT_EQ(d.dx == 0 && d.dy < 0, held.heldUp);
        EXPECT_EQ(d.dx == 0 && d.dy > 0, held.heldDown);
        EXPECT_EQ(d.dy == 0 && d.dx < 0, held.heldLeft);
        EXPECT_EQ(d.dy == 0 && d.dx > 0, held.heldRight);
    }

    PadStick stick;
    Player* saved = nullptr;
};

// Every move between any two of the nine states, the hat jumping at once.
TEST_F(StickInPlay, HatLeavesTheShipMovingWhereItPoints) {
    for (const Direction& from : directions) {
        for (const Direction& to : directions) {
            SCOPED_TRACE(testing::Message() << "hat from " << from.dx << "," << from.dy);
            // Stick, held directions and motion are all cleared for each pair, so a failure
            // belongs to this pair alone. Pairs with equal ends are included: there the second hat
            // event must change nothing.
            stick = PadStick();
            held = HeldDirections();
            player->movingRight = player->movingLeft = player->movingUp = player->movingDown = false;
            move(hatEvent(from.hat));
            expectPlayerMoving(from);
            move(hatEvent(to.hat));
            expectPlayerMoving(to);
            EXPECT_EQ(to.button, stick.button);
        }
    }
}

// The axes move one at a time; each step that changes the direction is a
// move of its own.
TEST_F(StickInPlay, AxesLeaveTheShipMovingWhereTheyPointAtEachStep) {
    for (const Direction& from : directions) {
        for (const Direction& to : directions) {
            SCOPED_TRACE(testing::Message() << "axes from " << from.dx << "," << from.dy);
            stick = PadStick();
            held = HeldDirections();
            player->movingRight = player->movingLeft = player->movingUp = player->movingDown = false;
            move(axisEvent(0, axisValue(from.dx)));
            move(axisEvent(1, axisValue(from.dy)));
            expectPlayerMoving(from);
            move(axisEvent(0, axisValue(to.dx)));
            // Between the two axis events the stick points at the new x with the old y: from -1,-1
            // to 1,1 it passes through 1,-1, up-right. The hat value is 0 because the check reads
            // only dx and dy.
            expectPlayerMoving(Direction{to.dx, from.dy, stickButton(to.dx, from.dy), 0});
            move(axisEvent(1, axisValue(to.dy)));
            expectPlayerMoving(to);
            EXPECT_EQ(to.button, stick.button);
        }
    }
}

// The edge lies between 16383, still centre, and 16384, already a direction, on both sides. -32768
// is tried as well because it has no positive counterpart in 16 bits.
TEST(GamepadStick, AxesHaveADeadZoneOfHalfTheRange) {
    const struct {
        Sint16 value;
        int button;  // on axis 0
    } cases[] = {
        {0, -1},
        {16383, -1},
        {-16383, -1},
        {16384, buttonRight},
        {-16384, buttonLeft},
        {32767, buttonRight},
        {-32768, buttonLeft},
    };
    for (const auto& c : cases) {
        PadStick stick;
        translate(stick, axisEvent(0, c.value));
        EXPECT_EQ(c.button, stick.button) << c.value;
    }
    // Wobbling inside one direction says nothing new.
    PadStick stick;
    // -30000 and -20000 both mean up, so the second gives no event; -1000 falls in the dead zone
    // and gives only the release of button 0.
    translate(stick, axisEvent(1, -30000));
    EXPECT_TRUE(translate(stick, axisEvent(1, -20000)).empty());
    EXPECT_EQ(std::vector<std::string>{"-0"}, translate(stick, axisEvent(1, -1000)));
}

// Full left on the axis presses 2; the hat going up replaces it with 0. The axis then swings right
// in silence, but its position is remembered: when the hat centres, 0 is released and 6, right, is
// pressed without a new axis event.
TEST(GamepadStick, HatWinsOverTheAxesWhileOffCentre) {
    PadStick stick;
    translate(stick, axisEvent(0, -32768));
    EXPECT_EQ((std::vector<std::string>{"-2", "+0"}), translate(stick, hatEvent(SDL_HAT_UP)));
    EXPECT_TRUE(translate(stick, axisEvent(0, 32767)).empty());
    EXPECT_EQ((std::vector<std::string>{"-0", "+6"}), translate(stick, hatEvent(SDL_HAT_CENTERED)));
}

TEST(GamepadStick, OtherJoysticksHatsAndAxesAreIgnored) {
    PadStick stick;
    EXPECT_TRUE(translate(stick, hatEvent(SDL_HAT_UP, 1)).empty());
    EXPECT_TRUE(translate(stick, hatEvent(SDL_HAT_UP, 0, 1)).empty());
    EXPECT_TRUE(translate(stick, axisEvent(2, 32767)).empty());
    EXPECT_TRUE(translate(stick, axisEvent(0, 32767, 1)).empty());
    EXPECT_TRUE(translate(stick, buttonEvent(SDL_JOYBUTTONDOWN, 0, 1)).empty());
    // Ignored input must leave no trace in the stick either, or a later event would release a
    // button that was never pressed.
    EXPECT_EQ(-1, stick.button);
}

TEST(GamepadButtons, XboxLayoutMapsToTheHandheldsButtons) {
    const struct {
        Uint8 pad;
        int button;
    } cases[] = {
        {0, buttonB}, {1, buttonA}, {2, buttonY},      {3, buttonX},
        {4, buttonL}, {5, buttonR}, {6, buttonSelect}, {7, buttonStart},
    };
    // Press and release go through the same PadStick, and each must give exactly one event with
    // the same number.
    for (const auto& c : cases) {
        PadStick stick;
        const std::string n = std::to_string(c.button);
        EXPECT_EQ(std::vector<std::string>{"+" + n}, translate(stick, buttonEvent(SDL_JOYBUTTONDOWN, c.pad)));
        EXPECT_EQ(std::vector<std::string>{"-" + n}, translate(stick, buttonEvent(SDL_JOYBUTTONUP, c.pad)));
    }
    // Guide and the stick clicks have no handheld counterpart.
    for (Uint8 pad = 8; pad < 20; ++pad) EXPECT_EQ(-1, buttonForPadButton(pad)) << int(pad);
}

// Through SDL's own queue and the platform's poll, as the game reads them:
// the second event of a move comes out right after the first.
class PadEventsThroughSdl : public ::testing::Test {
protected:
    // SDL 1.2 starts its event queue with the video subsystem. padStick is global and outlives a
    // test, so a direction left by an earlier one would add a stray release.
    void SetUp() override {
        ASSERT_EQ(0, SDL_Init(SDL_INIT_VIDEO));
        padStick = PadStick();
    }
    void TearDown() override { SDL_Quit(); }

    // Polls until nothing is left. Raw joystick motion that got past the platform would show up
    // here as a "?" entry.
    std::vector<std::string> drain() {
        std::vector<std::string> seen;
        SDL_Event e;
        while (pollPlatformEvent(&e)) seen.push_back(describe(e));
        return seen;
    }
};

TEST_F(PadEventsThroughSdl, MovesAndButtonsArriveInOrder) {
    // Up gives +0, up-left -0 and +1, pad button 0 gives +13, the centred hat -1 and the button's
    // release -13. Pad button 9 and axis 3 give nothing. All seven are queued before the first
    // poll, so the two events of the second move must come out ahead of the button press waiting
    // behind them.
    SDL_Event events[] = {
        hatEvent(SDL_HAT_UP),       hatEvent(SDL_HAT_LEFTUP),        buttonEvent(SDL_JOYBUTTONDOWN, 0),
        hatEvent(SDL_HAT_CENTERED), buttonEvent(SDL_JOYBUTTONUP, 0), buttonEvent(SDL_JOYBUTTONDOWN, 9),
        axisEvent(3, 32767),
    };
    for (SDL_Event& e : events) ASSERT_EQ(0, SDL_PushEvent(&e));
    EXPECT_EQ((std::vector<std::string>{"+0", "-0", "+1", "+13", "-1", "-13"}), drain());
}
