/*
 * Keeps the object tree and its transforms consistent. Local values are the source; KnowWorld
 * works out world position and rotation on first request, and they are kept until ForgetWorld
 * drops them for the object and its descendants. Changes of placement or parent therefore call
 * Moving first, which also saves the pose for blending. Activation and reparenting can wake
 * components through the scene.
 */
#include "platform/scene/GameObject.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/scene/Scene.h"

namespace {

Vec3 Rotate(Vec3 p, float degrees) {
    if (degrees == 0) return p;
    const float c = std::cos(degrees * kDegToRad), s = std::sin(degrees * kDegToRad);
    return {p.x * c - p.y * s, p.x * s + p.y * c, p.z};
}

// A zero scale flattens its axis for good, so undoing it gives 0 instead of infinity or NaN.
float SafeDivide(float a, float b) { return b == 0 ? 0 : a / b; }

}  // namespace

Scene& Component::GetScene() const { return m_owner->GetScene(); }

GameObject::~GameObject() = default;

void GameObject::SetActive(bool active) {
    if (m_activeSelf == active) return;
    m_activeSelf = active;
    RefreshActiveInHierarchy(m_parent ? m_parent->m_activeInHierarchy : true);
    if (m_activeInHierarchy) m_scene->AwakeTree(*this);
}

void GameObject::RefreshActiveInHierarchy(bool parentActive) {
    const bool was = m_activeInHierarchy;
    m_activeInHierarchy = parentActive && m_activeSelf;
    if (m_activeInHierarchy != was) NotePlacement();
    for (GameObject* child : m_children) child->RefreshActiveInHierarchy(m_activeInHierarchy);
}

void GameObject::SetParent(GameObject* parent, bool keepWorld) {
    if (parent == m_parent) return;
    // The walk starts at the new parent itself, so putting an object under itself is refused too.
    // A cycle would make walks up the tree endless.
    for (const GameObject* p = parent; p; p = p->m_parent) {
        if (p == this) {
            Log::Error("SetParent: '" + m_name + "' cannot go under its own descendant '" +
                       parent->m_name + "'");
            return;
        }
    }
    // Read before the move: afterwards the same calls would work from the new parent.
    const Vec3 worldPosition = Position();
    const float worldRotation = RotationZ();
    const Vec3 worldScale = LossyScale();

    auto& oldSiblings = m_parent ? m_parent->m_children : m_scene->m_roots;
    oldSiblings.erase(std::find(oldSiblings.begin(), oldSiblings.end(), this));
    Moving();
    m_parent = parent;
    (parent ? parent->m_children : m_scene->m_roots).push_back(this);
    m_scene->OnReparented(*this);

    if (keepWorld) {
        SetPosition(worldPosition);
        SetRotationZ(worldRotation);
        const Vec3 parentScale = parent ? parent->LossyScale() : Vec3{1, 1, 1};
        m_localScale = {SafeDivide(worldScale.x, parentScale.x),
                        SafeDivide(worldScale.y, parentScale.y),
                        SafeDivide(worldScale.z, parentScale.z)};
    }
    // Marking the pose fresh for this step stops later moves in the same step from saving one, so
    // PreviousLocalPose returns the current pose until a move in a later step.
    m_poseStep = m_scene->FixedStepCount();
    m_poseFresh = true;
    RefreshActiveInHierarchy(parent ? parent->m_activeInHierarchy : true);
    if (m_activeInHierarchy) m_scene->AwakeTree(*this);
}

// Takes the first child with each name and does not go back to try a sibling of the same name.
// Inactive and destroyed children match as well.
GameObject* GameObject::Find(std::string_view path) const {
    const GameObject* at = this;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        const GameObject* next = nullptr;
        for (const GameObject* child : at->m_children) {
            if (child->m_name == name) {
                next = child;
                break;
            }
        }
        if (!next) return nullptr;
        at = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<GameObject*>(at);
}

