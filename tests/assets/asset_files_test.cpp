// An asset file is read whole only when it is a regular file within the
// limit; nothing else in its place blocks the game or feeds it.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cstdio>
#include <string>

#include "assets/asset_files.h"

namespace {

class AssetFilesTest : public ::testing::Test {
protected:
    std::string dir;
    void SetUp() override {
        char name[] = "/tmp/zqv_asset_files_XXXXXX";
        ASSERT_NE(mkdtemp(name), nullptr);
        dir = name;
    }
    void TearDown() override { ASSERT_EQ(std::system(("rm -rf " + dir).c_str()), 0); }
    std::string write(const char* name, const std::string& contents) {
        const std::string path = dir + "/" + name;
        FILE* f = std::fopen(path.c_str(), "wb");
        std::fwrite(contents.data(), 1, contents.size(), f);
        std::fclose(f);
        return path;
    }
};

TEST_F(AssetFilesTest, ReadsARegularFileWholeUpToTheLimit) {
    std::vector<unsigned char> bytes;
    const std::string path = write("ten", "0123456789");
    ASSERT_TRUE(readAssetFile(path.c_str(), 10, bytes));
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "0123456789");
    EXPECT_FALSE(readAssetFile(path.c_str(), 9, bytes));
    EXPECT_TRUE(bytes.empty());
    ASSERT_TRUE(readAssetFile(write("empty", "").c_str(), 10, bytes));
    EXPECT_TRUE(bytes.empty());
}

TEST_F(AssetFilesTest, RefusesAnythingButARegularFileWithoutBlocking) {
    const std::string fifo = dir + "/fifo", loop = dir + "/loop", dangling = dir + "/dangling";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    ASSERT_EQ(symlink("loop", loop.c_str()), 0);
    ASSERT_EQ(symlink("gone", dangling.c_str()), 0);
    const std::string sparse = write("sparse", "");
    ASSERT_EQ(truncate(sparse.c_str(), 1LL << 32), 0);
    // A FIFO with no writer would block a plain open for ever.
    for (const std::string& path :
         {fifo, dir, loop, dangling, sparse, std::string("/dev/zero"), std::string("/dev/null"),
          std::string("/dev/urandom"), dir + "/missing"}) {
        std::vector<unsigned char> bytes{1};
        EXPECT_FALSE(readAssetFile(path.c_str(), 16u << 20, bytes)) << path;
        EXPECT_TRUE(bytes.empty()) << path;
    }
}

}  // namespace
