/*
 * Animates an object's scale, z rotation or position in fixed steps. A factory method builds a
 * tween and hands it through Start to the object's runner, which keeps at most one tween per kind.
 * On a fixed update the runner turns the step count into elapsed seconds, lets the tweens write
 * their values to the object, drops those that ended, and only then runs their end callbacks.
 */
#include "platform/tween/Tween.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace {

constexpr float kPi = 3.14159265358979323846f;
// A step count times the step is compared with a duration: absorb the float rounding.
constexpr float kTimeSlack = 1e-5f;

Vec3 Lerp(Vec3 a, Vec3 b, float t) {
    return a + (b - a) * t;
}

float OutBounce(float t) {
    // n is d squared, so the parabolas meet at 1: at t = 1/d the first gives n / (d * d) = 1, and
    // at t = 2/d the second gives 0.25 + 0.75 = 1.
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

}  // namespace

float Evaluate(Ease ease, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InExpo:
            // At t = 0 the power would give 2^-10, about 0.001, so zero is its own case and the
            // tween begins exactly on its start value.
            return t == 0 ? 0 : std::pow(2.0f, 10 * (t - 1));
        case Ease::OutBounce:
            return OutBounce(t);
    }
    return t;
}

bool Tween::Apply(GameObject& object, float elapsed) {
    const float moving = elapsed - m_delay;
    if (moving < -kTimeSlack) return false;
    // Scale and shake read their start from the object on the first step past the delay, so
    // changes made to it during the wait count.
    if (!m_started) {
        m_started = true;
        if (m_kind == Kind::Scale) m_from = object.LocalScale();
        if (m_kind == Kind::Shake) m_base = object.LocalPosition();
    }
    // A duration of zero ends on the first step past the delay, and never reaches the division
    // below.
    const bool ended = m_duration <= 0 || moving >= m_duration - kTimeSlack;
    const float t = ended ? 1 : std::max(0.0f, moving) / m_duration;
    const float eased = Evaluate(m_ease, t);
    switch (m_kind) {
        case Kind::Scale:
            object.SetLocalScale(Lerp(m_from, m_to, eased));
            break;
        case Kind::Rotation:
            object.SetLocalRotationZ(m_from.x + (m_to.x - m_from.x) * eased);
            break;
        case Kind::Shake: {
            // t * m_duration is the seconds moved, so m_vibrato counts whole waves per second:
            // with 10, the sine first peaks at 0.025 s.
            const float wave = std::sin(t * m_duration * static_cast<float>(m_vibrato) * 2 * kPi);
            const float amount = wave * (1 - eased);
            object.SetLocalPosition(ended ? m_base : m_base + m_to * amount);
            break;
        }
    }
    return ended;
}

void Tween::Restore(GameObject& object) const {
    // A shake cut short must not leave its object off its place.
    if (m_kind == Kind::Shake && m_started) object.SetLocalPosition(m_base);
}

Tween& TweenRunner::Add(std::unique_ptr<Tween> tween) {
    GameObject& object = GetGameObject();
    for (auto it = m_running.begin(); it != m_running.end(); ++it) {
        if (it->tween->m_kind == tween->m_kind) {
            // Putting the old shake's object back first lets a new shake take the resting position
            // as its base, not a shaken one.
            it->tween->Restore(object);
            m_running.erase(it);
            break;
        }
    }
    m_running.push_back({std::move(tween), GetScene().FixedStepCount()});
    // The tween lives on the heap, so this reference survives growth of the list, but not the
    // tween's end or replacement.
    return *m_running.back().tween;
}

void TweenRunner::FixedUpdate() {
    GameObject& object = GetGameObject();
    const uint64_t step = GetScene().FixedStepCount();
    std::vector<std::function<void()>> done;
    std::erase_if(m_running, [&](Running& r) {
        // Time from the step count, so that a tween ends on the same step on every run.
        const float elapsed = static_cast<float>(step - r.startStep) * GetScene().FixedStep();
        if (!r.tween->Apply(object, elapsed)) return false;
        // Moved out because returning true destroys the tween, and the callback with it.
        if (r.tween->m_done) done.push_back(std::move(r.tween->m_done));
        return true;
    });
    // After the list is settled: a callback may start new tweens here.
    for (auto& call : done) {
        if (object.IsDestroyed()) break;
        call();
    }
}

Tween& Tweens::Start(GameObject& object, std::unique_ptr<Tween> tween) {
    TweenRunner* runner = object.GetComponent<TweenRunner>();
    if (!runner) runner = &object.AddComponent<TweenRunner>();
    return runner->Add(std::move(tween));
}

Tween& Tweens::ScaleTo(GameObject& object, Vec3 to, float seconds) {
    std::unique_ptr<Tween> t(new Tween(Tween::Kind::Scale, seconds));
    t->m_to = to;
    return Start(object, std::move(t));
}

Tween& Tweens::RotateFromZ(GameObject& object, float fromDegrees, float seconds) {
    std::unique_ptr<Tween> t(new Tween(Tween::Kind::Rotation, seconds));
    t->m_from = {fromDegrees, 0, 0};
    // The target is read before the object is turned below; the other way round, both ends would
    // be fromDegrees.
    t->m_to = {object.LocalRotationZ(), 0, 0};
    t->m_started = true;
    object.SetLocalRotationZ(fromDegrees);
    return Start(object, std::move(t));
}

Tween& Tweens::ShakePosition(GameObject& object, Vec3 strength, float seconds, int vibrato) {
    std::unique_ptr<Tween> t(new Tween(Tween::Kind::Shake, seconds));
    t->m_to = strength;
    t->m_vibrato = vibrato;
    return Start(object, std::move(t));
}

size_t Tweens::Count(const GameObject& object) {
    const TweenRunner* runner = object.GetComponent<TweenRunner>();
    return runner ? runner->m_running.size() : 0;
}
