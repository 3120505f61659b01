#pragma once

#include <memory>
#include <string>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Window;
class Renderer;
class Scene;
class UiInput;

/// Where frames go: a resizable, high-DPI aware window, or an offscreen 640 × 960 picture drawn
/// by SDL's software renderer (headless runs, tests, benchmarks: no display needed).
class Display {
public:
    /// A window of 640 × 960, or the whole screen when `fullScreen` asks for it. Null, with one
    /// warning line, when no window can be opened: no display is named (DISPLAY,
    /// WAYLAND_DISPLAY or SDL_VIDEODRIVER), or SDL finds none that shows anything.
    static std::unique_ptr<Display> OpenWindow(const std::string& title, bool fullScreen);
    static std::unique_ptr<Display> Offscreen();

    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;
    ~Display();

    Renderer& GetRenderer() { return *m_renderer; }
    void Present();
    /// Handles the pending window events: presses go to `input`; minimise and restore of the
    /// window and the system's background/foreground events go to the scene's components and
    /// to the main ad network's app-state notifier; F11 switches full screen; closing the window
    /// asks the app to quit.
    void PumpEvents(Scene& scene, UiInput& input);

private:
    Display() = default;

    SDL_Window* m_window = nullptr;
    SDL_Surface* m_surface = nullptr;  // offscreen target
    SDL_Renderer* m_sdl = nullptr;
    std::unique_ptr<Renderer> m_renderer;
    bool m_inBackground = false;
};
