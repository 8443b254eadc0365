// A target's inputs from files, without libFuzzer: for builds by other
// compilers, and for valgrind over libraries that cannot be instrumented.
// Each argument is a file or a folder of them; prints how many were run.
//   zqv_fuzz_<kind>_files [--refused] PATH...
// --refused: the kept crashes, each of which the check must now refuse;
// fails naming any it accepts, and loads none.
#include <dirent.h>
#include <sys/stat.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "asset_target.h"

namespace {

bool refusedOnly = false;

int runFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "run_files: cannot read %s\n", path.c_str());
        return 1;
    }
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)),
                                           std::istreambuf_iterator<char>());
    if (!refusedOnly) {
        LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
        return 0;
    }
    if (!assetAccepted(bytes.data(), bytes.size())) return 0;
    std::fprintf(stderr, "run_files: the check accepts %s\n", path.c_str());
    return 1;
}

int runPath(const std::string& path, int& count) {
    struct stat st;
    if (stat(path.c_str(), &st) != 0) {
        std::fprintf(stderr, "run_files: no %s\n", path.c_str());
        return 1;
    }
    if (!S_ISDIR(st.st_mode)) {
        ++count;
        return runFile(path);
    }
    DIR* dir = opendir(path.c_str());
    if (!dir) return 1;
    std::vector<std::string> names;
    while (const dirent* entry = readdir(dir)) {
        if (entry->d_name[0] != '.') names.emplace_back(entry->d_name);
    }
    closedir(dir);
    int failed = 0;
    for (const std::string& name : names) failed |= runPath(path + "/" + name, count);
    return failed;
}

}  // namespace

int main(int argc, char** argv) {
    int first = 1;
    if (argc > 1 && std::string(argv[1]) == "--refused") {
        refusedOnly = true;
        first = 2;
    } else {
        LLVMFuzzerInitialize(&argc, &argv);
    }
    int failed = 0, count = 0;
    for (int i = first; i < argc; ++i) failed |= runPath(argv[i], count);
    std::printf("run_files: %d inputs run\n", count);
    return failed;
}
