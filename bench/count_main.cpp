// The bench's scenes for the handheld build, counted under qemu-arm by
// tools/arm-counter (scripts/bench-handheld.sh), from the run directory:
//   zqv_count_bench SCENE PASSES    SCENE is menu or a number of enemies
// Two passes unmeasured first (the fonts cache their glyphs), then PASSES
// passes, each a tick and its pass, counted into four parts: the game's own
// work, the backdrop (the ground, or the menu's), the sprites and the texts.
// The heap's work differs a little from pass to pass, the same in every run.
// A marker system call that the game never makes tells the counter which
// part runs: getppid(part), getppid(0) to stop, getppid(99) to print.
#include <SDL/SDL.h>
#include <SDL/SDL_ttf.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "assets/images.h"
#include "scene.h"

namespace {

enum Part : long { notCounted = 0, gamePart = 1, backdropPart = 2, spritesPart = 3, textPart = 4 };
const long printCounts = 99;

bool counting = false;
long current = notCounted;

void countAs(long part) {
    if (part == current) return;
    current = part;
    syscall(SYS_getppid, part);
}

}  // namespace

// The blits and the texts' rendering reach these first (linked with --wrap):
// they tell apart what the drawing spends on what. A text counts from its
// rendering on; its formatting falls to the part before.
extern "C" {

int __real_SDL_UpperBlit(SDL_Surface* src, SDL_Rect* srcRect, SDL_Surface* dst, SDL_Rect* dstRect);
SDL_Surface* __real_TTF_RenderText_Solid(TTF_Font* font, const char* text, SDL_Color colour);

int __wrap_SDL_UpperBlit(SDL_Surface* src, SDL_Rect* srcRect, SDL_Surface* dst, SDL_Rect* dstRect) {
    if (!counting || current == textPart) return __real_SDL_UpperBlit(src, srcRect, dst, dstRect);
    const bool backdrop = src && (src == groundImage || src == menuBackgroundImage);
    countAs(backdrop ? backdropPart : spritesPart);
    const int result = __real_SDL_UpperBlit(src, srcRect, dst, dstRect);
    // What the drawing code does next is drawing sprites.
    countAs(spritesPart);
    return result;
}

SDL_Surface* __wrap_TTF_RenderText_Solid(TTF_Font* font, const char* text, SDL_Color colour) {
    if (counting) countAs(textPart);
    return __real_TTF_RenderText_Solid(font, text, colour);
}
}

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: zqv_count_bench menu|ENEMIES PASSES\n");
        return 2;
    }
    const bool menu = std::strcmp(argv[1], "menu") == 0;
    const int enemies = std::atoi(argv[1]);
    const int passes = std::atoi(argv[2]);
    setUpGame();
    for (int i = -2; i < passes; ++i) {
        if (menu) {
            buildMenuScene();
        } else {
            buildScene(enemies);
        }
        counting = i >= 0;
        if (counting) countAs(gamePart);
        if (menu) {
            menuWholePass();
        } else {
            wholePass();
        }
        countAs(notCounted);
        counting = false;
    }
    syscall(SYS_getppid, printCounts);
    tearDownGame();
    return 0;
}
