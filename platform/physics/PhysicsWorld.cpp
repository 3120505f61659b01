#include "platform/physics/PhysicsWorld.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <functional>
#include <map>
#include <tuple>

#include "platform/core/Log.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/Scene.h"

namespace {

constexpr float kToMetres = 1.0f / PhysicsWorld::kUnitsPerMetre;

Collider2D* ColliderOf(b2Fixture* fixture) {
    return reinterpret_cast<Collider2D*>(fixture->GetUserData().pointer);
}

bool Live(const GameObject& object) {
    return object.ActiveInHierarchy() && !object.IsDestroyed();
}

/// Why a body cannot go where the object stands, or null. Box2D asserts on a place that is not
/// finite; each number of a template is bounded, but places add up and scale down the tree.
const char* PlaceFault(const GameObject& object) {
    const Vec3 p = object.Position();
    const bool placeable =
        WithinMagnitude(p.x) && WithinMagnitude(p.y) && WithinMagnitude(object.RotationZ());
    return placeable ? nullptr : "its object stands or turns beyond 1e6 (units or degrees)";
}

/// A kinematic body that only code moves: Box2D would never move it itself.
bool HeldStill(const b2Body& body) {
    return body.GetType() == b2_kinematicBody && body.GetLinearVelocity() == b2Vec2_zero &&
           body.GetAngularVelocity() == 0;
}

/// Whether Box2D would take `body` into the island of another body: a solid shape touches one.
bool Touches(b2Body& body) {
    for (b2ContactEdge* edge = body.GetContactList(); edge; edge = edge->next) {
        const b2Contact& contact = *edge->contact;
        if (contact.IsTouching() && contact.IsEnabled() && !contact.GetFixtureA()->IsSensor() &&
            !contact.GetFixtureB()->IsSensor())
            return true;
    }
    return false;
}

/// Puts `body` where its object stands when code has moved the object since physics last did.
void FollowObject(b2Body& body, const GameObject& object, Vec2& synced, float& syncedAngle) {
    const bool live = Live(object);
    if (body.IsEnabled() != live) body.SetEnabled(live);
    if (!live) return;
    const Vec3 p = object.Position();
    const float angle = object.RotationZ();
    const bool moved = p.x != synced.x || p.y != synced.y || angle != syncedAngle;
    if (moved) {
        body.SetTransform({p.x * kToMetres, p.y * kToMetres}, angle * kDegToRad);
        synced = {p.x, p.y};
        syncedAngle = angle;
    }
    if (!HeldStill(body) || Touches(body)) {
        if (moved) body.SetAwake(true);
        return;
    }
    // Awake, a body held still that touches nothing would be an island of its own in every
    // Box2D step, solved and timed for nothing. It sleeps, and wakes what it may come to touch
    // when it moves, as it would awake; a ball that strikes it takes it into its own island.
    if (moved)
        for (b2ContactEdge* edge = body.GetContactList(); edge; edge = edge->next)
            edge->other->SetAwake(true);
    if (body.IsAwake()) body.SetAwake(false);
}

/// Whether the shapes of fixture `f`'s child and of `g` overlap.
bool Overlap(const b2Fixture& f, int32 childA, const b2Fixture& g) {
    for (int32 childB = 0; childB < g.GetShape()->GetChildCount(); ++childB)
        if (b2TestOverlap(f.GetShape(), childA, g.GetShape(), childB, f.GetBody()->GetTransform(),
                          g.GetBody()->GetTransform()))
            return true;
    return false;
}

/// How far apart two boxes may be when b2TestOverlap may still find their shapes touching.
constexpr float kTouchMargin = b2_linearSlop;

}  // namespace

/// Records the contacts that begin; Box2D forbids changing the world inside its callbacks. Two
/// colliders begin to touch when their first pair of shapes does (an edge collider has a shape
/// per segment), and touch until the last pair parts.
class PhysicsWorld::Listener : public b2ContactListener {
public:
    explicit Listener(std::vector<Contact>& began) : m_began(began) {}

    void BeginContact(b2Contact* contact) override {
        Collider2D* a = ColliderOf(contact->GetFixtureA());
        Collider2D* b = ColliderOf(contact->GetFixtureB());
        if (++m_touching[Key(a, b)] == 1) m_began.push_back({a, b});
    }
    void EndContact(b2Contact* contact) override {
        auto it = m_touching.find(
            Key(ColliderOf(contact->GetFixtureA()), ColliderOf(contact->GetFixtureB())));
        if (it != m_touching.end() && --it->second <= 0) m_touching.erase(it);
    }
    void Forget(const Collider2D& c) {
        std::erase_if(m_touching, [&](const auto& entry) {
            return entry.first.first == &c || entry.first.second == &c;
        });
    }

private:
    using PairKey = std::pair<const Collider2D*, const Collider2D*>;
    static PairKey Key(const Collider2D* a, const Collider2D* b) {
        return std::less<const Collider2D*>()(a, b) ? PairKey{a, b} : PairKey{b, a};
    }

