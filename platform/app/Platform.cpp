#include "platform/app/Platform.h"

#include <SDL.h>

#include "platform/audio/Audio.h"

namespace Platform {

void Start(bool headless) {
    if (headless) {
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    }
    SDL_Init(0);
    Audio::Open();
}

void Stop() {
    Audio::Close();
    SDL_Quit();
}

}  // namespace Platform
