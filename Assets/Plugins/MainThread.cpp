#include "Assets/Plugins/MainThread.h"

#include <thread>

#include "platform/ads/MainAds.h"
#include "platform/core/Log.h"

namespace {

// Static objects are made on the main thread, before main runs.
const std::thread::id g_mainThread = std::this_thread::get_id();

}  // namespace

void OnMainThread(std::function<void()> action) {
    if (std::this_thread::get_id() == g_mainThread) {
        action();
    } else {
        MainAds::RunOnMainThread(std::move(action));
    }
}

std::function<void()> LogOnMainThread(std::string line) {
    return [line = std::move(line)] { OnMainThread([line] { Log::Info(line); }); };
}