GameObject::Pose GameObject::PreviousLocalPose() const {
    return m_poseStep == m_scene->FixedStepCount() && !m_poseFresh ? m_previousPose : LocalPose();
}

void GameObject::Moving() {
    if (m_poseStep != m_scene->FixedStepCount()) {
        m_previousPose = LocalPose();
        m_poseStep = m_scene->FixedStepCount();
        m_poseFresh = false;
    }
    ForgetWorld();
}

void GameObject::ForgetWorld() {
    // An object whose world placement is unknown has none known below it either.
    if (!m_worldKnown) return;
    m_worldKnown = false;
    NotePlacement();
    for (GameObject* child : m_children) child->ForgetWorld();
}

void GameObject::WatchPlacement() {
    m_placementWatched = true;
    // Noted when a known placement is forgotten: from here on it must be known.
    if (!m_worldKnown) KnowWorld();
}

void GameObject::NotePlacement() {
    // The flag keeps an object in the list once until the scene takes the list. After that, a
    // further move is noted only if the world placement has been read again, since ForgetWorld
    // stops at an unknown one.
    if (!m_placementWatched || m_placementNoted) return;
    m_placementNoted = true;
    m_scene->m_placementChanges.push_back(this);
}

void GameObject::KnowWorld() const {
    m_worldPosition = m_parent ? m_parent->TransformPoint(m_localPosition) : m_localPosition;
    // Asking the parent for its rotation also makes the parent's placement known, and so on up to
    // the root. ForgetWorld relies on this when it stops early: a known object never sits under an
    // unknown one.
    m_worldRotationZ = m_parent ? m_parent->RotationZ() + m_localRotationZ : m_localRotationZ;
    m_worldKnown = true;
}

void GameObject::SetPosition(Vec3 world) {
    SetLocalPosition(m_parent ? m_parent->InverseTransformPoint(world) : world);
}

void GameObject::SetRotationZ(float worldDegrees) {
    SetLocalRotationZ(m_parent ? worldDegrees - m_parent->RotationZ() : worldDegrees);
}

Vec3 GameObject::LossyScale() const {
    if (!m_parent) return m_localScale;
    const Vec3 p = m_parent->LossyScale();
    return {p.x * m_localScale.x, p.y * m_localScale.y, p.z * m_localScale.z};
}

// Applies scale, rotation, then offset at each level up to the root. Under a top-level object at
// (10, 0) turned 90 degrees with scale 2, local (3, 0) becomes (6, 0), then (0, 6), then (10, 6).
Vec3 GameObject::TransformPoint(Vec3 local) const {
    Vec3 p = local;
    for (const GameObject* o = this; o; o = o->m_parent) {
        const Vec3 scaled{p.x * o->m_localScale.x, p.y * o->m_localScale.y,
                          p.z * o->m_localScale.z};
        p = Rotate(scaled, o->m_localRotationZ) + o->m_localPosition;
    }
    return p;
}

Vec3 GameObject::InverseTransformPoint(Vec3 world) const {
    InverseTransformInPlace(world);
    return world;
}

// In place rather than returning a Vec3 up the recursion: the returned values went through
// memory in pieces, which made this the slowest part of placing a board object.
void GameObject::InverseTransformInPlace(Vec3& p) const {
    // Ancestors are undone first, from the root down, the reverse of the order in TransformPoint.
    if (m_parent) m_parent->InverseTransformInPlace(p);
    p = Rotate(p - m_localPosition, -m_localRotationZ);
    // Dividing by 1 changes nothing, and divisions are slow: most objects keep their scale.
    if (m_localScale == Vec3{1, 1, 1}) return;
    p = {SafeDivide(p.x, m_localScale.x), SafeDivide(p.y, m_localScale.y),
         SafeDivide(p.z, m_localScale.z)};
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    component->m_owner = this;
    Component& ref = *component;
    // Owned and stored before the scene hears of it, because Awake may run inside OnAttached and
    // look for its object or sibling components.
    m_components.push_back(std::move(component));
    m_scene->OnAttached(ref);
}
