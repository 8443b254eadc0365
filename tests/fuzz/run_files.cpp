// A target's inputs from files, without libFuzzer: for builds by other
// compilers, and for valgrind over libraries that cannot be instrumented.
// Each argument is a file, read as the game reads an asset (anything but a
// regular file of at most the kind's size is left unread, as the game
// leaves it unloaded); prints how many were run and how many the check
// accepted. No folders: the handheld's newlib cannot list one.
//   zqv_fuzz_<kind>_files [--refused] FILE...
// --refused: the kept crashes, each of which the check must now refuse;
// fails naming any it accepts, and loads none.
#include <cstdio>
#include <string>
#include <vector>

#include "asset_target.h"
#include "assets/asset_files.h"

namespace {

bool refusedOnly = false;
int accepted = 0;

int runFile(const std::string& path) {
    std::vector<unsigned char> bytes;
    if (!readAssetFile(path.c_str(), assetMaxBytes(), bytes)) return 0;
    if (!assetAccepted(bytes.data(), bytes.size())) return 0;
    ++accepted;
    if (!refusedOnly) {
        LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
        return 0;
    }
    std::fprintf(stderr, "run_files: the check accepts %s\n", path.c_str());
    return 1;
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
    int failed = 0;
    for (int i = first; i < argc; ++i) failed |= runFile(argv[i]);
    std::printf("run_files: %d inputs run, %d accepted by the check\n", argc - first, accepted);
    return failed;
}