    std::vector<Contact>& m_began;
    std::map<PairKey, int> m_touching;
};

PhysicsWorld& PhysicsWorld::Of(Scene& scene) {
    return scene.System<PhysicsWorld>();
}

PhysicsWorld::PhysicsWorld(Scene& scene)
    : m_scene(scene),
      m_world(std::make_unique<b2World>(b2Vec2(0, 0))),
      m_listener(std::make_unique<Listener>(m_began)) {
    SetGravity(scene.Settings().gravity);
    m_world->SetContactListener(m_listener.get());
    // Nothing applies forces: clearing them after each step would only walk every body.
    m_world->SetAutoClearForces(false);
}

PhysicsWorld::~PhysicsWorld() = default;

Vec2 PhysicsWorld::Gravity() const {
    const b2Vec2 g = m_world->GetGravity();
    return {g.x * kUnitsPerMetre, g.y * kUnitsPerMetre};
}

void PhysicsWorld::SetGravity(Vec2 g) {
    m_world->SetGravity({g.x * kToMetres, g.y * kToMetres});
}

int32_t PhysicsWorld::BodyCount() const {
    return m_world->GetBodyCount();
}

void PhysicsWorld::Step(float seconds) {
    Place();
    Follow();
    m_world->Step(seconds, 8, 3);
    WriteBack();
    FindKinematicOverlaps();
    Deliver();
}

void PhysicsWorld::Add(Rigidbody2D& body) {
    m_pendingBodies.push_back(&body);
}

void PhysicsWorld::Add(Collider2D& collider) {
    m_pendingColliders.push_back(&collider);
}

void PhysicsWorld::Remove(Rigidbody2D& body) {
    std::erase(m_pendingBodies, &body);
    if (!body.m_body) return;
    std::erase(m_bodies, &body);
    for (Collider2D* c : body.m_colliders) {
        std::erase(m_stillSensors, c);
        c->m_fixtures.clear();
        c->m_rigidbody = nullptr;
    }
    body.m_colliders.clear();
    // DestroyBody reports the ended contacts, which only update the touching counts.
    m_world->DestroyBody(body.m_body);
    body.m_body = nullptr;
}

void PhysicsWorld::Remove(Collider2D& collider) {
    std::erase(m_pendingColliders, &collider);
    m_listener->Forget(collider);
    std::erase_if(m_kinematicOverlaps, [&](const auto& pair) {
        return pair.first == &collider || pair.second == &collider;
    });
    if (collider.m_ownBody) {
        m_world->DestroyBody(collider.m_ownBody);
        collider.m_ownBody = nullptr;
    } else if (collider.m_rigidbody) {
        for (b2Fixture* f : collider.m_fixtures) collider.m_rigidbody->m_body->DestroyFixture(f);
        std::erase(collider.m_rigidbody->m_colliders, &collider);
    }
    std::erase(m_stillSensors, &collider);
    collider.m_fixtures.clear();
    collider.m_rigidbody = nullptr;
}

void PhysicsWorld::CreateBody(Rigidbody2D& rb) {
    std::erase(m_pendingBodies, &rb);
    const GameObject& object = rb.GetGameObject();
    // Box2D asserts on negative damping.
    const char* fault = rb.LinearDamping >= 0 && rb.AngularDamping >= 0
                            ? PlaceFault(object)
                            : "damping must not be negative";
    if (fault) {
        Log::Error("object '" + object.Name() + "': body left out: " + fault);
        return;
    }
    const Vec3 p = object.Position();
    b2BodyDef def;
    def.type = rb.BodyType == Rigidbody2D::Type::Dynamic     ? b2_dynamicBody
               : rb.BodyType == Rigidbody2D::Type::Kinematic ? b2_kinematicBody
                                                             : b2_staticBody;
    def.position = {p.x * kToMetres, p.y * kToMetres};
    def.angle = object.RotationZ() * kDegToRad;
    def.linearVelocity = {rb.m_pendingVelocity.x * kToMetres, rb.m_pendingVelocity.y * kToMetres};
    def.gravityScale = rb.GravityScale;
    def.linearDamping = rb.LinearDamping;
    def.angularDamping = rb.AngularDamping;
    def.fixedRotation = rb.FixedRotation;
    def.bullet = rb.Bullet;
    def.enabled = Live(object);
    def.userData.pointer = reinterpret_cast<uintptr_t>(&rb);
    rb.m_body = m_world->CreateBody(&def);
    rb.m_syncedPosition = {p.x, p.y};
    rb.m_syncedAngle = object.RotationZ();
    m_bodies.push_back(&rb);
}

