#include <gtest/gtest.h>

#include <SDL/SDL_ttf.h>

#include <vector>

#include "shell/menu.h"
#include "shell/play_draw.h"
#include "shell/text.h"
#include "support/scripted_io.h"
#include "support/world_fixture.h"
#include "world/camera.h"
#include "world/enemy.h"
#include "world/enemy_bullet.h"
#include "world/explosion.h"
#include "world/game_state.h"
#include "world/player.h"
#include "world/player_bullet.h"
#include "world/target.h"

namespace {

const Uint16 yellow = 0xFFE0;  // hudTextColour in RGB565

// The pattern ground (support/world_fixture.h) keeps every pixel's top bit
// clear, so no ground pixel is yellow or one of the sprite colours below,
// which all have it set.

// A strip of frames of w x h; frame `shown` in colour, the others grey.
SDL_Surface* strip(int frames, int w, int h, int shown, Uint32 colour) {
    SDL_Surface* s = solidSurface(frames * w, h, 0x808080);
    SDL_Rect r = {static_cast<Sint16>(shown * w), 0, static_cast<Uint16>(w), static_cast<Uint16>(h)};
    SDL_FillRect(s, &r, SDL_MapRGB(s->format, colour >> 16, (colour >> 8) & 0xFF, colour & 0xFF));
    return s;
}

Uint16 rgb565(Uint32 c) {
    return static_cast<Uint16>((((c >> 16) & 0xF8) << 8) | (((c >> 8) & 0xFC) << 3) | ((c & 0xFF) >> 3));
}

const Uint32 enemyColour = 0xFF0000;
const Uint32 frozenColour = 0xFF00FF;
const Uint32 playerBulletColour = 0x80FF00;
const Uint32 enemyBulletColour = 0x8000FF;
const Uint32 explosionColour = 0xFF8000;
const Uint32 playerColour = 0xFF8080;
const Uint32 hitColour = 0x80FFFF;
const Uint32 targetColour = 0xFFFFFF;

class PlayDrawTest : public WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        ground = patternGround();
        camera->ground = ground;
        camera->centreView();
        ASSERT_EQ(TTF_Init(), 0);
        smallFont = TTF_OpenFont("font/font.ttf", 14);
        largeFont = TTF_OpenFont("font/font.ttf", 24);
        ASSERT_NE(smallFont, nullptr) << "run from the run directory";
        ASSERT_NE(largeFont, nullptr);
    }
    void TearDown() override {
        TTF_CloseFont(smallFont);
        TTF_CloseFont(largeFont);
        smallFont = largeFont = nullptr;
        player->image = player->hitImage = nullptr;
        target->image = nullptr;
        WorldFixture::TearDown();
        for (SDL_Surface* s : owned) SDL_FreeSurface(s);
    }

    SDL_Surface* keep(SDL_Surface* s) {
        owned.push_back(s);
        return s;
    }

    Uint16 at(int x, int y) { return pixelAt(screen, x, y); }

    // The text shows at (x, y) in the HUD's yellow, and nothing yellow
    // continues to the right of it.
    bool textAt(TTF_Font* font, const char* text, int x, int y) {
        int w = 0, h = 0;
        if (TTF_SizeText(font, text, &w, &h) != 0) return false;
        for (int j = 0; j < 12; ++j) {
            for (int i = w; i < w + 12 && x + i < 320; ++i) {
                if (at(x + i, y + j) == yellow) return false;
            }
        }
        return textShownAt(screen, font, text, x, y, hudTextColour);
    }

    std::vector<SDL_Surface*> owned;
};

}  // namespace

