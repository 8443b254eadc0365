// An image the check accepts, decoded from the checked bytes by SDL_image
// (as the game loads it) and by the project's own layer (as the handheld and
// web builds load it), each surface then converted and drawn on the screen.
#include <SDL/SDL.h>
#include <SDL/SDL_image.h>

#include <vector>

#include "asset_target.h"
#include "assets/image_checks.h"
#include "fuzz_screen.h"
#include "image_text/image_load.h"

namespace {

SDL_Surface* screen = nullptr;

// What the game does with an image: the backdrops are converted to the
// screen's format, the sprites blitted frame by frame from their sheet.
void useImage(SDL_Surface* image) {
    if (!image) return;
    if (SDL_Surface* converted = SDL_DisplayFormat(image)) SDL_FreeSurface(converted);
    SDL_Rect dest = {0, 0, 0, 0};
    SDL_BlitSurface(image, nullptr, screen, &dest);
    SDL_FreeSurface(image);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    screen = openFuzzScreen();
    return 0;
}

size_t assetMaxBytes() { return maxImageBytes; }

bool assetAccepted(const uint8_t* data, size_t size) {
    return size <= maxImageBytes && imagePasses(std::vector<unsigned char>(data, data + size));
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (!assetAccepted(data, size)) return 0;
    const std::vector<unsigned char> bytes(data, data + size);
    const int length = static_cast<int>(bytes.size());
    useImage(IMG_Load_RW(SDL_RWFromConstMem(bytes.data(), length), 1));
    useImage(loadImageRW(SDL_RWFromConstMem(bytes.data(), length), true));
    return 0;
}