void PhysicsWorld::Place() {
    while (!m_pendingBodies.empty()) CreateBody(*m_pendingBodies.front());
    std::vector<Collider2D*> colliders;
    colliders.swap(m_pendingColliders);
    for (Collider2D* c : colliders) {
        const GameObject& object = c->GetGameObject();
        const Vec3 scale = object.LossyScale();
        b2FixtureDef def;
        def.density = c->Density;
        def.friction = c->Friction;
        def.restitution = c->Restitution;
        def.isSensor = c->IsTrigger;
        def.userData.pointer = reinterpret_cast<uintptr_t>(c);
        Rigidbody2D* rb = object.GetComponent<Rigidbody2D>();
        b2Body* body = rb ? rb->m_body : nullptr;
        // Negative friction turns the solver's numbers into NaN, and negative density or
        // restitution make no sense.
        const char* fault = nullptr;
        if (!(c->Density >= 0 && c->Friction >= 0 && c->Restitution >= 0)) {
            fault = "density, friction and restitution must not be negative";
        } else if (rb && !body) {
            fault = "its object's rigid body was left out";
        } else if (!body) {
            fault = PlaceFault(object);
        }
        if (fault) {
            c->Refuse(fault);
            continue;
        }
        if (!body) {
            const Vec3 p = object.Position();
            b2BodyDef bodyDef;
            bodyDef.position = {p.x * kToMetres, p.y * kToMetres};
            bodyDef.angle = object.RotationZ() * kDegToRad;
            bodyDef.enabled = Live(object);
            c->m_ownBody = body = m_world->CreateBody(&bodyDef);
            c->m_syncedPosition = {p.x, p.y};
            c->m_syncedAngle = object.RotationZ();
            c->GetGameObject().WatchPlacement();
        } else {
            c->m_rigidbody = rb;
            rb->m_colliders.push_back(c);
        }
        c->MakeFixtures(*body, def, {scale.x, scale.y}, c->m_fixtures);
        c->m_serial = m_nextSerial++;
        if (c->IsTrigger && body->GetType() != b2_dynamicBody) m_stillSensors.push_back(c);
    }
}

void PhysicsWorld::Follow() {
    for (Rigidbody2D* rb : m_bodies)
        FollowObject(*rb->m_body, rb->GetGameObject(), rb->m_syncedPosition, rb->m_syncedAngle);
    // A static collider follows only an object that the scene saw change: most never move, and
    // looking at each of them in every step was a good part of the step.
    m_scene.TakePlacementChanges(m_changedObjects);
    m_changedColliders.clear();
    for (const GameObject* object : m_changedObjects)
        for (const auto& component : object->Components())
            if (auto* c = dynamic_cast<Collider2D*>(component.get()); c && c->m_ownBody)
                m_changedColliders.push_back(c);
    // In the order they were placed in, as when every one was looked at.
    std::sort(m_changedColliders.begin(), m_changedColliders.end(),
              [](const Collider2D* a, const Collider2D* b) { return a->m_serial < b->m_serial; });
    for (Collider2D* c : m_changedColliders)
        FollowObject(*c->m_ownBody, c->GetGameObject(), c->m_syncedPosition, c->m_syncedAngle);
}

void PhysicsWorld::WriteBack() {
    for (Rigidbody2D* rb : m_bodies) {
        b2Body& body = *rb->m_body;
        if (body.GetType() == b2_staticBody || !body.IsAwake() || !body.IsEnabled()) continue;
        // A kinematic body without velocity stays where code put it: reading it back through
        // metres would only round away the object's exact place (a target moving 2 units a step).
        if (HeldStill(body)) continue;
        GameObject& object = rb->GetGameObject();
        const b2Vec2 p = body.GetPosition();
        const Vec2 units{p.x * kUnitsPerMetre, p.y * kUnitsPerMetre};
        object.SetPosition({units.x, units.y, object.Position().z});
        object.SetRotationZ(body.GetAngle() / kDegToRad);
        // Under a parent the inverse transform rounds: remember what the object now says.
        const Vec3 now = object.Parent() ? object.Position() : Vec3{units.x, units.y, 0};
        rb->m_syncedPosition = {now.x, now.y};
        rb->m_syncedAngle = object.RotationZ();
    }
}

