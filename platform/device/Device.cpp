#include "platform/device/Device.h"

#include <SDL.h>
#include <signal.h>

#include <atomic>
#include <cctype>
#include <string>

#include "platform/core/Log.h"

namespace {

std::optional<SystemLanguage> g_languageOverride;
SDL_Window* g_window = nullptr;
int g_width = 640, g_height = 960;
bool g_fullScreen = false;
int g_windowedWidth = 0, g_windowedHeight = 0;  // the window's size before full screen
bool g_sleepDisabled = false;
std::string g_lastURL;
// Written by a signal handler too.
std::atomic<bool> g_quit = false;
static_assert(std::atomic<bool>::is_always_lock_free);

void OnTerminationSignal(int) {
    g_quit = true;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    return true;
}

}  // namespace

namespace Device {

SystemLanguage Language() {
    if (g_languageOverride) return *g_languageOverride;
    SDL_Locale* locales = SDL_GetPreferredLocales();
    SystemLanguage language = SystemLanguage::Unknown;
    if (locales && locales[0].language) {
        std::string name = locales[0].language;
        if (locales[0].country) name += std::string("_") + locales[0].country;
        language = LanguageOfLocale(name);
    }
    SDL_free(locales);
    return language;
}

void OverrideLanguage(std::optional<SystemLanguage> language) {
    g_languageOverride = language;
}

void AttachWindow(SDL_Window* window) {
    g_window = window;
}

void SetResolution(int width, int height, bool /*fullScreen*/) {
    g_width = width;
    g_height = height;
#ifndef __EMSCRIPTEN__
    // In the browser the page sizes the canvas to the viewport; the game letterboxes into it.
    if (g_window && !g_fullScreen) SDL_SetWindowSize(g_window, width, height);
#endif
}

void SetFullScreen(bool fullScreen) {
    if (g_window && fullScreen && !g_fullScreen)
        SDL_GetWindowSize(g_window, &g_windowedWidth, &g_windowedHeight);
    const bool leaving = g_fullScreen && !fullScreen;
    g_fullScreen = fullScreen;
    if (!g_window) return;
    if (SDL_SetWindowFullscreen(g_window, fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0)) {
        Log::Warning(std::string("cannot switch full screen: ") + SDL_GetError());
        return;
    }
    // Without this the window may come back with the size SDL last heard of, the screen's:
    // a window manager that sends no new size (or none at all) leaves it drawing at full-screen
    // scale into a window of its old size.
    if (leaving && g_windowedWidth > 0)
        SDL_SetWindowSize(g_window, g_windowedWidth, g_windowedHeight);
}

bool IsFullScreen() {
    return g_fullScreen;
}

int ScreenWidth() {
    SDL_DisplayMode mode;
    if (g_window && SDL_GetCurrentDisplayMode(SDL_GetWindowDisplayIndex(g_window), &mode) == 0)
        return mode.w;
    return g_width;
}

int ScreenHeight() {
    SDL_DisplayMode mode;
    if (g_window && SDL_GetCurrentDisplayMode(SDL_GetWindowDisplayIndex(g_window), &mode) == 0)
        return mode.h;
    return g_height;
}

void SetSleepTimeout(int timeout) {
    g_sleepDisabled = timeout == kNeverSleep;
    if (g_sleepDisabled) {
        SDL_DisableScreenSaver();
    } else {
        SDL_EnableScreenSaver();
    }
}

bool SleepDisabled() {
    return g_sleepDisabled;
}

bool IsWebAddress(std::string_view url) {
    const size_t schemeLength = StartsWithNoCase(url, "https://")  ? 8
                                : StartsWithNoCase(url, "http://") ? 7
                                                                   : 0;
    if (schemeLength == 0 || url.size() == schemeLength) return false;
    for (char c : url)
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7F) return false;
    return url[schemeLength] != '/';
}

bool OpenURL(std::string_view url) {
    if (!IsWebAddress(url)) {
        Log::Error("refused to open '" + std::string(url) + "': only http and https addresses");
        return false;
    }
    if (g_window && SDL_OpenURL(std::string(url).c_str()) != 0) {
        Log::Error("cannot open '" + std::string(url) + "': " + SDL_GetError());
        return false;
    }
    g_lastURL = url;
    return true;
}

const std::string& LastOpenedURL() {
    return g_lastURL;
}

void Quit() {
    g_quit = true;
}

bool QuitRequested() {
    return g_quit;
}

void QuitOnTerminationSignals() {
    // SDL would turn these into its own quit event only while a window pumps events.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    struct sigaction action = {};
    action.sa_handler = OnTerminationSignal;
    action.sa_flags = SA_RESETHAND;
    sigemptyset(&action.sa_mask);
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) sigaction(signal, &action, nullptr);
}

}  // namespace Device