TEST_F(PlayDrawTest, GroundComesFromTheTruncatedView) {
    struct Case {
        float viewX, viewY;
        int groundX, groundY;
    };
    const Case cases[] = {
        {160.0f, 120.0f, 160, 120},
        {100.7f, 50.2f, 100, 50},
        {-0.9f, 0.5f, 0, 0},  // toward zero, not down to -1
        {320.0f, 240.0f, 320, 240},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.viewX << ", " << c.viewY);
        SDL_FillRect(screen, nullptr, 0);
        camera->viewX = c.viewX;
        camera->viewY = c.viewY;
        drawPlayField();
        EXPECT_EQ(at(0, 239), groundValue(c.groundX, c.groundY + 239));
        EXPECT_EQ(at(319, 239), groundValue(c.groundX + 319, c.groundY + 239));
        EXPECT_EQ(at(200, 150), groundValue(c.groundX + 200, c.groundY + 150));
    }
}

// A view past the world's edge: every screen pixel over the ground shows it
// as before, every other one is black, whatever the last frame left there.
TEST_F(PlayDrawTest, WhatLiesOutsideTheGroundIsBlack) {
    struct Case {
        float viewX, viewY;
        int groundX, groundY;  // the view, truncated
    };
    const Case cases[] = {
        {-1.10f, 0.0f, -1, 0},  // up-left from the start, tick 162
        {0.0f, -1.5f, 0, -1},       {321.0f, 240.0f, 321, 240},
        {320.0f, 241.9f, 320, 241}, {-3.0f, -2.0f, -3, -2},
        {325.2f, 245.9f, 325, 245}, {-400.0f, 600.0f, -400, 600},  // nothing of the ground
        {-0.9f, 0.5f, 0, 0},        {320.0f, 240.0f, 320, 240},    // all ground
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.viewX << ", " << c.viewY);
        SDL_FillRect(screen, nullptr, 0xFFFF);
        camera->viewX = c.viewX;
        camera->viewY = c.viewY;
        drawPlayField();
        int wrong = 0;
        for (int y = 0; y < 240; ++y) {
            for (int x = 0; x < 320; ++x) {
                if (at(x, y) == yellow) continue;  // the HUD's text
                const int gx = c.groundX + x, gy = c.groundY + y;
                const bool onGround = gx >= 0 && gx < 640 && gy >= 0 && gy < 480;
                if (at(x, y) != (onGround ? groundValue(gx, gy) : 0)) ++wrong;
            }
        }
        EXPECT_EQ(0, wrong);
    }
}

TEST_F(PlayDrawTest, LayersInOrderEachOverTheEarlier) {
    // A staircase: layer i starts 4 pixels right and below layer i - 1, so
    // the pixel just inside its corner shows it only if it came later than
    // every layer below.
    const float vx = camera->viewX, vy = camera->viewY;
    auto place = [&](Sprite& s, int layer) {
        s.x = vx + 100.0f + 4.0f * layer;
        s.y = vy + 100.0f + 4.0f * layer;
    };
    Enemy* e = new Enemy;
    e->image = keep(strip(1, 24, 24, 0, enemyColour));
    place(*e, 0);
    PlayerBullet* pb = new PlayerBullet(*player, *target, killerKind);
    pb->image = keep(solidSurface(20, 20, playerBulletColour));
    place(*pb, 1);
    EnemyBullet* eb = new EnemyBullet(*e, *player);
    eb->image = keep(solidSurface(20, 20, enemyBulletColour));
    place(*eb, 2);
    Explosion* x = new Explosion(0.0f, 0.0f);
    x->image = keep(strip(1, 32, 32, 0, explosionColour));
    place(*x, 3);
    player->image = keep(strip(1, 24, 24, 0, playerColour));
    place(*player, 4);
    target->image = keep(solidSurface(20, 20, targetColour));
    place(*target, 5);

    drawPlayField();
    const Uint32 colours[] = {enemyColour,     playerBulletColour, enemyBulletColour,
                              explosionColour, playerColour,       targetColour};
    for (int layer = 0; layer < 6; ++layer) {
        const int corner = 101 + 4 * layer;
        EXPECT_EQ(at(corner, corner), rgb565(colours[layer])) << "layer " << layer;
    }
    EXPECT_EQ(at(99, 99), groundValue(160 + 99, 120 + 99));
}

