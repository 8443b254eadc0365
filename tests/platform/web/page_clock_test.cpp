// The page's clock: page time less the time the page was hidden or out of
// focus, so that a return neither loses ticks nor brings a burst of them.
#include "platform/web/page_clock.h"

#include <gtest/gtest.h>

TEST(PageClock, StartsAtZeroAndFollowsPageTime) {
    PageClock clock;
    EXPECT_EQ(pageClockTicks(clock, 5000.25), 0u);
    EXPECT_EQ(pageClockTicks(clock, 5018.9), 18u);
    EXPECT_EQ(pageClockTicks(clock, 6000.25), 1000u);
}

TEST(PageClock, StandsStillWhileStoppedAndGoesOnFromWhereItStood) {
    PageClock clock;
    pageClockTicks(clock, 100);
    stopPageClock(clock, true, 150);
    EXPECT_EQ(pageClockTicks(clock, 150), 50u);
    EXPECT_EQ(pageClockTicks(clock, 60000), 50u);  // a minute hidden
    stopPageClock(clock, false, 60000);
    EXPECT_EQ(pageClockTicks(clock, 60000), 50u);
    EXPECT_EQ(pageClockTicks(clock, 60018), 68u);
}

TEST(PageClock, RepeatedStopsAndStartsCountOnce) {
    // Blur and visibilitychange both arrive when a tab is left.
    PageClock clock;
    pageClockTicks(clock, 0);
    stopPageClock(clock, true, 100);
    stopPageClock(clock, true, 300);  // must not move the stop to 300
    stopPageClock(clock, false, 500);
    stopPageClock(clock, false, 700);  // must not count 500..700 as stopped
    EXPECT_EQ(pageClockTicks(clock, 800), 400u);
}

TEST(PageClock, StoppedBeforeTheFirstReadingStartsAtZero) {
    PageClock clock;
    stopPageClock(clock, true, 1000);
    EXPECT_EQ(pageClockTicks(clock, 4000), 0u);
    stopPageClock(clock, false, 4000);
    EXPECT_EQ(pageClockTicks(clock, 4036), 36u);
}

TEST(PageClock, SaysWhetherItStandsStill) {
    PageClock clock;
    EXPECT_FALSE(pageClockStopped(clock));
    stopPageClock(clock, true, 10);
    EXPECT_TRUE(pageClockStopped(clock));
    stopPageClock(clock, false, 20);
    EXPECT_FALSE(pageClockStopped(clock));
}
