#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

class Renderer;
class Scene;

/// The screens a player sees now, by name: "loading", "lobby", "table", a message box on either
/// ("lobby-message-box", "table-message-box"), the ad on screen ("video-ad-<placement>",
/// "main-ad-<kind>") and "banner".
std::vector<std::string> ScreensOnShow(const Scene& scene);

/// Saves a PNG of each screen the first time it appears (once it has settled for a few frames),
/// as <folder>/<screen>.png.
class ScreenShots {
public:
    explicit ScreenShots(std::string folder) : m_folder(std::move(folder)) {}

    /// Called after every frame's game steps: draws the frame and saves it under every screen
    /// name whose time has come.
    /// False when a picture could not be saved (the error is logged).
    bool Capture(const Scene& scene, Renderer& renderer);

private:
    // Long enough for the loading label's first blink, short enough for a message box that
    // the scripted player reads for half a second.
    static constexpr int kSettleFrames = 22;

    std::string m_folder;
    std::set<std::string> m_saved;
    /// Frames in a row that each screen not yet saved has been on show.
    std::map<std::string, int> m_shownFor;
};
