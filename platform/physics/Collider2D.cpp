/*
 * Turns collider settings into Box2D fixtures and refuses shapes Box2D could not take. Awake hands
 * the collider to its scene's PhysicsWorld, which calls MakeFixtures later, on placement, with the
 * body, a definition filled from the material fields and the object's scale. Each override
 * converts to metres and finishes its checks before it creates a fixture, so a refused collider
 * has none.
 */
#include "platform/physics/Collider2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/ComponentRegistry.h"

namespace {

constexpr float kToMetres = 1.0f / PhysicsWorld::kUnitsPerMetre;

/// Box2D asserts on shapes that are not finite and loses all precision on absurd ones. Each
/// number of a template is bounded, but scales multiply down the tree, so shapes are checked in
/// the end, in metres.
bool InBounds(float metres) {
    return WithinMagnitude(metres * PhysicsWorld::kUnitsPerMetre);
}

bool InBounds(b2Vec2 p) {
    return InBounds(p.x) && InBounds(p.y);
}

bool InBounds(const std::vector<b2Vec2>& points) {
    return std::all_of(points.begin(), points.end(), [](b2Vec2 p) { return InBounds(p); });
}

constexpr char kOutOfBounds[] = "the shape reaches beyond 1e6 units";

b2Vec2 Metres(Vec2 p, Vec2 scale) {
    return {p.x * scale.x * kToMetres, p.y * scale.y * kToMetres};
}

// The offset is added before scaling, so it stretches with the points: x 10 with offset 5 and
// scale 2 lands at 30 units.
std::vector<b2Vec2> MetrePoints(const std::vector<Vec2>& points, Vec2 offset, Vec2 scale) {
    std::vector<b2Vec2> out;
    out.reserve(points.size());
    for (Vec2 p : points) out.push_back(Metres({p.x + offset.x, p.y + offset.y}, scale));
    return out;
}

/// Box2D welds points closer than half its slop and refuses a hull without area.
bool HasArea(const std::vector<b2Vec2>& points) {
    // Distances are compared squared, so half the slop becomes 0.25 · slop². All pairs count, not
    // just neighbours, since any two close points would be welded.
    for (size_t i = 0; i < points.size(); ++i)
        for (size_t k = i + 1; k < points.size(); ++k)
            if (b2DistanceSquared(points[i], points[k]) < 0.25f * b2_linearSlop * b2_linearSlop)
                return false;
    // The cross products around the closed ring sum to twice the signed area: a 1 × 1 square gives
    // 2 or -2 depending on its winding, hence the absolute value below.
    float twiceArea = 0;
    for (size_t i = 0; i < points.size(); ++i)
        twiceArea += b2Cross(points[i], points[(i + 1) % points.size()]);
    return std::abs(twiceArea) > b2_epsilon;
}

}  // namespace

// This only queues the collider. Its fixtures are made at the start of the world's next step, so
// fields set before then still count.
void Collider2D::Awake() {
    PhysicsWorld::Of(GetScene()).Add(*this);
}

// Remove handles a collider still queued as well as a placed one; without it the world would keep
// a pointer to a destroyed collider.
void Collider2D::OnDestroy() {
    PhysicsWorld::Of(GetScene()).Remove(*this);
}

void Collider2D::Refuse(const char* why) const {
    Log::Error("object '" + GetGameObject().Name() + "': collider left out: " + why);
}

void CircleCollider2D::MakeFixtures(b2Body& body, b2FixtureDef& base, Vec2 scale,
                                    std::vector<b2Fixture*>& out) const {
    // Written as a negation so that a NaN radius is refused too.
    if (!(Radius > 0)) return Refuse("a circle needs a radius above 0");
    b2CircleShape shape;
    shape.m_p = Metres(Offset, scale);
    // A circle cannot become an ellipse, so the larger axis scale wins, without its sign: radius
    // 0.5 under scale (2, -3) becomes 1.5 units.
    shape.m_radius = Radius * std::max(std::abs(scale.x), std::abs(scale.y)) * kToMetres;
    if (!InBounds(shape.m_p.Length() + shape.m_radius)) return Refuse(kOutOfBounds);
    // CreateFixture copies the shape, so a local one will do. The pointer left in `base` is stale
    // after the return.
    base.shape = &shape;
    out.push_back(body.CreateFixture(&base));
}

