// The asset table against the memory budget it must fit: each row read to
// its kind's limit, and as many images and effects as the budget counts.
#include <gtest/gtest.h>

#include <string>

#include "assets/asset_budget.h"
#include "assets/asset_table.h"

namespace {

size_t rowsOf(AssetKind kind) {
    size_t n = 0;
    for (size_t i = 0; i < assetCount; ++i) n += assetTable[i].kind == kind;
    return n;
}

}  // namespace

TEST(AssetTableTest, TheBudgetCountsEveryRowAtItsKindsLimit) {
    EXPECT_EQ(rowsOf(imageAsset), imageCount);
    EXPECT_EQ(rowsOf(soundAsset), soundCount);
    EXPECT_EQ(rowsOf(fontAsset), 1u);
    EXPECT_EQ(rowsOf(musicAsset), 1u);
    const size_t limit[] = {maxImageBytes, maxFontBytes, maxMusicBytes, maxWavBytes};
    for (size_t i = 0; i < assetCount; ++i) {
        EXPECT_EQ(assetTable[i].maxBytes, limit[assetTable[i].kind]) << assetTable[i].path;
    }
}
