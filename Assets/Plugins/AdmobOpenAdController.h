#pragma once

#include <cstdint>

#include "platform/scene/Component.h"

class ComponentRegistry;

/// Shows an app-open ad on every return of the app to the foreground, with the banner hidden
/// until that show is over.
class AdmobOpenAdController : public Component {
public:
    /// From a return to the foreground until the banner has been asked to show again.
    bool IsNeedCkBanner = false;

    /// The app went to the background or came back.
    void OnAppStateChanged(bool foreground);

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    static void Register(ComponentRegistry& registry);

private:
    uint64_t m_subscription = 0;
};