/// A child shape of a sensor that does not move by itself, with its box grown by kTouchMargin.
struct PhysicsWorld::SensorBox {
    b2Fixture* fixture;
    b2AABB box;
};

void PhysicsWorld::FindKinematicOverlaps() {
    std::vector<std::pair<Collider2D*, Collider2D*>>& now = m_overlapsNow;
    now.clear();
    auto found = [&](b2Fixture& f, b2Fixture& g) {
        Collider2D* a = ColliderOf(&f);
        Collider2D* b = ColliderOf(&g);
        if (b->m_serial < a->m_serial) std::swap(a, b);
        now.push_back({a, b});
    };
    m_sensorBoxes.clear();
    const b2Vec2 margin{kTouchMargin, kTouchMargin};
    for (const Collider2D* sensor : m_stillSensors)
        for (b2Fixture* g : sensor->m_fixtures) {
            if (!g->GetBody()->IsEnabled()) continue;
            for (int32 child = 0; child < g->GetShape()->GetChildCount(); ++child) {
                b2AABB box = g->GetAABB(child);
                box.lowerBound -= margin;
                box.upperBound += margin;
                m_sensorBoxes.push_back({g, box});
            }
        }
    for (Rigidbody2D* rb : m_bodies) {
        b2Body& body = *rb->m_body;
        if (body.GetType() != b2_kinematicBody || !body.IsEnabled()) continue;
        for (b2Fixture* f = body.GetFixtureList(); f; f = f->GetNext()) {
            for (int32 childA = 0; childA < f->GetShape()->GetChildCount(); ++childA) {
                if (f->IsSensor()) {
                    // A sensor meets any shape that does not move by itself: ask the broad phase.
                    struct Query : b2QueryCallback {
                        b2Fixture* f;
                        int32 childA;
                        const decltype(found)* report;
                        bool ReportFixture(b2Fixture* g) override {
                            const b2Body* other = g->GetBody();
                            if (other != f->GetBody() && other->GetType() != b2_dynamicBody &&
                                Overlap(*f, childA, *g))
                                (*report)(*f, *g);
                            return true;
                        }
                    } query;
                    query.f = f;
                    query.childA = childA;
                    query.report = &found;
                    m_world->QueryAABB(&query, f->GetAABB(childA));
                    continue;
                }
                // A solid shape meets only sensors, which are few: a broad-phase query per body
                // and step would cost more than testing each of them.
                const b2AABB& box = f->GetAABB(childA);
                for (const SensorBox& sensor : m_sensorBoxes)
                    if (sensor.fixture->GetBody() != &body && b2TestOverlap(box, sensor.box) &&
                        Overlap(*f, childA, *sensor.fixture))
                        found(*f, *sensor.fixture);
            }
        }
    }
    auto order = [](const auto& x, const auto& y) {
        return std::tie(x.first->m_serial, x.second->m_serial) <
               std::tie(y.first->m_serial, y.second->m_serial);
    };
    std::sort(now.begin(), now.end(), order);
    now.erase(std::unique(now.begin(), now.end()), now.end());
    for (const auto& pair : now)
        if (!std::binary_search(m_kinematicOverlaps.begin(), m_kinematicOverlaps.end(), pair,
                                order))
            m_began.push_back({pair.first, pair.second});
    m_kinematicOverlaps.swap(now);
}

void PhysicsWorld::Deliver() {
    std::vector<Contact> began;
    began.swap(m_began);
    // Handlers may destroy objects: that only marks them, and the scene skips marked ones; the
    // bodies go after this loop, in the scene's destruction flush.
    for (const Contact& c : began) {
        GameObject& a = c.a->GetGameObject();
        GameObject& b = c.b->GetGameObject();
        if (c.a->IsTrigger || c.b->IsTrigger) {
            m_scene.SendContact(a, b, [&](Component& x) { x.OnTriggerEnter2D(*c.b); });
            m_scene.SendContact(b, a, [&](Component& x) { x.OnTriggerEnter2D(*c.a); });
        } else {
            m_scene.SendContact(a, b, [&](Component& x) { x.OnCollisionEnter2D(b); });
            m_scene.SendContact(b, a, [&](Component& x) { x.OnCollisionEnter2D(a); });
        }
    }
}