TEST_F(PlayDrawTest, LaterObjectsOfAListCoverEarlierOnes) {
    PlayerBullet* first = new PlayerBullet(*player, *target, killerKind);
    PlayerBullet* second = new PlayerBullet(*player, *target, killerKind);
    first->image = keep(solidSurface(4, 4, 0xFF0000));
    second->image = keep(solidSurface(4, 4, 0x8000FF));
    first->x = second->x = 160.0f + 50.0f;
    first->y = 120.0f + 50.0f;
    second->y = 120.0f + 52.0f;
    drawPlayField();
    EXPECT_EQ(at(50, 50), rgb565(0xFF0000));
    EXPECT_EQ(at(50, 52), rgb565(0x8000FF));
    EXPECT_EQ(at(50, 55), rgb565(0x8000FF));
}

TEST_F(PlayDrawTest, AnimatedKindsShowTheirFrameAndTheRightStrip) {
    Enemy* roaming = new Enemy;
    Enemy* frozen = new Enemy;
    for (Enemy* e : {roaming, frozen}) {
        e->image = keep(strip(3, 24, 24, 2, enemyColour));
        e->frozenImage = keep(strip(3, 24, 24, 2, frozenColour));
        e->frameRect = {48, 0, 24, 24};
    }
    frozen->frozen = true;
    roaming->x = 160.0f + 10.0f;
    roaming->y = 120.0f + 60.0f;
    frozen->x = 160.0f + 40.0f;
    frozen->y = 120.0f + 60.0f;
    player->image = keep(strip(18, 24, 24, 5, playerColour));
    player->hitImage = keep(strip(18, 24, 24, 5, hitColour));
    player->frameRect = {120, 0, 24, 24};
    player->x = 160.0f + 100.0f;
    player->y = 120.0f + 60.0f;
    Explosion* x = new Explosion(160.0f + 200.0f + 16.0f, 120.0f + 60.0f + 16.0f);
    x->image = keep(strip(15, 32, 32, 4, explosionColour));
    x->frameRect = {128, 0, 32, 32};

    drawPlayField();
    EXPECT_EQ(at(10, 60), rgb565(enemyColour));
    EXPECT_EQ(at(33, 83), rgb565(enemyColour));
    EXPECT_EQ(at(34, 60), groundValue(160 + 34, 120 + 60));  // one frame wide
    EXPECT_EQ(at(40, 60), rgb565(frozenColour));
    EXPECT_EQ(at(100, 60), rgb565(playerColour));
    EXPECT_EQ(at(123, 83), rgb565(playerColour));
    EXPECT_EQ(at(200, 60), rgb565(explosionColour));
    EXPECT_EQ(at(231, 91), rgb565(explosionColour));

    player->hit = true;
    drawPlayField();
    EXPECT_EQ(at(100, 60), rgb565(hitColour));
}

TEST_F(PlayDrawTest, BulletsAndTargetAreDrawnWhole) {
    PlayerBullet* pb = new PlayerBullet(*player, *target, freezerKind);
    pb->image = keep(solidSurface(6, 6, playerBulletColour));
    pb->x = 160.0f + 10.0f;
    pb->y = 120.0f + 150.0f;
    EnemyBullet* eb = new EnemyBullet(*new Enemy, *player);
    eb->image = keep(solidSurface(6, 6, enemyBulletColour));
    eb->x = 160.0f + 30.0f;
    eb->y = 120.0f + 150.0f;
    target->image = keep(solidSurface(20, 18, targetColour));
    target->x = 160.0f + 50.0f;
    target->y = 120.0f + 150.0f;
    drawPlayField();
    EXPECT_EQ(at(15, 155), rgb565(playerBulletColour));
    EXPECT_EQ(at(35, 155), rgb565(enemyBulletColour));
    EXPECT_EQ(at(69, 167), rgb565(targetColour));
    EXPECT_EQ(at(70, 150), groundValue(160 + 70, 120 + 150));
}

