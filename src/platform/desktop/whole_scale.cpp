#include "platform/desktop/whole_scale.h"

#include <dlfcn.h>

namespace {

using GetWindow = void* (*)();
using GetRenderer = void* (*)(void* window);
using SetIntegerScale = int (*)(void* renderer, int enable);

struct Sdl2Calls {
    GetWindow getWindow = nullptr;
    GetRenderer getRenderer = nullptr;
    SetIntegerScale setIntegerScale = nullptr;
};

// sdl12-compat exports its SDL2 window; SDL2 itself is already loaded by it.
Sdl2Calls findSdl2Calls() {
    Sdl2Calls calls;
    calls.getWindow = reinterpret_cast<GetWindow>(dlsym(RTLD_DEFAULT, "SDL12COMPAT_GetWindow"));
    if (!calls.getWindow) return calls;
    void* sdl2 = dlopen("libSDL2-2.0.so.0", RTLD_NOW | RTLD_NOLOAD);
    if (!sdl2) return Sdl2Calls();
    calls.getRenderer = reinterpret_cast<GetRenderer>(dlsym(sdl2, "SDL_GetRenderer"));
    calls.setIntegerScale = reinterpret_cast<SetIntegerScale>(dlsym(sdl2, "SDL_RenderSetIntegerScale"));
    if (!calls.getRenderer || !calls.setIntegerScale) return Sdl2Calls();
    return calls;
}

}  // namespace

void keepScaleWhole() {
    static const Sdl2Calls calls = findSdl2Calls();
    static void* scaledRenderer = nullptr;
    if (!calls.setIntegerScale) return;
    void* window = calls.getWindow();
    void* renderer = window ? calls.getRenderer(window) : nullptr;
    if (!renderer || renderer == scaledRenderer) return;
    calls.setIntegerScale(renderer, 1);
    scaledRenderer = renderer;
}
