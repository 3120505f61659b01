#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/device/Language.h"

struct SDL_Window;

/// Services of the device the game runs on. Without a window (headless) the display calls only
/// record what was asked.
namespace Device {

/// The device language: the override when one is set (the --lang option), otherwise the first
/// preferred locale of the system; Unknown when the system names none.
SystemLanguage Language();
void OverrideLanguage(std::optional<SystemLanguage> language);

/// The window the display calls act on; null for none.
void AttachWindow(SDL_Window* window);
/// Asks for a window of `width` × `height` screen pixels, full screen or not, as a phone game
/// does at start-up. On a desktop the player decides about full screen (F11, --fullscreen): the
/// request never switches it, and its size, recorded, is given to the window only while the
/// window is not full screen.
void SetResolution(int width, int height, bool fullScreen);
/// Full screen on or off: the player's choice.
void SetFullScreen(bool fullScreen);
bool IsFullScreen();
/// The size of the display the game is shown on, in pixels.
int ScreenWidth();
int ScreenHeight();

constexpr int kNeverSleep = -1;
/// kNeverSleep keeps the screen from dimming while the game runs; any other value gives the
/// system's own time-out back.
void SetSleepTimeout(int timeout);
bool SleepDisabled();

/// Opens an http or https address in the system's browser (never through a shell); any other
/// address is refused and logged. True when the system took it. Without a window there is no
/// browser to show it beside: the address is only recorded.
bool OpenURL(std::string_view url);
/// The last address OpenURL took; empty when none.
const std::string& LastOpenedURL();
/// True for an http or https address without blanks or control characters.
bool IsWebAddress(std::string_view url);

/// Asks the application to close at the end of the current frame.
void Quit();
bool QuitRequested();
/// From now on SIGTERM, SIGINT and SIGHUP ask the application to close, as Quit does, instead
/// of ending the process on the spot, so that it closes with everything stored; a second such
/// signal ends it at once.
void QuitOnTerminationSignals();

}  // namespace Device
