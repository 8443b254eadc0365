/*
 * Checks when a frame counts as changed and what makes the next one show. The first test calls
 * frameChanged with its own ShownFrame, so each call depends on what the previous one recorded.
 * The second sends events through SDL's queue and watches the stale flag of the global shownFrame.
 */
#include <SDL/SDL.h>
#include <gtest/gtest.h>

#include "platform/common/frames.h"
#include "platform/platform.h"
#include "support/world_fixture.h"

namespace {

void setPixel(SDL_Surface* s, int x, int y, Uint16 value) {
    // The pitch counts bytes, so the row is found on a byte pointer before the cast to 16-bit
    // pixels; the surface must be 16 bits deep.
    Uint8* row = static_cast<Uint8*>(s->pixels) + y * s->pitch;
    reinterpret_cast<Uint16*>(row)[x] = value;
}

}  // namespace

TEST(ShownFrames, OnlyAChangedFrameIsShown) {
    SDL_Surface* screen = solidSurface(320, 240, 0x102030);
    ShownFrame shown;
    EXPECT_TRUE(frameChanged(shown, screen)) << "nothing shown yet";
    EXPECT_FALSE(frameChanged(shown, screen));
    setPixel(screen, 319, 239, 0xFFFF);
    EXPECT_TRUE(frameChanged(shown, screen)) << "the last pixel";
    EXPECT_FALSE(frameChanged(shown, screen));
    shown.stale = true;
    EXPECT_TRUE(frameChanged(shown, screen)) << "the window lost the picture";
    EXPECT_FALSE(frameChanged(shown, screen));
    // A page flip between two hardware buffers must never be skipped.
    screen->flags |= SDL_DOUBLEBUF;
    EXPECT_TRUE(frameChanged(shown, screen));
    EXPECT_TRUE(frameChanged(shown, screen));
    screen->flags &= ~SDL_DOUBLEBUF;
    SDL_FreeSurface(screen);
}

// What the window system says about the picture goes no further than the
// platform, but makes the next frame show.
TEST(ShownFrames, WindowEventsAndTheToggleMakeTheNextFrameShow) {
    ASSERT_EQ(0, SDL_Init(SDL_INIT_VIDEO));
    ASSERT_NE(nullptr, SDL_SetVideoMode(320, 240, 16, SDL_SWSURFACE));
    SDL_Event expose{};
    expose.type = SDL_VIDEOEXPOSE;
    SDL_Event toggle{};
    toggle.key.type = SDL_KEYDOWN;
    toggle.key.keysym.sym = SDLK_F11;
    SDL_Event toggleUp = toggle;
    toggleUp.key.type = SDL_KEYUP;
    for (SDL_Event e : {expose, toggle, toggleUp}) {
        // Cleared for each event, or the mark left by the expose would satisfy the check for F11.
        shownFrame.stale = false;
        ASSERT_EQ(0, SDL_PushEvent(&e));
        SDL_Event out;
        EXPECT_EQ(0, pollPlatformEvent(&out));
        // The key release must be swallowed too, but nothing is required of the flag for it.
        if (e.type != SDL_KEYUP) {
            EXPECT_TRUE(shownFrame.stale) << "event type " << int(e.type);
        }
    }
    SDL_Quit();
}
