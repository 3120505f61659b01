#pragma once

#include <cstdint>
#include <memory>
#include <type_traits>

class Collider2D;
class GameObject;
class Scene;

/// Base of everything attached to a scene object. The scene alone calls the hooks below:
/// Awake once, when the object is first active after creation; Start on the first tick after
/// that (before the first Update or FixedUpdate); Update every frame and FixedUpdate every fixed
/// step while the object is active; OnDestroy when the object goes, if Awake ran. An object whose
/// destruction was requested gets no further hook but OnDestroy.
class Component {
public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    GameObject& GetGameObject() const { return *m_owner; }
    Scene& GetScene() const;
    /// Expires when this component is deleted, so that bindings held elsewhere (button
    /// handlers) can tell that it is gone.
    std::weak_ptr<void> Lifetime() {
        if (!m_life) m_life = std::make_shared<char>();
        return m_life;
    }

    virtual void Awake() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void OnDestroy() {}
    /// A solid collider of this object began to touch one of `other`.
    virtual void OnCollisionEnter2D(GameObject& other) { (void)other; }
    /// A collider of this object began to overlap the sensor `other`, or a sensor of this object
    /// began to overlap `other`.
    virtual void OnTriggerEnter2D(Collider2D& other) { (void)other; }
    /// The app went to the background (true) or came back to the foreground (false).
    virtual void OnApplicationPause(bool paused) { (void)paused; }

private:
    friend class Scene;
    friend class GameObject;
    template <class T>
    friend void DetectTicks(T& component);

    enum TickFlags : uint8_t { kFrame = 1, kFixed = 2 };

    GameObject* m_owner = nullptr;
    std::shared_ptr<char> m_life;
    uint8_t m_ticks = kFrame | kFixed;
    bool m_awoken = false;
    bool m_started = false;
};

/// Records which ticks T overrides, so that only those components sit in the tick lists.
template <class T>
void DetectTicks(T& component) {
    static_assert(std::is_base_of_v<Component, T>);
    uint8_t ticks = 0;
    if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>)
        ticks |= Component::kFrame;
    if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>)
        ticks |= Component::kFixed;
    component.m_ticks = ticks;
}
