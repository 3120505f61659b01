#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Math.h"
#include "platform/scene/Component.h"

class GameObject;

/// Shapes of a tween's progress over its duration.
enum class Ease { Linear, InExpo, OutBounce };

/// The eased value of progress t in 0..1 (0 at 0, 1 at 1).
float Evaluate(Ease ease, float t);

/// One running value animation of an object. Tweens advance on the fixed step while their object
/// is active, die with their object (their end callbacks are then never called), and a new tween
/// of the same kind on the same object replaces the one running (without its end callback).
class Tween {
public:
    enum class Kind { Scale, Rotation, Shake };

    Tween& SetEase(Ease ease) {
        m_ease = ease;
        return *this;
    }
    /// Seconds to wait before the tween starts moving.
    Tween& SetDelay(float seconds) {
        m_delay = seconds;
        return *this;
    }
    /// Called once, after the last change, when the tween ends.
    Tween& OnComplete(std::function<void()> done) {
        m_done = std::move(done);
        return *this;
    }

private:
    friend class TweenRunner;
    friend class Tweens;
    Tween(Kind kind, float duration) : m_kind(kind), m_duration(duration) {}

    /// Applies the value for `elapsed` seconds; true once the tween has ended.
    bool Apply(GameObject& object, float elapsed);
    void Restore(GameObject& object) const;

    Kind m_kind;
    float m_duration;
    float m_delay = 0;
    Ease m_ease = Ease::Linear;
    std::function<void()> m_done;
    bool m_started = false;
    Vec3 m_from, m_to;  // scale: from, to; rotation: z in x; shake: strength in m_to
    Vec3 m_base;        // shake: the position shaken around
    int m_vibrato = 10;
};

/// Holds the tweens of one object; added to it by the first tween.
class TweenRunner : public Component {
public:
    void FixedUpdate() override;

private:
    friend class Tweens;
    Tween& Add(std::unique_ptr<Tween> tween);

    struct Running {
        std::unique_ptr<Tween> tween;
        uint64_t startStep;
    };
    std::vector<Running> m_running;
};

/// Starts tweens on objects.
class Tweens {
public:
    /// Scales the object from its scale when the tween starts to `to`.
    static Tween& ScaleTo(GameObject& object, Vec3 to, float seconds);
    /// Sets the rotation about z to `fromDegrees` at once and turns it back to the rotation it
    /// has now.
    static Tween& RotateFromZ(GameObject& object, float fromDegrees, float seconds);
    /// Shakes the position around where it stands when the tween starts, by up to `strength`
    /// on each axis, `vibrato` times per second, dying away; it ends where it began.
    static Tween& ShakePosition(GameObject& object, Vec3 strength, float seconds, int vibrato = 10);
    /// Tweens running on the object.
    static size_t Count(const GameObject& object);

private:
    static Tween& Start(GameObject& object, std::unique_ptr<Tween> tween);
};