TEST_F(PlayDrawTest, FinishedExplosionsAreRemovedAndNotDrawn) {
    Explosion* done = new Explosion(160.0f + 50.0f, 120.0f + 150.0f);
    Explosion* playing = new Explosion(160.0f + 150.0f, 120.0f + 150.0f);
    Explosion* doneToo = new Explosion(160.0f + 250.0f, 120.0f + 150.0f);
    for (Explosion* x : {done, playing, doneToo}) x->image = keep(strip(16, 32, 32, 15, explosionColour));
    done->finished = doneToo->finished = true;
    done->frameRect = doneToo->frameRect = {480, 0, 32, 32};
    playing->frameRect = {480, 0, 32, 32};
    drawPlayField();
    EXPECT_EQ(explosions.head, playing);
    EXPECT_EQ(playing->next, nullptr);
    EXPECT_EQ(explosions.count, 1);
    EXPECT_EQ(at(50, 150), groundValue(160 + 50, 120 + 150));
    EXPECT_EQ(at(250, 150), groundValue(160 + 250, 120 + 150));
    EXPECT_EQ(at(150, 150), rgb565(explosionColour));
}

TEST_F(PlayDrawTest, WorldPositionsTruncateTowardZero) {
    struct Case {
        float viewX, worldX;
        int firstColumn;  // of a 4-pixel bullet
    };
    const Case cases[] = {{0.5f, 100.7f, 100}, {0.9f, 0.2f, 0}, {0.0f, -1.5f, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.worldX);
        playerBullets.clear();
        camera->viewX = c.viewX;
        camera->viewY = 0.0f;
        PlayerBullet* b = new PlayerBullet(*player, *target, killerKind);
        b->image = keep(solidSurface(4, 4, playerBulletColour));
        b->x = c.worldX;
        b->y = 200.0f;
        drawPlayField();
        const int last = c.firstColumn + 3;
        EXPECT_EQ(at(last, 200), rgb565(playerBulletColour));
        EXPECT_NE(at(last + 1, 200), rgb565(playerBulletColour));
        if (c.firstColumn > 0) {
            EXPECT_NE(at(c.firstColumn - 1, 200), rgb565(playerBulletColour));
        }
    }
}

// Screen positions are 16 bits: an object 65,536 pixels away from the view
// is left undrawn rather than wrapped round onto the screen, whatever its kind.
TEST_F(PlayDrawTest, ObjectsWhosePositionDoesNotFitAreNotDrawn) {
    Enemy* e = new Enemy;
    e->image = keep(strip(1, 24, 24, 0, enemyColour));
    PlayerBullet* pb = new PlayerBullet(*player, *target, killerKind);
    pb->image = keep(solidSurface(8, 8, playerBulletColour));
    EnemyBullet* eb = new EnemyBullet(*e, *player);
    eb->image = keep(solidSurface(8, 8, enemyBulletColour));
    Explosion* x = new Explosion(0.0f, 0.0f);
    x->image = keep(strip(1, 32, 32, 0, explosionColour));
    player->image = keep(strip(1, 24, 24, 0, playerColour));
    target->image = keep(solidSurface(8, 8, targetColour));
    Sprite* sprites[] = {e, pb, eb, x, player, target};
    const Uint32 colours[] = {enemyColour,     playerBulletColour, enemyBulletColour,
                              explosionColour, playerColour,       targetColour};

    const struct {
        float dx, dy;
        bool drawn;
    } cases[] = {
        {0, 0, true},      {65536, 0, false},  {-65536, 0, false},
        {0, 65536, false}, {0, -65536, false}, {131072, 131072, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "moved by " << c.dx << ", " << c.dy);
        for (int i = 0; i < 6; ++i) {
            sprites[i]->x = 160.0f + 20.0f + 48.0f * i + c.dx;
            sprites[i]->y = 120.0f + 100.0f + c.dy;
        }
        drawPlayField();
        for (int i = 0; i < 6; ++i) {
            const int sx = 20 + 48 * i + 2, sy = 102;
            EXPECT_EQ(at(sx, sy), c.drawn ? rgb565(colours[i]) : groundValue(160 + sx, 120 + sy))
                << "kind " << i;
        }
    }
}

