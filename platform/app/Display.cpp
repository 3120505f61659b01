#include "platform/app/Display.h"

#include <SDL.h>

#include <cstdlib>

#include "platform/ads/MainAdsSimulation.h"
#include "platform/core/Log.h"
#include "platform/device/Device.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Scene.h"
#include "platform/ui/UiInput.h"

namespace {

constexpr const char* kNoDisplay = "No display: running offscreen.";

bool Named(const char* variable) {
    const char* value = std::getenv(variable);
    return value && *value;
}

/// Logical pixels (origin top left, y down) to screen units (origin at the centre, y upwards).
Vec2 ToUnits(float x, float y) {
    return {x - Renderer::kWidth / 2.0f, Renderer::kHeight / 2.0f - y};
}

}  // namespace

std::unique_ptr<Display> Display::OpenWindow(const std::string& title, bool fullScreen) {
    // With no display named, SDL's probing can only fail, and on the way the Wayland client
    // library prints its complaints about XDG_RUNTIME_DIR. SDL_VIDEODRIVER still picks a driver
    // that needs no name (kmsdrm on a console).
    if (!Named("DISPLAY") && !Named("WAYLAND_DISPLAY") && !SDL_GetHint(SDL_HINT_VIDEODRIVER)) {
        Log::Warning(kNoDisplay);
        return nullptr;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Warning(std::string("No display (") + SDL_GetError() + "): running offscreen.");
        return nullptr;
    }
    // SDL falls back on drivers that show nothing; that is no display either.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if (driver == "offscreen" || driver == "dummy" || driver == "evdev") {
        Log::Warning(kNoDisplay);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    std::unique_ptr<Display> display(new Display());
    display->m_window = SDL_CreateWindow(
        title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, Renderer::kWidth,
        Renderer::kHeight, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!display->m_window) {
        Log::Warning(std::string("Cannot open a window (") + SDL_GetError() +
                     "): running offscreen.");
        return nullptr;
    }
    display->m_sdl = SDL_CreateRenderer(display->m_window, -1,
                                        SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!display->m_sdl)
        display->m_sdl = SDL_CreateRenderer(display->m_window, -1, SDL_RENDERER_SOFTWARE);
    if (!display->m_sdl) {
        Log::Warning(std::string("Cannot draw into the window (") + SDL_GetError() +
                     "): running offscreen.");
        return nullptr;
    }
    display->m_renderer = std::make_unique<Renderer>(display->m_sdl);
    Device::AttachWindow(display->m_window);
    if (fullScreen) Device::SetFullScreen(true);
    return display;
}

std::unique_ptr<Display> Display::Offscreen() {
    std::unique_ptr<Display> display(new Display());
    display->m_surface = SDL_CreateRGBSurfaceWithFormat(0, Renderer::kWidth, Renderer::kHeight, 32,
                                                        SDL_PIXELFORMAT_ARGB8888);
    if (display->m_surface) display->m_sdl = SDL_CreateSoftwareRenderer(display->m_surface);
    if (!display->m_sdl) {
        Log::Error(std::string("cannot draw offscreen: ") + SDL_GetError());
        return nullptr;
    }
    display->m_renderer = std::make_unique<Renderer>(display->m_sdl);
    return display;
}

Display::~Display() {
    m_renderer.reset();
    if (m_sdl) SDL_DestroyRenderer(m_sdl);
    if (m_surface) SDL_FreeSurface(m_surface);
    if (m_window) {
        Device::AttachWindow(nullptr);
        SDL_DestroyWindow(m_window);
    }
}

void Display::Present() {
    if (!m_window) return;
    SDL_RenderPresent(m_sdl);
}

void Display::PumpEvents(Scene& scene, UiInput& input) {
    if (!m_window) return;
    auto goBackground = [&](bool background) {
        if (background == m_inBackground) return;
        m_inBackground = background;
        scene.SendApplicationPause(background);
        MainAdsSimulation::ChangeAppState(background ? MainAds::AppState::Background
                                                     : MainAds::AppState::Foreground);
    };
    // Through the letterbox the renderer drew the last frame with.
    auto windowPoint = [&](int windowX, int windowY) {
        float x = 0, y = 0;
        SDL_RenderWindowToLogical(m_sdl, windowX, windowY, &x, &y);
        return ToUnits(x, y);
    };
    // A finger comes already brought into the letterbox by SDL's renderer, from 0 to 1 across
    // the picture (and clamped to its edges); through the window's size it would be placed twice.
    auto fingerPoint = [&](const SDL_TouchFingerEvent& f) {
        return ToUnits(f.x * Renderer::kWidth, f.y * Renderer::kHeight);
    };
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                Device::Quit();
                break;
            case SDL_APP_DIDENTERBACKGROUND:
                goBackground(true);
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                goBackground(false);
                break;
            case SDL_WINDOWEVENT:
                // Minimise and restore, not focus: a dialog over the window is no background.
                if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) goBackground(true);
                if (e.window.event == SDL_WINDOWEVENT_RESTORED) goBackground(false);
                break;
            case SDL_KEYDOWN:
                if (e.key.repeat) break;
                if (e.key.keysym.sym == SDLK_F11) {
                    Device::SetFullScreen(!Device::IsFullScreen());
                } else {
                    input.KeyDown(SDL_GetKeyName(e.key.keysym.sym));
                }
                break;
            // Touches come as finger events; the mouse events SDL makes from them are dropped.
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                    input.PointerDown(windowPoint(e.button.x, e.button.y));
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                    input.PointerUp(windowPoint(e.button.x, e.button.y));
                break;
            case SDL_FINGERDOWN:
                input.PointerDown(fingerPoint(e.tfinger));
                break;
            case SDL_FINGERUP:
                input.PointerUp(fingerPoint(e.tfinger));
                break;
            default:
                break;
        }
    }
}