void BoxCollider2D::MakeFixtures(b2Body& body, b2FixtureDef& base, Vec2 scale,
                                 std::vector<b2Fixture*>& out) const {
    // A zero size or scale on either axis is refused; negative ones pass, because the half extents
    // drop the sign.
    if (!(Size.x * scale.x != 0 && Size.y * scale.y != 0)) return Refuse("a box needs a size");
    const b2Vec2 half{std::abs(Size.x * scale.x) * 0.5f * kToMetres,
                      std::abs(Size.y * scale.y) * 0.5f * kToMetres};
    const b2Vec2 centre = Metres(Offset, scale);
    // On each axis the farthest side lies at |centre| + half: centre -10 with half 4 reaches 14.
    if (!InBounds(b2Abs(centre) + half)) return Refuse(kOutOfBounds);
    b2PolygonShape shape;
    shape.SetAsBox(half.x, half.y, centre, 0);
    base.shape = &shape;
    out.push_back(body.CreateFixture(&base));
}

void PolygonCollider2D::MakeFixtures(b2Body& body, b2FixtureDef& base, Vec2 scale,
                                     std::vector<b2Fixture*>& out) const {
    const std::vector<b2Vec2> points = MetrePoints(Points, Offset, scale);
    if (!InBounds(points)) return Refuse(kOutOfBounds);
    // Box2D asserts on a polygon it cannot build: check first.
    if (points.size() < 3 || points.size() > b2_maxPolygonVertices || !HasArea(points))
        return Refuse("a polygon needs 3 to 8 points around a non-zero area");
    b2PolygonShape shape;
    // Set builds the convex hull of the points, so either winding works and a dent in the outline
    // is filled in.
    shape.Set(points.data(), static_cast<int32>(points.size()));
    base.shape = &shape;
    out.push_back(body.CreateFixture(&base));
}

void EdgeCollider2D::MakeFixtures(b2Body& body, b2FixtureDef& base, Vec2 scale,
                                  std::vector<b2Fixture*>& out) const {
    const std::vector<b2Vec2> points = MetrePoints(Points, Offset, scale);
    if (!InBounds(points)) return Refuse(kOutOfBounds);
    if (points.size() < 2) return Refuse("an edge needs 2 or more points");
    // Only neighbours are compared, so a line may end where it began.
    for (size_t i = 1; i < points.size(); ++i)
        if (b2DistanceSquared(points[i - 1], points[i]) <= b2_linearSlop * b2_linearSlop)
            return Refuse("the points of an edge must lie apart");
    // Box2D's chains collide from one side only; a line of two-sided segments stops balls
    // coming from either side.
    for (size_t i = 1; i < points.size(); ++i) {
        b2EdgeShape shape;
        shape.SetTwoSided(points[i - 1], points[i]);
        base.shape = &shape;
        // One fixture per segment, so 4 points give 3. All carry the same collider in their user
        // data, by which the world's listener counts them as one contact.
        out.push_back(body.CreateFixture(&base));
    }
}

void Collider2D::Register(ComponentRegistry& registry) {
    // The lambda is generic because the builder's type depends on the collider class; it returns
    // the builder so that each class can chain its own field after the shared ones.
    auto material = [](auto builder) {
        builder.Field("IsTrigger", &Collider2D::IsTrigger)
            .Field("Density", &Collider2D::Density)
            .Field("Friction", &Collider2D::Friction)
            .Field("Restitution", &Collider2D::Restitution)
            .Field("Offset", &Collider2D::Offset);
        return builder;
    };
    material(registry.Register<CircleCollider2D>("CircleCollider2D"))
        .Field("Radius", &CircleCollider2D::Radius);
    material(registry.Register<BoxCollider2D>("BoxCollider2D")).Field("Size", &BoxCollider2D::Size);
    material(registry.Register<PolygonCollider2D>("PolygonCollider2D"))
        .Field("Points", &PointsCollider2D::Points);
    material(registry.Register<EdgeCollider2D>("EdgeCollider2D"))
        .Field("Points", &PointsCollider2D::Points);
}
