/*
 * Brings SDL and the sound up and down in order, with drivers that need no screen or speakers when
 * headless.
 */
#include "platform/app/Platform.h"

#include <SDL.h>

#include "platform/audio/Audio.h"

namespace {

void StartVideo(bool headless) {
    if (headless) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    // Starts no subsystem yet; the driver hint must be set before video starts.
    SDL_Init(0);
}

}  // namespace

namespace Platform {

void Start(bool headless) {
    if (headless) SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    StartVideo(headless);
    Audio::Open();
}

void StartSilent() {
    StartVideo(true);
}

void Stop() {
    Audio::Close();
    SDL_Quit();
}

bool HasThreads() {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    return false;
#else
    return true;
#endif
}

}  // namespace Platform
