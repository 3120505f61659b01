#pragma once

#include <functional>
#include <string>

/// Runs `action` on the main thread: at once when called there, otherwise during the main ad
/// network's next frame. The main network's events may arrive on a thread of its own; the ad
/// controllers hand them over here, so that their own state is only ever touched on the main
/// thread.
void OnMainThread(std::function<void()> action);

/// An event handler that writes `line` to the log at information level, on the main thread.
std::function<void()> LogOnMainThread(std::string line);
