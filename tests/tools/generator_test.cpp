#include <gtest/gtest.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include "mixer_capture.h"

namespace fs = std::filesystem;

namespace {

std::string contents(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

fs::path generateInto(const std::string& name) {
    fs::path dir = fs::temp_directory_path() / ("zqv-assets-" + std::to_string(::getpid()) + "-" + name);
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::string command = std::string("'") + ZQV_TEST_ASSETGEN + "' '" + dir.string() + "' '" +
                          (dir / "icons").string() + "' '" + (dir / "sheet.png").string() + "'";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    return dir;
}

// Two runs write the same bytes, and the build's run directory holds the same again.
TEST(Generator, WritesTheSameBytesEveryRun) {
    fs::path first = generateInto("a"), second = generateInto("b");
    int files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(first)) {
        if (!entry.is_regular_file()) continue;
        fs::path relative = fs::relative(entry.path(), first);
        ASSERT_TRUE(fs::exists(second / relative)) << relative;
        EXPECT_TRUE(contents(entry.path()) == contents(second / relative)) << relative << " differs";
        if (fs::exists(runPath(relative.string()))) {
            EXPECT_TRUE(contents(entry.path()) == contents(runPath(relative.string())))
                << relative << " is stale";
        }
        ++files;
    }
    EXPECT_EQ(files, 11 + 7 + 3 + 2);
    fs::remove_all(first);
    fs::remove_all(second);
}

}  // namespace