TEST_F(PlayDrawTest, HudShowsScoreAndShield) {
    player->score = 0;
    player->shield = 20;
    drawPlayField();
    EXPECT_TRUE(textAt(smallFont, "Score: 0", 5, 5));
    EXPECT_TRUE(textAt(smallFont, "Player Shield: 20", 5, 18));
    EXPECT_FALSE(textAt(largeFont, "GAME OVER", 95, 100));

    player->score = 135;
    player->shield = 7;
    drawPlayField();
    EXPECT_TRUE(textAt(smallFont, "Score: 135", 5, 5));
    EXPECT_TRUE(textAt(smallFont, "Player Shield: 7", 5, 18));
}

TEST_F(PlayDrawTest, DeadPlayerIsNotDrawnAndGameOverIs) {
    player->image = keep(strip(1, 24, 24, 0, playerColour));
    player->hitImage = keep(strip(1, 24, 24, 0, hitColour));
    target->image = keep(solidSurface(16, 16, targetColour));
    target->update(*player);
    player->dead = true;
    player->hit = true;
    player->shield = 0;
    player->score = 40;
    drawPlayField();
    EXPECT_EQ(at(150, 110), groundValue(160 + 150, 120 + 110));  // no player at (148, 108)
    EXPECT_EQ(at(225, 115), rgb565(targetColour));               // the target at (222, 112)
    EXPECT_TRUE(textAt(smallFont, "Score: 40", 5, 5));
    EXPECT_TRUE(textAt(smallFont, "Player Shield: 0", 5, 18));
    EXPECT_TRUE(textAt(largeFont, "GAME OVER", 95, 100));
}

// Without the ground or the menu's backdrop nothing would cover the last
// frame: the screen is black under whatever is still drawn.
TEST_F(PlayDrawTest, WithoutTheirImagesPlayAndMenuDrawOnBlack) {
    const Uint16 stale = 0x1234;
    const Uint16 menuText = rgb565(0xDCD28C);  // menuTextColour
    target->image = keep(solidSurface(16, 16, targetColour));
    target->update(*player);
    camera->ground = nullptr;
    SDL_FillRect(screen, nullptr, stale);
    drawPlayField();
    int wrong = 0;
    for (int y = 0; y < 240; ++y) {
        for (int x = 0; x < 320; ++x) {
            const bool onTarget = x >= 222 && x < 238 && y >= 112 && y < 128;
            const Uint16 p = at(x, y);
            if (onTarget ? p != rgb565(targetColour) : (p != 0 && p != yellow)) ++wrong;
        }
    }
    EXPECT_EQ(0, wrong) << "play";
    EXPECT_TRUE(textAt(smallFont, "Player Shield: 20", 5, 18));

    ScriptedIo io;
    io.install();
    gameState->background = nullptr;
    SDL_FillRect(screen, nullptr, stale);
    menuPass();
    ScriptedIo::uninstall();
    wrong = 0;
    int textPixels = 0;
    for (int y = 0; y < 240; ++y) {
        for (int x = 0; x < 320; ++x) {
            const Uint16 p = at(x, y);
            if (p == menuText) ++textPixels;
            if (p != 0 && p != menuText) ++wrong;
        }
    }
    EXPECT_EQ(0, wrong) << "menu";
    EXPECT_GT(textPixels, 0);
}
