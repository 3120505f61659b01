#pragma once

#include <string_view>

/// The client library of the video ad network: initialise once, then load and show placements.
/// Every result comes later, through the listener passed with the request, on the thread where
/// the network raises it (not necessarily the main thread).
namespace VideoAds {

enum class InitializationError { Unknown, InternalError, InvalidArgument, AdBlockerDetected };
enum class LoadError { Unknown, InitializeFailed, Internal, InvalidArgument, NoFill, Timeout };
enum class ShowError {
    Unknown,
    NotInitialized,
    NotReady,
    VideoPlayerError,
    InvalidArgument,
    NoConnection,
    AlreadyShowing,
    InternalError,
};
/// How a show ended: watched to the end, skipped, or neither reported.
enum class CompletionState { Completed, Skipped, Unknown };

std::string_view Name(InitializationError error);
std::string_view Name(LoadError error);
std::string_view Name(ShowError error);

class InitializationListener {
public:
    virtual ~InitializationListener() = default;
    virtual void OnInitializationComplete() = 0;
    virtual void OnInitializationFailed(InitializationError error, std::string_view message) = 0;
};

class LoadListener {
public:
    virtual ~LoadListener() = default;
    virtual void OnAdLoaded(std::string_view placementId) = 0;
    virtual void OnAdFailedToLoad(std::string_view placementId, LoadError error,
                                  std::string_view message) = 0;
};

class ShowListener {
public:
    virtual ~ShowListener() = default;
    virtual void OnShowFailure(std::string_view placementId, ShowError error,
                               std::string_view message) = 0;
    virtual void OnShowStart(std::string_view placementId) = 0;
    virtual void OnShowClick(std::string_view placementId) = 0;
    virtual void OnShowComplete(std::string_view placementId, CompletionState state) = 0;
};

/// Starts the network; exactly one of the listener's two events follows.
void Initialize(std::string_view gameId, bool testMode, InitializationListener* listener);
/// Loads an ad into the placement; loaded or failed-to-load follows.
void Load(std::string_view placementId, LoadListener* listener);
/// Shows the placement's loaded ad; start, click, complete or failure follow.
void Show(std::string_view placementId, ShowListener* listener);
/// Drops every pending event for the listener and waits for one in progress: call it before the
/// listener goes away, never from inside one of its events.
void Forget(const void* listener);

}  // namespace VideoAds
