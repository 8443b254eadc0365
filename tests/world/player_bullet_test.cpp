/*
 * Checks the bullets in the player's list: where they start, the heading and velocity they get,
 * their kind, image and shooter, and the sound of a shot. A bullet's velocity is fixed in its
 * constructor, from the heading between its own centre and the centre of what it is aimed at;
 * advance() then adds that velocity to the position. The heading function is tested alone first,
 * then through shots at the target, and last through a shot from one enemy at another. Images and
 * sound are globals that the fixture sets before a test fires.
 */
#include <gtest/gtest.h>

#include "assets/images.h"
#include "audio/sound.h"
#include "support/mixer_recorder.h"
#include "support/world_fixture.h"
#include "world/camera.h"
#include "world/enemy.h"
#include "world/heading.h"
#include "world/player.h"
#include "world/player_bullet.h"
#include "world/target.h"

namespace {

class PlayerBulletTest : public WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        killerBulletImage = killer;
        freezerBulletImage = freezer;
        // A missing file: the chunk stays null, the mixer calls are recorded.
        playerFireSound = new Sound("sounds/no_such_file.wav", 1, 64, 0);
        mixerCalls.clear();
    }
    void TearDown() override {
        delete playerFireSound;
        playerFireSound = nullptr;
        // The globals are cleared before the surfaces are freed, so that they never point at freed
        // memory.
        killerBulletImage = freezerBulletImage = nullptr;
        SDL_FreeSurface(killer);
        SDL_FreeSurface(freezer);
        WorldFixture::TearDown();
    }

    // Puts the target's top-left corner where its centre is (cx, cy).
    void targetCentreAt(float cx, float cy) {
        // The target counts as 16 by 16, so its centre lies 8 from its corner on both axes.
        target->x = cx - 8.0f;
        target->y = cy - 8.0f;
    }

    // Made together with the fixture object, so both surfaces exist before SetUp() hands them out.
    SDL_Surface* killer = solidSurface(4, 4, 0xFF0000);
    SDL_Surface* freezer = solidSurface(4, 4, 0x0000FF);
};

}  // namespace

