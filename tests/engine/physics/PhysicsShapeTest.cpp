/*
 * Checks how shapes and bodies are built: which geometry is refused, how polygons are normalised,
 * how mass and moment follow from the shapes, and how shapes relate to the body that holds them.
 * Factories answer bad input with a null pointer and a log line, which the tests read by capturing
 * stderr. Bodies derive their mass from their shapes, so adding, removing or changing a shape is
 * followed by a fresh look at the sums. No test here runs a scene; the shapes and bodies are
 * examined without stepping.
 */
#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "engine/physics/PhysicsShapeBox.h"
#include "engine/physics/PhysicsShapeCircle.h"
#include "engine/physics/PhysicsShapeEdgeBox.h"
#include "engine/physics/PhysicsShapeEdgePolygon.h"
#include "engine/physics/PhysicsShapeEdgeSegment.h"
#include "engine/physics/PhysicsShapePolygon.h"
#include "tests/engine/physics/PhysicsFixture.h"

using namespace engine;

namespace {

class PhysicsShapeTest : public physicstest::PhysicsTest {};

// Comparisons with NaN are false, so a plain test such as "radius <= 0" lets it pass; the cases
// below make sure it is refused too.
const float NaN = std::numeric_limits<float>::quiet_NaN();

TEST_F(PhysicsShapeTest, BadGeometryIsRefusedWithALogLine)
{
    // Three distinct points that enclose no area: the count is enough, yet there is no polygon.
    const Vec2 line[] = {{0, 0}, {10, 10}, {20, 20}};
    const Vec2 two[] = {{0, 0}, {10, 0}};
    const Vec2 withNaN[] = {{0, 0}, {10, 0}, {NaN, 5}};
    const Vec2 samePoint[] = {{1, 1}, {1, 1}, {1, 1}};
    const PhysicsMaterial negative(-1.0f, 0.5f, 0.5f);
    struct Case {
        const char* what;
        // A callable rather than a finished shape, so that the factory runs inside the stderr
        // capture of its own case.
        std::function<PhysicsShape*()> make;
    };
    // The null pointer comes with a count of 5, so the pointer has to be checked before any point
    // is read.
    const Case cases[] = {
        {"polygon of two points", [&] { return PhysicsShapePolygon::create(two, 2); }},
        {"polygon on one line", [&] { return PhysicsShapePolygon::create(line, 3); }},
        {"polygon with a NaN", [&] { return PhysicsShapePolygon::create(withNaN, 3); }},
        {"polygon of no points", [&] { return PhysicsShapePolygon::create(nullptr, 5); }},
        {"circle of radius 0", [] { return PhysicsShapeCircle::create(0.0f); }},
        {"circle of negative radius", [] { return PhysicsShapeCircle::create(-3.0f); }},
        {"circle of NaN radius", [] { return PhysicsShapeCircle::create(NaN); }},
        {"circle at a NaN offset", [] { return PhysicsShapeCircle::create(3.0f, PHYSICSBODY_MATERIAL_DEFAULT, Vec2(NaN, 0)); }},
        {"box of no width", [] { return PhysicsShapeBox::create(Size(0, 10)); }},
        {"box of negative density", [&] { return PhysicsShapeBox::create(Size(10, 10), negative); }},
        {"segment of one point", [] { return PhysicsShapeEdgeSegment::create(Vec2(5, 5), Vec2(5, 5)); }},
        {"segment of negative border",
         [] { return PhysicsShapeEdgeSegment::create(Vec2(0, 0), Vec2(5, 5), PHYSICSBODY_MATERIAL_DEFAULT, -1.0f); }},
        {"edge box of NaN height", [] { return PhysicsShapeEdgeBox::create(Size(10, NaN)); }},
        {"edge polygon of two points", [&] { return PhysicsShapeEdgePolygon::create(two, 2); }},
        {"edge polygon of one repeated point", [&] { return PhysicsShapeEdgePolygon::create(samePoint, 3); }},
    };
    for (const Case& c : cases) {
        // Captured anew for each case, so a log line from one refusal cannot satisfy the check of
        // the next.
        testing::internal::CaptureStderr();
        PhysicsShape* shape = c.make();
        std::string log = testing::internal::GetCapturedStderr();
        EXPECT_EQ(shape, nullptr) << c.what;
        EXPECT_NE(log.find("E/physics"), std::string::npos) << c.what << ": " << log;
    }
    // The body factories pass the refusal on.
    testing::internal::CaptureStderr();
    // A body factory must not hand back a body without its shape when the shape is refused.
    EXPECT_EQ(PhysicsBody::createPolygon(two, 2), nullptr);
    EXPECT_EQ(PhysicsBody::createEdgeBox(Size(-1, 5)), nullptr);
    // The text is not examined; the call ends the capture, which keeps the expected errors out of
    // the test output and lets a later capture start.
    testing::internal::GetCapturedStderr();
}

TEST_F(PhysicsShapeTest, PolygonsBecomeTheirConvexHull)
{
    // A concave arrow head: the notch point is dropped and the corners turn counter-clockwise.
    const Vec2 arrow[] = {{0, 0}, {10, 5}, {0, 10}, {3, 5}};
    PhysicsShapePolygon* shape = PhysicsShapePolygon::create(arrow, 4, PHYSICSBODY_MATERIAL_DEFAULT, Vec2(100, 0));
    ASSERT_NE(shape, nullptr);
    const auto& hull = shape->getPoints();
    ASSERT_EQ(hull.size(), 3u);
    // The shoelace sum is positive for counter-clockwise corners, so one number checks both
    // winding and area. For (0, 0), (10, 5), (0, 10) it is (0 + 100 + 0) / 2 = 50, and shifting a
    // closed outline does not change it.
    float signedArea = 0;
    for (size_t i = 0; i < hull.size(); ++i)
        signedArea += hull[i].cross(hull[(i + 1) % hull.size()]) / 2;
    EXPECT_FLOAT_EQ(signedArea, 50.0f);
    EXPECT_FLOAT_EQ(shape->getArea(), 50.0f);
    // The centre is that of the triangle, (0 + 10 + 0) / 3, plus the offset of 100; the dropped
    // notch has no part in it.
    EXPECT_NEAR(shape->getCenter().x, 100.0f + 10.0f / 3, 1e-3f) << "the offset moves the hull";
}

TEST_F(PhysicsShapeTest, BodiesTakeMassFromDensityTimesArea)
{
    PhysicsBody* box = PhysicsBody::createBox(Size(20, 10));
    EXPECT_FLOAT_EQ(box->getMass(), 0.1f * 200.0f) << "the default density";
    const PhysicsMaterial& material = box->getFirstShape()->getMaterial();
    EXPECT_FLOAT_EQ(material.restitution, 0.5f);
    EXPECT_FLOAT_EQ(material.friction, 0.5f);
    // A solid box has the moment m (w² + h²) / 12, here 20 * 500 / 12, about 833.3.
    EXPECT_NEAR(box->getMoment(), 20.0f * (400.0f + 100.0f) / 12.0f, 1e-2f);

    // Shapes added one by one sum up; the moment is about the shared centre of mass.
    PhysicsBody* pair = PhysicsBody::create();
    // The discs lie evenly about the origin, so their shared centre of mass is at (0, 0), 20 units
    // from either centre.
    pair->addShape(PhysicsShapeCircle::create(10, PhysicsMaterial(1.0f, 0.5f, 0.5f), Vec2(-20, 0)));
    pair->addShape(PhysicsShapeCircle::create(10, PhysicsMaterial(1.0f, 0.5f, 0.5f), Vec2(20, 0)));
    float discMass = 3.14159265f * 100.0f;
    EXPECT_NEAR(pair->getMass(), 2 * discMass, 0.1f);
    // Each disc brings r² / 2 = 50 about its own centre and, by the parallel axis theorem, 20² =
    // 400 for its distance, both times its mass.
    EXPECT_NEAR(pair->getMoment(), 2 * discMass * (50.0f + 400.0f), 10.0f);
    // A density changed on a shape already in a body must reach the body's total: 3 + 1 = 4 disc
    // masses.
    pair->getShapes().at(0)->setDensity(3.0f);
    EXPECT_NEAR(pair->getMass(), 4 * discMass, 0.1f);
    // Takes away the disc that was made three times as dense, so what is left is one plain disc
    // and not three.
    pair->removeShape(pair->getFirstShape());
    EXPECT_NEAR(pair->getMass(), discMass, 0.1f);

    // An empty body or one of massless shapes gets a stand-in mass, never zero.
    PhysicsBody* empty = PhysicsBody::create();
    EXPECT_GT(empty->getMass(), 0.0f);
    EXPECT_GT(empty->getMoment(), 0.0f);
    EXPECT_EQ(PhysicsBody::createEdgeBox(Size(10, 10))->getMass(), 0.0f) << "static bodies have no mass";

    // An infinite moment means that no torque can turn the body; the mass is left out of this.
    pair->setRotationEnable(false);
    EXPECT_TRUE(std::isinf(pair->getMoment()));
}

TEST_F(PhysicsShapeTest, AShapeBelongsToOneBodyAtATime)
{
    PhysicsShapeCircle* shape = PhysicsShapeCircle::create(5);
    PhysicsBody* first = PhysicsBody::create();
    PhysicsBody* second = PhysicsBody::create();
    // Success returns the shape itself and refusal returns null, so callers can test the result.
    EXPECT_EQ(first->addShape(shape), shape);
    testing::internal::CaptureStderr();
    // The shape still belongs to the first body. Moving it silently would change that body's mass
    // behind its owner's back, so the second body has to refuse.
    EXPECT_EQ(second->addShape(shape), nullptr);
    EXPECT_EQ(second->addShape(nullptr), nullptr);
    // Both refusals share one capture, so this proves that at least one of them was logged.
    EXPECT_NE(testing::internal::GetCapturedStderr().find("E/physics"), std::string::npos);
    // Removal clears the shape's owner, which is what makes the next addShape succeed.
    first->removeShape(shape);
    EXPECT_EQ(second->addShape(shape), shape);
    EXPECT_EQ(shape->getBody(), second);
}

TEST_F(PhysicsShapeTest, BodyMasksReachEveryShape)
{
    PhysicsBody* body = PhysicsBody::create();
    PhysicsShape* a = body->addShape(PhysicsShapeCircle::create(5));
    PhysicsShape* b = body->addShape(PhysicsShapeBox::create(Size(4, 4)));
    // By default a shape is in every category and collides with everything, but asks for no
    // contact callbacks; tests that count contacts have to set the contact mask.
    EXPECT_EQ(a->getCategoryBitmask(), PhysicsShape::ALL_BITS);
    EXPECT_EQ(a->getCollisionBitmask(), PhysicsShape::ALL_BITS);
    EXPECT_EQ(a->getContactTestBitmask(), 0u);
    b->setContactTestBitmask(8);  // a shape may differ
    // The body's setter overwrites the 8 set on one shape above: it writes to the shapes rather
    // than keeping a default for those without a value.
    physicstest::PhysicsTest::setMasks(body, 2, 0xfffe, 3);
    body->setGroup(-1);
    for (PhysicsShape* shape : {a, b}) {
        EXPECT_EQ(shape->getCategoryBitmask(), 2u);
        EXPECT_EQ(shape->getCollisionBitmask(), 0xfffeu);
        EXPECT_EQ(shape->getContactTestBitmask(), 3u);
        EXPECT_EQ(shape->getGroup(), -1);
    }
}

} // namespace
