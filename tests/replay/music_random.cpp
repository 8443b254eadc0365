// libmikmod 3.3.11 calls random() on the audio thread for every instrument
// note it starts (its random-panning step runs for XM modules too, with a
// variation of 0), and glibc's random() is the very state that the game's
// rand() draws from: with the music playing, a seeded game does not repeat.
// Replays give the module player a generator of its own here, so that the
// statistics depend on the script alone; ZQV_SHARED_RANDOM=1 leaves mikmod
// on glibc's, which is how the game runs.
#include <dlfcn.h>

#include <cstdlib>

namespace {

using RandomFunction = long (*)();

RandomFunction sharedRandom() {
    static RandomFunction glibc = reinterpret_cast<RandomFunction>(dlsym(RTLD_NEXT, "random"));
    return glibc;
}

bool shared() {
    static const bool on = [] {
        const char* v = std::getenv("ZQV_SHARED_RANDOM");
        return v && v[0] == '1';
    }();
    return on;
}

unsigned long musicState = 12345;  // only the audio thread draws from it

}  // namespace

extern "C" long random() {
    if (shared()) return sharedRandom()();
    musicState = musicState * 6364136223846793005ul + 1442695040888963407ul;
    return static_cast<long>((musicState >> 33) & 0x7FFFFFFF);
}
