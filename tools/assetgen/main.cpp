// Generates every picture, the music and the sound effects the game loads.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include "audio_assets.h"
#include "image_assets.h"

// Returns 2 for a wrong argument count, 1 when a step throws and 0 on success; files written
// before a failure stay.
int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s RUN_DIR ICON_DIR CONTACT_SHEET_PNG\n", argv[0]);
        return 2;
    }
    const std::string runDir = argv[1];
    try {
        // These folders must exist before the writers run, as writeImages creates only the icon
        // folders itself.
        for (const char* sub : {"images", "music", "sounds"})
            std::filesystem::create_directories(runDir + "/" + sub);
        writeImages(runDir, argv[2], argv[3]);
        writeAudio(runDir);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s: %s\n", argv[0], e.what());
        return 1;
    }
    return 0;
}