// Screen y grows downwards and ndy is the negated difference, so a positive ndy means above.
// Headings run clockwise on screen from 0 at the right, through pi / 2 below, and stay between 0
// and 2 pi: (68, 2) gives 2 pi - atan(2 / 68) = 6.2832 - 0.0294 = 6.2538. Left on the axis must
// give pi for either sign of zero, and no distance at all gives 0.
TEST(HeadingTo, EachQuadrantAndAxis) {
    struct Case {
        const char* name;
        float dx, ndy, heading;
    };
    const Case cases[] = {
        {"right, a little above", 68.0f, 2.0f, 6.2537823f},
        {"straight above", 0.0f, 5.0f, 4.712389f},
        {"straight below", 0.0f, -5.0f, 1.5707964f},
        {"left on the axis", -5.0f, 0.0f, 3.1415927f},
        {"left on the axis, ndy -0", -5.0f, -0.0f, 3.1415927f},
        {"right on the axis", 5.0f, 0.0f, 0.0f},
        {"on the point itself", 0.0f, 0.0f, 0.0f},
        {"up-right", 1.0f, 1.0f, 5.497787f},
        {"down-right", 1.0f, -1.0f, 0.785398185f},
        {"down-left", -1.0f, -1.0f, 2.3561945f},
        {"up-left", -1.0f, 1.0f, 3.92699075f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FLOAT_EQ(headingTo(c.dx, c.ndy), c.heading);
    }
}

// The player at (308, 228) has its centre at (320, 240), which becomes the bullet's corner; half
// of its 4 pixels puts the bullet's centre at (322, 242). In the first row dx is 390 - 322 = 68
// and ndy 242 - 240 = 2, and the velocity is 2.5 times the cosine and sine of that heading.
TEST_F(PlayerBulletTest, PlayerShotStartsAtThePlayerCentreAndFliesAtTheTarget) {
    struct Case {
        const char* name;
        float targetCx, targetCy;  // the target's centre; the bullet's is (322, 242)
        float heading, vx, vy;
    };
    const Case cases[] = {
        {"target at bearing 0", 390.0f, 240.0f, 6.2537823f, 2.4989195f, -0.0734970f},
        {"straight above", 322.0f, 100.0f, 4.712389f, 2.98e-8f, -2.5f},
        {"straight below", 322.0f, 400.0f, 1.5707964f, -1.09e-7f, 2.5f},
        {"same height, left", 200.0f, 242.0f, 3.1415927f, -2.5f, -2.19e-7f},
        {"same height, right", 400.0f, 242.0f, 0.0f, 2.5f, 0.0f},
        {"on the bullet's centre", 322.0f, 242.0f, 0.0f, 2.5f, 0.0f},
        {"up-right at 45 degrees", 332.0f, 232.0f, 5.497787f, 1.7677666f, -1.7677672f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        playerBullets.clear();
        targetCentreAt(c.targetCx, c.targetCy);
        PlayerBullet* b = new PlayerBullet(*player, *target, killerKind);
        EXPECT_EQ(b->x, 320.0f);
        EXPECT_EQ(b->y, 240.0f);
        EXPECT_FLOAT_EQ(b->heading, c.heading);
        // Floats of 1 and above lie more than 1e-7 apart, so such components must match to the
        // bit. The slack serves the tiny remainders, such as 2.98e-8, that a rounded heading
        // leaves on an axis.
        EXPECT_NEAR(b->vx, c.vx, 1e-7);
        EXPECT_NEAR(b->vy, c.vy, 1e-7);
    }
}

TEST_F(PlayerBulletTest, TargetPlacedByItsUpdateGivesTheFiguresOfBearingZero) {
    // The update must give the direction of the first row above, where the target's centre is set
    // by hand 70 to the right of the player's.
    target->update(*player);
    PlayerBullet* b = new PlayerBullet(*player, *target, freezerKind);
    EXPECT_FLOAT_EQ(b->heading, 6.2537823f);
    EXPECT_FLOAT_EQ(b->vx, 2.4989195f);
    EXPECT_FLOAT_EQ(b->vy, -0.0734970f);
}

TEST_F(PlayerBulletTest, PlayerShotFieldsAndKinds) {
    // A fractional and a negative coordinate show that the start is neither rounded nor clamped:
    // 11.5 + 12 = 23.5 and -3.25 + 12 = 8.75.
    player->x = 11.5f;
    player->y = -3.25f;
    PlayerBullet* freezerShot = new PlayerBullet(*player, *target, freezerKind);
    EXPECT_EQ(playerBullets.count, 1);
    PlayerBullet* killerShot = new PlayerBullet(*player, *target, killerKind);
    for (PlayerBullet* b : {freezerShot, killerShot}) {
        EXPECT_EQ(b->x, 23.5f);
        EXPECT_EQ(b->y, 8.75f);
        EXPECT_EQ(b->width, 4);
        EXPECT_EQ(b->height, 4);
        EXPECT_EQ(b->speed, 2.5f);
        EXPECT_EQ(b->shooter, noShooter);
    }
    EXPECT_EQ(freezerShot->kind, freezerKind);
    EXPECT_EQ(freezerShot->image, freezer);
    EXPECT_EQ(killerShot->kind, killerKind);
    EXPECT_EQ(killerShot->image, killer);
    EXPECT_EQ(playerBullets.head, freezerShot);
    EXPECT_EQ(freezerShot->next, killerShot);
    EXPECT_EQ(playerBullets.count, 2);
}

TEST_F(PlayerBulletTest, AdvanceAddsTheVelocityAndReturnsNext) {
    PlayerBullet* first = new PlayerBullet(*player, *target, killerKind);
    PlayerBullet* second = new PlayerBullet(*player, *target, killerKind);
    first->vx = 0.1f;
    first->vy = -2.5f;
    EXPECT_EQ(first->advance(), second);
    EXPECT_EQ(first->advance(), second);
    // Adding 0.1f twice, in the order of the two calls, rounds the same way, so the comparison can
    // be exact.
    EXPECT_EQ(first->x, 320.0f + 0.1f + 0.1f);
    EXPECT_EQ(first->y, 235.0f);
    // The last bullet returns null, which ends a walk that steps by advance().
    EXPECT_EQ(second->advance(), nullptr);
}

TEST_F(PlayerBulletTest, FireSoundsOnChannelOneAndCreatesOneBulletOfItsKind) {
    fireFreezer(*player, *target);
    fireKiller(*player, *target);
    ASSERT_EQ(playerBullets.count, 2);
    EXPECT_EQ(playerBullets.head->kind, freezerKind);
    EXPECT_EQ(playerBullets.head->next->kind, killerKind);
    // Two mixer calls for each shot, so the second shot's begin at index 2; 1, 64 and 0 are the
    // values given to the Sound in SetUp().
    ASSERT_EQ(mixerCalls.size(), 4u);
    for (size_t shot = 0; shot < 2; ++shot) expectEffectPlayedAt(2 * shot, 1, 64, 0);
}

TEST_F(PlayerBulletTest, FrozenEnemyShotIsASevenPixelKillerFromTheShooterCentre) {
    Enemy* shooter = new Enemy;
    Enemy* victim = new Enemy;
    shooter->x = 100.0f;
    shooter->y = 50.0f;
    victim->x = 200.0f;  // centre (212, 62)
    victim->y = 50.0f;
    // The corner starts at the shooter's centre, (100 + 12, 50 + 12). The size of 7 does not come
    // from the 4 by 4 image. Half of it in whole numbers is 3, so the bullet's centre is (115,
    // 65), which makes dx 212 - 115 = 97 and ndy 65 - 62 = 3.
    PlayerBullet* b = new PlayerBullet(*shooter, *victim);
    EXPECT_EQ(b->x, 112.0f);
    EXPECT_EQ(b->y, 62.0f);
    EXPECT_EQ(b->width, 7);
    EXPECT_EQ(b->height, 7);
    EXPECT_EQ(b->kind, killerKind);
    EXPECT_EQ(b->image, killer);
    EXPECT_EQ(b->shooter, shooter->id);
    EXPECT_NE(b->shooter, noShooter);
    // Its centre counts as corner + 3: dx 97, ndy 3, not 0.
    EXPECT_FLOAT_EQ(b->heading, headingTo(97.0f, 3.0f));
    // Shooter and victim are level, yet the shot rises a little, because its own centre lies 3
    // below the victim's.
    EXPECT_LT(b->vy, 0.0f);
}
