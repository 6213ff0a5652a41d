/*
 * Tests the cache that reads physics shapes from property lists and builds bodies from them. The
 * helper functions put the file text together from the inside out, fixtures into bodies and bodies
 * into a file, which a test writes to its own resource folder and loads by name. The tests then
 * look at the parsed definition, at the bodies created from it, or at both, which separates
 * reading faults from building faults. The cache outlives the base fixture's cleanup, so the test
 * class empties it itself.
 */
#include <string>
#include <vector>

#include "LittleGames/PhysicsShapeCache.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsShape.h"
#include "tests/Classes/LittleGames/common/MiniGameFixture.h"

using engine::Vec2;

namespace {

// Property-list text for the shape files of these tests.
std::string polygonFixture(const std::vector<std::vector<std::string>>& polygons, const std::string& type = "POLYGON",
                           const std::string& density = "<real>0.2</real>")
{
    // The density comes in as a whole element and the points as raw strings, so a test can supply
    // a wrong type, a negative number or a malformed point without a second builder.
    std::string text = "<dict><key>density</key>" + density +
                       "<key>restitution</key><real>0.3</real><key>friction</key><real>0.4</real>"
                       "<key>tag</key><integer>4</integer><key>group</key><integer>-1</integer>"
                       "<key>category_mask</key><integer>2</integer><key>collision_mask</key><integer>65534</integer>"
                       "<key>contact_test_mask</key><integer>3</integer>"
                       "<key>fixture_type</key><string>" + type + "</string><key>polygons</key><array>";
    // One fixture can hold several polygons, each an array of its own points.
    for (const auto& polygon : polygons) {
        text += "<array>";
        for (const std::string& point : polygon)
            text += "<string>" + point + "</string>";
        text += "</array>";
    }
    return text + "</array></dict>";
}

std::string circleFixture(float radius, const std::string& position)
{
    // The radius passes through std::to_string, so 8 is written as 8.000000. The centre is stored
    // under the key position inside the nested circle dictionary.
    return "<dict><key>density</key><real>1</real><key>restitution</key><real>0</real><key>friction</key><real>0</real>"
           "<key>tag</key><integer>2</integer><key>group</key><integer>0</integer>"
           "<key>category_mask</key><integer>1</integer><key>collision_mask</key><integer>1</integer>"
           "<key>contact_test_mask</key><integer>3</integer><key>fixture_type</key><string>CIRCLE</string>"
           "<key>circle</key><dict><key>radius</key><real>" + std::to_string(radius) +
           "</real><key>position</key><string>" + position + "</string></dict></dict>";
}

std::string body(const std::string& name, const std::vector<std::string>& fixtures)
{
    // The settings carry different numbers, for example 0.5 for linear and 0.25 for angular
    // damping, so a reader that swaps two of them is caught.
    std::string text = "<key>" + name + "</key><dict><key>anchorpoint</key><string>{0.5,0.25}</string>"
                       "<key>is_dynamic</key><true/><key>affected_by_gravity</key><false/>"
                       "<key>allows_rotation</key><true/><key>linear_damping</key><real>0.5</real>"
                       "<key>angular_damping</key><real>0.25</real><key>velocity_limit</key><real>900</real>"
                       "<key>angular_velocity_limit</key><real>12</real><key>fixtures</key><array>";
    for (const std::string& fixture : fixtures)
        text += fixture;
    return text + "</array></dict>";
}

std::string shapeFile(const std::vector<std::string>& bodies, int format = 1)
{
    // Format 1 is the one the cache accepts; the parameter exists so that a test can write a file
    // with another number.
    std::string text = "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>bodies</key><dict>";
    for (const std::string& b : bodies)
        text += b;
    return text + "</dict><key>metadata</key><dict><key>format</key><integer>" + std::to_string(format) +
           "</integer></dict></dict></plist>";
}

// A 20 by 20 square around the origin, listed counter-clockwise: the valid polygon that stands
// beside the bad entries.
const std::vector<std::string> kSquare = {"{-10,-10}", "{10,-10}", "{10,10}", "{-10,10}"};

class PhysicsShapeCacheTest : public minitest::MiniGameFixture {
protected:
    void TearDown() override
    {
        // The cache is a singleton, and a body left in it under a name such as "c" would be found
        // by the next test.
        cache()->removeAllShapes();
        MiniGameFixture::TearDown();
    }
    static PhysicsShapeCache* cache() { return PhysicsShapeCache::getInstance(); }
};

TEST_F(PhysicsShapeCacheTest, TheShippedArmBuildsTwoBarsWithTheObstacleMasks)
{
    ASSERT_TRUE(cache()->addShapesWithFile("img/physical/rotateShape.plist"));
    engine::PhysicsBody* arm = cache()->createBodyWithName("obstacle_three.png");
    ASSERT_NE(arm, nullptr);
    // The two bars of the arm become two shapes on one body.
    ASSERT_EQ(arm->getShapes().size(), 2u);
    for (engine::PhysicsShape* shape : arm->getShapes()) {
        EXPECT_EQ(shape->getTag(), 4);
        EXPECT_EQ(shape->getCategoryBitmask(), 2u);
        // In 0xfffe the lowest bit is clear, so category 1 is not in the arm's collision mask,
        // although contact with it can still be reported.
        EXPECT_EQ(shape->getCollisionBitmask(), 0xfffeu);
        // A positive area shows that the points form a real polygon, not a line.
        EXPECT_GT(shape->getArea(), 0.0f);
    }
    EXPECT_FALSE(arm->isGravityEnabled());
}

TEST_F(PhysicsShapeCacheTest, BuildsBodiesWithTheFileSettingsDividedByTheScale)
{
    writeResource("shapes.plist",
                  shapeFile({body("thing", {polygonFixture({{"{10,20}", "{30,20}", "{30,40}"}}), circleFixture(8, "{4,-6}")})}));
    // Lengths are divided by the scale of 2: the point {10,20} becomes (5, 10), the radius 8
    // becomes 4 and the centre {4,-6} becomes (2, -3). The anchor point is a fraction of the size
    // and stays as it is.
    ASSERT_TRUE(cache()->addShapesWithFile("shapes.plist", 2.0f));
    BodyDef* def = cache()->getBodyDef("thing");
    ASSERT_NE(def, nullptr);
    EXPECT_EQ(def->anchorPoint, Vec2(0.5f, 0.25f));  // not scaled
    ASSERT_EQ(def->fixtures.size(), 2u);
    // Fixtures keep the order of the file, so index 0 is the polygon and index 1 the circle, in
    // the definition and among the body's shapes alike.
    FixtureData* polygon = def->fixtures.at(0);
    ASSERT_EQ(polygon->polygons.size(), 1u);
    EXPECT_EQ(polygon->polygons.at(0)->vertices.at(0), Vec2(5, 10));
    EXPECT_EQ(polygon->group, -1);
    FixtureData* circle = def->fixtures.at(1);
    EXPECT_EQ(circle->fixtureType, FixtureData::Circle);
    EXPECT_FLOAT_EQ(circle->radius, 4.0f);
    EXPECT_EQ(circle->center, Vec2(2, -3));

    engine::PhysicsBody* a = cache()->createBodyWithName("thing");
    // Two bodies from one definition must not share shapes. Equal areas further down show that
    // both were still built from the same data.
    engine::PhysicsBody* b = cache()->createBodyWithName("thing");
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    EXPECT_NE(a->getFirstShape(), b->getFirstShape());
    EXPECT_FLOAT_EQ(a->getFirstShape()->getArea(), b->getFirstShape()->getArea());
    EXPECT_TRUE(a->isDynamic());
    EXPECT_TRUE(a->isRotationEnabled());
    EXPECT_FLOAT_EQ(a->getVelocityLimit(), 900.0f);
    EXPECT_FLOAT_EQ(a->getAngularDamping(), 0.25f);
    ASSERT_EQ(a->getShapes().size(), 2u);
    EXPECT_FLOAT_EQ(a->getShapes().at(0)->getDensity(), 0.2f);
    EXPECT_EQ(a->getShapes().at(1)->getCenter(), Vec2(2, -3));
}

TEST_F(PhysicsShapeCacheTest, LookupsFallBackToTheNameBeforeTheLastDot)
{
    writeResource("shapes.plist", shapeFile({body("a.b", {polygonFixture({kSquare})}), body("c", {polygonFixture({kSquare})})}));
    ASSERT_TRUE(cache()->addShapesWithFile("shapes.plist"));
    // Only the part after the last dot is cut, so "a.b.png" leads to "a.b"; cutting at the first
    // dot would look for "a", which is not in the file.
    EXPECT_EQ(cache()->getBodyDef("a.b.png"), cache()->getBodyDef("a.b"));
    EXPECT_NE(cache()->getBodyDef("c.png"), nullptr);
    // When neither the full name nor the shortened one is known the lookup gives null, and
    // creating a body gives null too.
    EXPECT_EQ(cache()->getBodyDef("d"), nullptr);
    EXPECT_EQ(cache()->createBodyWithName("d.png"), nullptr);
}

TEST_F(PhysicsShapeCacheTest, ALoadReplacesTheBodiesOfTheSameName)
{
    writeResource("shapes.plist", shapeFile({body("c", {polygonFixture({kSquare})})}));
    ASSERT_TRUE(cache()->addShapesWithFile("shapes.plist"));
    BodyDef* first = cache()->getBodyDef("c");
    // Retained so that the old definition stays alive after it is replaced. Otherwise the new one
    // could be allocated at the same address and the pointer comparison below would mean nothing.
    first->retain();
    // The file name stays the same while the contents change, so the second load has to read the
    // file again instead of treating it as already loaded.
    writeResource("shapes.plist", shapeFile({body("c", {polygonFixture({kSquare, kSquare})})}));
    ASSERT_TRUE(cache()->addShapesWithFile("shapes.plist"));
    EXPECT_NE(cache()->getBodyDef("c"), first);
    // Two polygons instead of one prove that the data of the second file is in use.
    EXPECT_EQ(cache()->getBodyDef("c")->fixtures.at(0)->polygons.size(), 2u);
    // Balances the retain above.
    first->release();

    EXPECT_TRUE(cache()->removeShapesWithFile("shapes.plist"));
    EXPECT_EQ(cache()->getBodyDef("c"), nullptr);
}

TEST_F(PhysicsShapeCacheTest, FilesThatCannotBeUsedAddNothing)
{
    // Sound apart from its format number, so the refusal can only come from that.
    writeResource("format2.plist", shapeFile({body("c", {polygonFixture({kSquare})})}, 2));
    writeResource("broken.plist", "<plist><dict><key>bodies</key>");
    // The third file is never written, which covers the case of a file that is not found.
    const char* files[] = {"format2.plist", "broken.plist", "missing.plist"};
    for (const char* file : files) {
        EXPECT_FALSE(cache()->addShapesWithFile(file)) << file;
        EXPECT_EQ(cache()->getBodyDef("c"), nullptr) << file;
    }
    // Removing by a file whose format is refused reports failure, as loading it does.
    EXPECT_FALSE(cache()->removeShapesWithFile("format2.plist"));
}

TEST_F(PhysicsShapeCacheTest, AnUnknownFixtureTypeEndsTheLoadKeepingWhatWasRead)
{
    // Type names are case-sensitive: "polygon" is unknown where "POLYGON" is valid. The good
    // fixture stands first because reading stops at the unknown one, and what came before it is
    // kept.
    writeResource("shapes.plist", shapeFile({body("c", {polygonFixture({kSquare}), polygonFixture({kSquare}, "polygon")})}));
    // The result is false although the body is usable, so a false return does not mean that
    // nothing was added.
    EXPECT_FALSE(cache()->addShapesWithFile("shapes.plist"));
    BodyDef* def = cache()->getBodyDef("c");
    ASSERT_NE(def, nullptr);
    EXPECT_EQ(def->fixtures.size(), 1u);
    engine::PhysicsBody* body = cache()->createBodyWithName("c");
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->getShapes().size(), 1u);
}

