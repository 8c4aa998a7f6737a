/*
 * Checks the ray casts, sphere sweeps, bounds and triangle lists of PhysicsShape, partly against
 * numbers worked out by hand and partly against slower reference calculations. The references, a
 * step-and-halve search and a support function, rest on ClosestPoint alone. A sweep is therefore
 * judged by a different route from the one that CastSphere offers, but a change to ClosestPoint
 * moves the expected values too. The turned box, the ball and the pill are constants shared
 * between tests, which only query them.
 */
#include "Engine/Physics/PhysicsShape.h"

#include <gtest/gtest.h>

#include <random>

namespace {

constexpr float kExact = 1e-4f;

void ExpectNear(Vector3 expected, Vector3 actual, float tolerance = kExact) {
    EXPECT_NEAR(expected.x, actual.x, tolerance);
    EXPECT_NEAR(expected.y, actual.y, tolerance);
    EXPECT_NEAR(expected.z, actual.z, tolerance);
}

// The arguments are the centre, the rotation and the half extents, so this box is 2 by 1 by 4
// before it is turned.
const PhysicsShape kTurnedBox = PhysicsShape::Box({1, 2, 3}, AngleAxis(30, kUp), {1, 0.5f, 2});
const PhysicsShape kBall = PhysicsShape::Sphere({0, 1, 0}, 1.5f);
// The two points are the ends of the core line and the radius is added around it, so the pill
// spans y from 0 to 2.
const PhysicsShape kPill = PhysicsShape::Capsule({0, 0.5f, 0}, {0, 1.5f, 0}, 0.5f);

struct RayCase {
    const char* name;
    PhysicsShape shape;
    Vector3 origin;
    Vector3 direction;
    std::optional<float> distance;  // none: a miss
    Vector3 normal;
};

TEST(PhysicsShapeTest, RaysEnterShapesExactly) {
    // Directions have unit length, so distances are in world units. For the ball off centre, the
    // ray runs at x = 1.2 and meets the surface sqrt(1.5² - 1.2²) = 0.9 above the centre, at y =
    // 1.9, after 10 - 1.9 = 8.1; the normal is (1.2, 0.9) / 1.5. For the pill cap off axis, the
    // lower cap's centre is at y = 0.5 and the surface lies 0.4 below it at x = 0.3, so the ray
    // from y = -3 travels 3.1.
    const RayCase cases[] = {
        {"box face", PhysicsShape::Box({}, {}, {1, 1, 1}), {0, 0, -5}, kForward, 4, {0, 0, -1}},
        {"turned box side", kTurnedBox, kTurnedBox.Centre() - AngleAxis(30, kUp) * Vector3(6, 0, 0),
         AngleAxis(30, kUp) * kRight, 5, AngleAxis(30, kUp) * -kRight},
        {"box passed by", PhysicsShape::Box({}, {}, {1, 1, 1}), {0, 1.01f, -5}, kForward, std::nullopt, {}},
        {"box behind", PhysicsShape::Box({}, {}, {1, 1, 1}), {0, 0, 5}, kForward, std::nullopt, {}},
        {"ball from above", kBall, {0, 10, 0}, -kUp, 7.5f, kUp},
        {"ball off centre", kBall, {1.2f, 10, 0}, -kUp, 8.1f, {0.8f, 0.6f, 0}},
        {"pill side", kPill, {-3, 1, 0}, kRight, 2.5f, -kRight},
        {"pill cap", kPill, {0, 5, 0}, -kUp, 3, kUp},
        {"pill cap off axis", kPill, {0.3f, -3, 0}, kUp, 3.5f - 0.4f, Vector3(0.3f, -0.4f, 0) / 0.5f},
        {"pill along its axis, beside it", kPill, {0.6f, -3, 0}, kUp, std::nullopt, {}},
    };
    for (const RayCase& test : cases) {
        SCOPED_TRACE(test.name);
        const auto contact = test.shape.CastRay(test.origin, test.direction, 100);
        // Hit or miss has to agree before either optional is read below, so a mismatch ends the
        // test here.
        ASSERT_EQ(test.distance.has_value(), contact.has_value());
        if (!contact) continue;
        EXPECT_NEAR(*test.distance, contact->distance, kExact);
        ExpectNear(test.origin + test.direction * *test.distance, contact->point);
        ExpectNear(test.normal, contact->normal);
    }
}

TEST(PhysicsShapeTest, RayStartingInOrOnAShapeMissesIt) {
    for (const PhysicsShape& shape : {kTurnedBox, kBall, kPill}) {
        EXPECT_FALSE(shape.CastRay(shape.Centre(), kForward, 100));
        // The closest point to a spot 50 above the centre is on the top of the shape. From there
        // one ray goes down through the inside and the other leaves at once, and neither may count
        // as a hit.
        const Vector3 onSurface = shape.ClosestPoint(shape.Centre() + Vector3(0, 50, 0));
        EXPECT_FALSE(shape.CastRay(onSurface, -kUp, 100));
        EXPECT_FALSE(shape.CastRay(onSurface, kUp, 100));
    }
}

TEST(PhysicsShapeTest, RayStopsAtItsReach) {
    const PhysicsShape box = PhysicsShape::Box({}, {}, {1, 1, 1});
    // The near face is at z = -1, which is 4 from the origin. The reach is inclusive: 3.99 falls
    // short, and exactly 4 still hits.
    EXPECT_FALSE(box.CastRay({0, 0, -5}, kForward, 3.99f));
    EXPECT_TRUE(box.CastRay({0, 0, -5}, kForward, 4));
}

TEST(PhysicsShapeTest, SphereTouchingAtTheStartMeetsAtDistanceZero) {
    const PhysicsShape box = PhysicsShape::Box({}, {}, {1, 1, 1});
    // A zero direction and a zero reach make this a plain overlap test. The sphere extends from x
    // = 3 down to 0.5, past the face at x = 1, and the contact is reported on that face.
    const auto outside = box.CastSphere({3, 0, 0}, Vector3(), 2.5f, 0);
    ASSERT_TRUE(outside);
    EXPECT_EQ(0, outside->distance);
    ExpectNear({1, 0, 0}, outside->point);
    ExpectNear(kRight, outside->normal);

    // With the sphere's centre inside the box there is no line from the surface out to the centre
    // to take a normal from. The contact point is then the centre itself, and the normal points
    // back against the sweep.
    const auto inside = box.CastSphere({0.5f, 0, 0}, kForward, 0.1f, 10);
    ASSERT_TRUE(inside);
    EXPECT_EQ(0, inside->distance);
    ExpectNear({0.5f, 0, 0}, inside->point);
    ExpectNear(-kForward, inside->normal);

    // A radius of 1.9 reaches only to x = 1.1, which leaves a gap of 0.1 before the face.
    EXPECT_FALSE(box.CastSphere({3, 0, 0}, Vector3(), 1.9f, 0));
}

/// How far a sphere moves before it touches the shape, found by halving steps on the distance to the shape.
std::optional<float> TouchByHalving(const PhysicsShape& shape, Vector3 origin, Vector3 direction, float radius,
                                    float reach) {
    const auto touches = [&](float t) {
        const Vector3 centre = origin + direction * t;
        return Distance(centre, shape.ClosestPoint(centre)) <= radius;
    };
    // Coarse steps find the first touching stretch; the shape is convex, so touching is one interval.
    constexpr int kSteps = 4000;
    // A negative high means that no touching step was found. Low starts at 0 without being tested,
    // so the caller must pass a sphere that doesn't touch at its origin.
    float low = 0, high = -1;
    for (int step = 1; step <= kSteps; ++step) {
        const float t = reach * step / kSteps;
        if (touches(t)) {
            high = t;
            break;
        }
        low = t;
    }
    if (high < 0) return std::nullopt;
    // The conditional picks which variable to assign: a touching midpoint becomes high, any other
    // becomes low. High therefore stays a touching distance and low a clear one while the gap
    // between them halves, from 0.004 at the start for a reach of 16.
    for (int i = 0; i < 40; ++i) (touches((low + high) / 2) ? high : low) = (low + high) / 2;
    return high;
}

// Sweeps that pass near edges and corners are where a grown box differs from a box with round edges.
TEST(PhysicsShapeTest, SphereSweepsAgreeWithASearchOfTheDistance) {
    // The fixed seed repeats the same generator output in each run, so the sweep number in a
    // failure message can be found again.
    std::mt19937 random(7);
    std::uniform_real_distribution<float> spread(-1, 1);
    const PhysicsShape shapes[] = {kTurnedBox, kBall, kPill, PhysicsShape::Box({}, Euler(20, 35, 10), {2, 1, 0.5f})};
    int hits = 0;
    for (const PhysicsShape& shape : shapes) {
        for (int i = 0; i < 300; ++i) {
            const Vector3 origin =
                shape.Centre() + Normalized(Vector3(spread(random), spread(random), spread(random))) * 8.0f;
            // The target lies up to 3 from the centre on each axis, so sweeps go through the
            // shape, graze it or miss it. It is at most about 8 + 5.2 = 13.2 from the origin,
            // within the reach of 16.
            const Vector3 target = shape.Centre() + Vector3(spread(random), spread(random), spread(random)) * 3.0f;
            const Vector3 direction = Normalized(target - origin);
            // The radius runs from 0.25 to 1.75, as the bracket runs from 0 to 2.
            const float radius = 0.25f + 0.75f * (spread(random) + 1);
            const float reach = 16;
            // The search needs a clear start, and a touch at the start follows other rules, which
            // have a test of their own.
            if (Distance(origin, shape.ClosestPoint(origin)) <= radius) continue;
            const auto expected = TouchByHalving(shape, origin, direction, radius, reach);
            const auto contact = shape.CastSphere(origin, direction, radius, reach);
            ASSERT_EQ(expected.has_value(), contact.has_value()) << "sweep " << i;
            if (!contact) continue;
            ++hits;
            EXPECT_NEAR(*expected, contact->distance, 1e-3f) << "sweep " << i;
            // At the moment of touching, the contact must be the shape's closest point to the
            // sphere's centre, and the normal must run from there to the centre.
            const Vector3 centre = origin + direction * contact->distance;
            ExpectNear(shape.ClosestPoint(centre), contact->point, 1e-3f);
            ExpectNear(Normalized(centre - contact->point), contact->normal, 1e-3f);
        }
    }
    // Sweeps that both methods call a miss compare no contact. Of the 1200 sweeps more than half
    // must hit, or the test would pass while checking little.
    EXPECT_GT(hits, 600);
}

TEST(PhysicsShapeTest, BoundsOfATurnedBox) {
    const PhysicsShape box = PhysicsShape::Box({1, 0, 0}, AngleAxis(45, kUp), {1, 2, 1});
    const Bounds bounds = box.WorldBounds();
    // Turned by 45 degrees, half extents of 1 in x and z each add cos 45 = 0.707 to an axis, 1.414
    // together. The turn is about the up axis, so y keeps its 2.
    const float reach = std::sqrt(2.0f);
    ExpectNear({1 - reach, -2, -reach}, bounds.min);
    ExpectNear({1 + reach, 2, reach}, bounds.max);
}

/// The farthest that the shape reaches along a unit direction.
float Support(const PhysicsShape& shape, Vector3 direction) {
    // Far out along the direction, the nearest point of a convex shape is the one that reaches farthest.
    constexpr float kFar = 1000;
    // The result is measured from the world origin, not from the shape's centre, so it compares
    // directly with the dot product of a normal and a triangle corner.
    return glm::dot(shape.ClosestPoint(shape.Centre() + direction * kFar), direction);
}

TEST(PhysicsShapeTest, TrianglesWrapTheShapeFacingOutwards) {
    const PhysicsShape shapes[] = {kTurnedBox, kBall, kPill, PhysicsShape::Capsule({1, 1, 1}, {3, 2, 0}, 0.7f)};
    for (const PhysicsShape& shape : shapes) {
        std::vector<Vector3> triangles;
        shape.AppendTriangles(triangles);
        ASSERT_FALSE(triangles.empty());
        ASSERT_EQ(0u, triangles.size() % 3);
        // Starts from a real corner, because an empty box at the origin would wrongly widen the
        // result for shapes that lie elsewhere.
        Bounds around{triangles[0], triangles[0]};
        for (size_t i = 0; i < triangles.size(); i += 3) {
            const Vector3 a = triangles[i], b = triangles[i + 1], c = triangles[i + 2];
            const Vector3 normal = Normalized(glm::cross(b - a, c - a));
            // A triangle without area has no facing direction, so the two face checks below would
            // mean nothing for it.
            ASSERT_FALSE(IsZero(normal)) << "triangle " << i / 3;
            // Clockwise seen from outside: the normal points away from the centre, and no part of the shape lies
            // beyond the face.
            EXPECT_GT(glm::dot(normal, a - shape.Centre()), 0) << "triangle " << i / 3;
            EXPECT_LE(Support(shape, normal), glm::dot(normal, a) + kExact) << "triangle " << i / 3;
            for (const Vector3& corner : {a, b, c}) {
                around.min = glm::min(around.min, corner);
                around.max = glm::max(around.max, corner);
            }
        }
        const Bounds bounds = shape.WorldBounds();
        // Flat triangles around a round shape must lie outside it, so their box has to cover the
        // shape's own box on each side.
        EXPECT_TRUE(glm::all(glm::lessThanEqual(around.min, bounds.min + kExact)));
        EXPECT_TRUE(glm::all(glm::greaterThanEqual(around.max, bounds.max - kExact)));
        // A hull, not a loose wrapping: no more than a tenth beyond the shape's box.
        EXPECT_LT(Length(around.Size()), Length(bounds.Size()) * 1.1f);
    }
}

}  // namespace