TEST_F(PhysicsShapeCacheTest, BadEntriesAreSkippedWithALogLineAndTheRestIsBuilt)
{
    // Each fixture breaks one rule. In the infinite point, 1e999 is beyond the range of a double
    // and so does not give a finite coordinate.
    const struct {
        const char* name;
        std::string fixture;
    } cases[] = {
        {"two points", polygonFixture({{"{0,0}", "{10,0}"}})},
        {"a point without a number", polygonFixture({{"{0,0}", "{a,3}", "{10,10}"}})},
        {"a point without braces", polygonFixture({{"0,0", "{10,0}", "{10,10}"}})},
        {"an infinite point", polygonFixture({{"{0,0}", "{1e999,0}", "{10,10}"}})},
        {"a density that is text", polygonFixture({kSquare}, "POLYGON", "<string>heavy</string>")},
        {"a negative density", polygonFixture({kSquare}, "POLYGON", "<real>-1</real>")},
        {"a zero radius", circleFixture(0, "{0,0}")},
        {"a bad circle position", circleFixture(5, "{0;0}")},
    };
    for (const auto& c : cases) {
        // Without this the body "c" of the previous case could pass for the result of this one.
        cache()->removeAllShapes();
        // The bad fixture comes before the good one, so the square is only found if reading goes
        // on past the error.
        writeResource("shapes.plist", shapeFile({body("c", {c.fixture, polygonFixture({kSquare})})}));
        // GoogleTest allows one capture of stderr at a time, so each round must end its own with
        // GetCapturedStderr before the next begins.
        testing::internal::CaptureStderr();
        cache()->addShapesWithFile("shapes.plist");
        std::string logged = testing::internal::GetCapturedStderr();
        EXPECT_NE(logged.find("body \"c\""), std::string::npos) << c.name << ": " << logged;
        BodyDef* def = cache()->getBodyDef("c");
        ASSERT_NE(def, nullptr) << c.name;
        // Exactly one fixture, the square, is left; the bad one must not remain as an empty entry.
        EXPECT_EQ(def->fixtures.size(), 1u) << c.name;
        engine::PhysicsBody* body = cache()->createBodyWithName("c");
        ASSERT_NE(body, nullptr) << c.name;
        EXPECT_EQ(body->getShapes().size(), 1u) << c.name;
    }

    // A body missing a required key is skipped whole.
    writeResource("shapes.plist", shapeFile({"<key>c</key><dict><key>fixtures</key><array/></dict>"}));
    // The last case left a "c" behind, which would hide that the incomplete body was skipped.
    cache()->removeAllShapes();
    EXPECT_FALSE(cache()->addShapesWithFile("shapes.plist"));
    EXPECT_EQ(cache()->getBodyDef("c"), nullptr);
}

} // namespace
