/*
 * Turns property-list shape files into named body definitions and builds engine bodies from them
 * on request. Loading checks the format, then reads each body and its fixtures through a small
 * typed reader that remembers the first bad key, and stores the results by name. Building looks a
 * definition up and makes new engine shapes from it, so one definition can serve many sprites.
 * Definitions have to be loaded before a body is asked for, and removing them empties them before
 * they leave the map.
 */
#include "LittleGames/PhysicsShapeCache.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"
#include "engine/nodes/Sprite.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsMaterial.h"
#include "engine/physics/PhysicsShapeCircle.h"
#include "engine/physics/PhysicsShapePolygon.h"

using engine::Value;
using engine::ValueMap;
using engine::ValueVector;
using engine::Vec2;

namespace {

constexpr const char* kTag = "PhysicsShapeCache";
constexpr int kMinPolygonPoints = 3;

// The result points into the map, so it is valid only while that map lives and is not changed.
const Value* entry(const ValueMap& map, const char* key)
{
    auto found = map.find(key);
    return found == map.end() ? nullptr : &found->second;
}

// A number may be stored as any of the numeric types, so all of them are accepted; strings and
// booleans are not converted. Infinity and NaN are refused here, which lets the callers do
// arithmetic without checking again.
bool isNumber(const Value* value)
{
    if (value == nullptr)
        return false;
    switch (value->getType()) {
    case Value::Type::INTEGER:
    case Value::Type::UNSIGNED:
    case Value::Type::FLOAT:
    case Value::Type::DOUBLE:
    case Value::Type::BYTE:
        return std::isfinite(value->asDouble());
    default:
        return false;
    }
}

// Each reader leaves `out` alone and names the key in `missing` when the value is absent or of
// the wrong kind.
struct Reader {
    // Held by reference: the map must outlive the reader.
    const ValueMap& map;
    // Keeps the first key that failed and is not overwritten by later ones. A caller can therefore
    // read all its keys in a row, test this once, and log the key that went wrong first. The zero
    // or null returned for a failed key must not be used before that test.
    const char* missing = nullptr;

    float real(const char* key)
    {
        const Value* value = entry(map, key);
        if (!isNumber(value)) {
            missing = missing ? missing : key;
            return 0.0f;
        }
        return value->asFloat();
    }
    int integer(const char* key)
    {
        const Value* value = entry(map, key);
        // A whole number stored as a floating type passes, so 2.0 reads as 2, while 2.5 counts as
        // unreadable.
        if (!isNumber(value) || value->asDouble() != std::floor(value->asDouble())) {
            missing = missing ? missing : key;
            return 0;
        }
        // The detour through long long keeps the low 32 bits of a mask too large for int:
        // 4294967295 becomes -1 here, and setShapeProperties casts it back to 0xffffffff.
        return static_cast<int>(static_cast<long long>(value->asDouble()));
    }
    bool boolean(const char* key)
    {
        const Value* value = entry(map, key);
        if (value == nullptr || value->getType() != Value::Type::BOOLEAN) {
            missing = missing ? missing : key;
            return false;
        }
        return value->asBool();
    }
    Vec2 point(const char* key)
    {
        const Value* value = entry(map, key);
        Vec2 point;
        // An absent value, a non-string and a malformed string all end the same way, with the
        // point left as constructed.
        if (value == nullptr || value->getType() != Value::Type::STRING ||
            !PhysicsShapeCache::pointFromString(value->asString(), point))
            missing = missing ? missing : key;
        return point;
    }
    const ValueMap* dictionary(const char* key)
    {
        const Value* value = entry(map, key);
        if (value == nullptr || value->getType() != Value::Type::MAP) {
            missing = missing ? missing : key;
            return nullptr;
        }
        return &value->asValueMap();
    }
    const ValueVector* array(const char* key)
    {
        const Value* value = entry(map, key);
        if (value == nullptr || value->getType() != Value::Type::VECTOR) {
            missing = missing ? missing : key;
            return nullptr;
        }
        return &value->asValueVector();
    }
};

} // namespace

PhysicsShapeCache* PhysicsShapeCache::getInstance()
{
    static PhysicsShapeCache instance;
    return &instance;
}

PhysicsShapeCache::~PhysicsShapeCache()
{
    removeAllShapes();
}

// Walks the text with one cursor that the small lambdas share and advance. The output is written
// only after the whole text has matched, so a failed call leaves the caller's point untouched.
// Blanks are allowed around each part: "{ 1.5, -2 }" gives (1.5, -2).
bool PhysicsShapeCache::pointFromString(const std::string& text, Vec2& point)
{
    const char* p = text.c_str();
    auto skipBlanks = [&p] {
        while (*p == ' ' || *p == '\t')
            ++p;
    };
    auto number = [&p](float& out) {
        char* end = nullptr;
        // strtod sets errno on a range error but does not clear it on success, so an old value
        // would look like a failure.
        errno = 0;
        const double value = std::strtod(p, &end);
        // An unmoved end pointer means no digits were found. The finite check is needed because
        // strtod also accepts words such as "inf" and "nan".
        if (end == p || errno == ERANGE || !std::isfinite(value))
            return false;
        out = static_cast<float>(value);
        p = end;
        return true;
    };
    auto expect = [&p, &skipBlanks](char c) {
        skipBlanks();
        // The cursor moves on even when the character does not match. That is harmless only
        // because the caller's chain of || stops at the first failure and reads nothing more
        // through it.
        return *p++ == c;
    };
    auto numberAfterBlanks = [&skipBlanks, &number](float& out) {
        skipBlanks();
        return number(out);
    };
    float x = 0.0f;
    float y = 0.0f;
    if (!expect('{') || !numberAfterBlanks(x) || !expect(',') || !numberAfterBlanks(y) || !expect('}'))
        return false;
    skipBlanks();
    // Anything left after the closing brace refuses the text, so "{1,2}x" is not a point.
    if (*p != '\0')
        return false;
    point = Vec2(x, y);
    return true;
}

// The returned dictionary lies inside root, so the caller has to keep root alive while using it.
const ValueMap* PhysicsShapeCache::bodiesOf(const ValueMap& root, const std::string& plist)
{
    if (root.empty())
        return nullptr;  // the file layer has logged why
    Reader reader{root};
    const ValueMap* metadata = reader.dictionary("metadata");
    // Missing metadata gives format 0, which differs from the supported 1 and so takes the same
    // error path as a wrong format.
    const int format = metadata ? Reader{*metadata}.integer("format") : 0;
    if (format != SUPPORTED_FORMAT) {
        ENGINE_ASSERT(false, "format not supported!");
        engine::log::error(kTag, "shape file \"%s\": format %d, only %d is read", plist.c_str(), format, SUPPORTED_FORMAT);
        return nullptr;
    }
    const ValueMap* bodies = reader.dictionary("bodies");
    if (bodies == nullptr)
        engine::log::error(kTag, "shape file \"%s\" has no \"bodies\" dictionary", plist.c_str());
    return bodies;
}

bool PhysicsShapeCache::addShapesWithFile(const std::string& plist)
{
    return addShapesWithFile(plist, 1.0f);
}

bool PhysicsShapeCache::addShapesWithFile(const std::string& plist, float scaleFactor)
{
    // Written as a negated comparison so that NaN is refused too. Coordinates are divided by this
    // factor, so zero cannot be let through.
    if (!(scaleFactor > 0.0f) || !std::isfinite(scaleFactor)) {
        engine::log::error(kTag, "shape file \"%s\": scale factor %g must be positive", plist.c_str(), scaleFactor);
        return false;
    }
    // A local copy that must stay in scope for the whole loop, since bodies points into it.
    const ValueMap root = engine::FileUtils::getInstance()->getValueMapFromFile(plist);
    const ValueMap* bodies = bodiesOf(root, plist);
    if (bodies == nullptr)
        return false;

    bool whole = true;
    for (const auto& [name, value] : *bodies) {
        if (value.getType() != Value::Type::MAP) {
            engine::log::error(kTag, "shape file \"%s\": body \"%s\" is not a dictionary, skipped", plist.c_str(),
                               name.c_str());
            whole = false;
            continue;
        }
        bool unknownFixtureType = false;
        // A null body means a required key was bad; the flag is separate, because a body with an
        // unknown fixture type still comes back with the fixtures read before it.
        BodyDef* body = readBody(name, value.asValueMap(), scaleFactor, unknownFixtureType);
        if (body != nullptr) {
            bodyDefs.insert(name, body);
            // Drops the reference from new; the map holds its own.
            body->release();
        } else {
            whole = false;
        }
        // Checked after the insert, so the partly read body is kept, but the bodies after it in
        // the map are not read.
        if (unknownFixtureType)
            return false;  // what was read so far stays
    }
    return whole;
}

// Reads every body key first and checks once, then adds the fixtures. The caller owns the
// reference returned and has to release it. A bad fixture is left out without giving up the body.
BodyDef* PhysicsShapeCache::readBody(const std::string& name, const ValueMap& map, float scaleFactor,
                                     bool& unknownFixtureType)
{
    Reader reader{map};
    auto* body = new BodyDef();
    // Lengths in the fixtures are scaled, but this point is stored as it stands in the file.
    body->anchorPoint = reader.point("anchorpoint");
    body->isDynamic = reader.boolean("is_dynamic");
    body->affectedByGravity = reader.boolean("affected_by_gravity");
    body->allowsRotation = reader.boolean("allows_rotation");
    body->linearDamping = reader.real("linear_damping");
    body->angularDamping = reader.real("angular_damping");
    body->velocityLimit = reader.real("velocity_limit");
    body->angularVelocityLimit = reader.real("angular_velocity_limit");
    const ValueVector* fixtures = reader.array("fixtures");
    if (reader.missing != nullptr) {
        engine::log::error(kTag, "body \"%s\": \"%s\" missing or not readable, body skipped", name.c_str(),
                           reader.missing);
        body->release();
        return nullptr;
    }
    // The array cannot be null here: a missing or mistyped one has set reader.missing and returned
    // above.
    for (const Value& value : *fixtures) {
        if (value.getType() != Value::Type::MAP) {
            engine::log::error(kTag, "body \"%s\": a fixture that is not a dictionary, skipped", name.c_str());
            continue;
        }
        auto* fixture = new FixtureData();
        if (readFixture(name, value.asValueMap(), scaleFactor, fixture, unknownFixtureType))
            body->fixtures.pushBack(fixture);
        // Balances the new on both paths: an accepted fixture lives on in the list, a refused one
        // is destroyed here.
        fixture->release();
        if (unknownFixtureType)
            break;
    }
    return body;
}

// Fills out step by step, so after a false result it may be half filled and the caller must drop
// it. The shared keys are checked before the type decides which shape data to read. Only an
// unrecognised type sets unknownFixtureType; other failures cost just this fixture.
bool PhysicsShapeCache::readFixture(const std::string& body, const ValueMap& map, float scaleFactor,
                                    FixtureData* out, bool& unknownFixtureType)
{
    Reader reader{map};
    out->density = reader.real("density");
    out->restitution = reader.real("restitution");
    out->friction = reader.real("friction");
    out->tag = reader.integer("tag");
    out->group = reader.integer("group");
    out->categoryMask = reader.integer("category_mask");
    out->collisionMask = reader.integer("collision_mask");
    out->contactTestMask = reader.integer("contact_test_mask");
    // Looked up outside the reader, so a missing type is not reported as a missing key; it is
    // judged by the comparisons below.
    const Value* typeValue = entry(map, "fixture_type");
    const std::string type = typeValue && typeValue->getType() == Value::Type::STRING ? typeValue->asString() : "";
    if (reader.missing != nullptr) {
        engine::log::error(kTag, "body \"%s\": fixture \"%s\" missing or not a number, fixture skipped", body.c_str(),
                           reader.missing);
        return false;
    }
    // Zero is allowed for all three values; only negative ones are refused.
    if (out->density < 0.0f || out->restitution < 0.0f || out->friction < 0.0f) {
        engine::log::error(kTag, "body \"%s\": a negative material value, fixture skipped", body.c_str());
        return false;
    }

    if (type == "POLYGON") {
        out->fixtureType = FixtureData::Polygon;
        const ValueVector* polygons = reader.array("polygons");
        if (polygons == nullptr) {
            engine::log::error(kTag, "body \"%s\": polygon fixture without \"polygons\", skipped", body.c_str());
            return false;
        }
        for (size_t i = 0; i < polygons->size(); ++i) {
            const Value& points = (*polygons)[i];
            auto* polygon = new Polygon_Ex();
            bool good = points.getType() == Value::Type::VECTOR;
            // Testing good first keeps asValueVector from being called on a value that is not an
            // array, and ends the loop at the first bad point.
            for (size_t k = 0; good && k < points.asValueVector().size(); ++k) {
                const Value& text = points.asValueVector()[k];
                Vec2 point;
                good = text.getType() == Value::Type::STRING && pointFromString(text.asString(), point);
                // A point of "{32,16}" with a scale factor of 2 is stored as (16, 8). After a
                // failed parse a meaningless point is added, but the polygon is then dropped as a
                // whole.
                polygon->vertices.push_back(point / scaleFactor);
            }
            polygon->numVertices = static_cast<int>(polygon->vertices.size());
            if (!good || polygon->numVertices < kMinPolygonPoints)
                engine::log::error(kTag, "body \"%s\": polygon %zu %s, skipped", body.c_str(), i,
                                   good ? "has fewer than three points" : "has a point that is not \"{x,y}\"");
            else
                out->polygons.pushBack(polygon);
            polygon->release();
        }
        // One usable polygon is enough to keep the fixture; with none left it would add no shape
        // to the body.
        return !out->polygons.empty();
    }
    if (type == "CIRCLE") {
        out->fixtureType = FixtureData::Circle;
        const ValueMap* circle = reader.dictionary("circle");
        if (circle == nullptr) {
            engine::log::error(kTag, "body \"%s\": circle fixture without \"circle\", skipped", body.c_str());
            return false;
        }
        Reader circleReader{*circle};
        const float radius = circleReader.real("radius");
        const Vec2 position = circleReader.point("position");
        // Both keys are read before the test, so one message covers a missing radius, a radius of
        // zero or less and a bad position.
        if (circleReader.missing != nullptr || !(radius > 0.0f)) {
            engine::log::error(kTag, "body \"%s\": circle without a positive radius and a \"{x,y}\" position, skipped",
                               body.c_str());
            return false;
        }
        out->radius = radius / scaleFactor;
        out->center = position / scaleFactor;
        return true;
    }
    engine::log::error(kTag, "body \"%s\": fixture type \"%s\" is neither POLYGON nor CIRCLE; reading stops",
                       body.c_str(), type.c_str());
    // Tells readBody to stop its fixture loop and addShapesWithFile to stop the file.
    unknownFixtureType = true;
    return false;
}

// The exact name is tried first, so a definition whose own name contains a dot is still found.
// Only the last extension is cut: "a.b.png" falls back to "a.b", not to "a". The pointer belongs
// to the cache and is emptied when its definition is removed.
BodyDef* PhysicsShapeCache::getBodyDef(const std::string& name)
{
    if (BodyDef* found = bodyDefs.at(name))
        return found;
    const size_t dot = name.rfind('.');
    return bodyDefs.at(dot == std::string::npos ? name : name.substr(0, dot));
}

void PhysicsShapeCache::setBodyProperties(engine::PhysicsBody* body, BodyDef* bodyDef)
{
    body->setGravityEnable(bodyDef->affectedByGravity);
    body->setDynamic(bodyDef->isDynamic);
    body->setRotationEnable(bodyDef->allowsRotation);
    body->setLinearDamping(bodyDef->linearDamping);
    body->setAngularDamping(bodyDef->angularDamping);
    body->setVelocityLimit(bodyDef->velocityLimit);
    body->setAngularVelocityLimit(bodyDef->angularVelocityLimit);
}

// Applied to each shape separately, so all polygons of one fixture carry the same tag, group and
// masks. The casts restore the bit pattern of masks that were stored as signed numbers.
void PhysicsShapeCache::setShapeProperties(engine::PhysicsShape* shape, FixtureData* fixture)
{
    shape->setGroup(fixture->group);
    shape->setCategoryBitmask(static_cast<uint32_t>(fixture->categoryMask));
    shape->setCollisionBitmask(static_cast<uint32_t>(fixture->collisionMask));
    shape->setContactTestBitmask(static_cast<uint32_t>(fixture->contactTestMask));
    shape->setTag(fixture->tag);
}

// Builds a new body on each call and leaves the definition unchanged. A circle fixture yields one
// shape and a polygon fixture one per polygon, so a fixture with three polygons adds three shapes.
engine::PhysicsBody* PhysicsShapeCache::createBodyWithName(const std::string& name)
{
    BodyDef* bodyDef = getBodyDef(name);
    if (bodyDef == nullptr)
        return nullptr;
    engine::PhysicsBody* body = engine::PhysicsBody::create();
    setBodyProperties(body, bodyDef);
    for (FixtureData* fixture : bodyDef->fixtures) {
        const engine::PhysicsMaterial material(fixture->density, fixture->restitution, fixture->friction);
        std::vector<engine::PhysicsShape*> shapes;
        if (fixture->fixtureType == FixtureData::Circle) {
            shapes.push_back(engine::PhysicsShapeCircle::create(fixture->radius, material, fixture->center));
        } else {
            // The centre passed here is still (0, 0), because only circles set it; the vertices
            // already hold the full position.
            for (Polygon_Ex* polygon : fixture->polygons)
                shapes.push_back(engine::PhysicsShapePolygon::create(polygon->vertices.data(), polygon->numVertices,
                                                                     material, fixture->center));
        }
        for (engine::PhysicsShape* shape : shapes) {
            if (shape == nullptr)
                continue;  // refused by the engine, which logged why
            setShapeProperties(shape, fixture);
            body->addShape(shape);
        }
    }
    return body;
}

bool PhysicsShapeCache::setBodyOnSprite(const std::string& name, engine::Sprite* sprite)
{
    engine::PhysicsBody* body = createBodyWithName(name);
    if (body != nullptr && sprite != nullptr)
        sprite->setPhysicsBody(body);
    // The result tells whether a definition was found, whether or not there was a sprite to attach
    // to.
    return body != nullptr;
}

// Reads the file again just to learn its body names; names that are not loaded are passed over.
// Matching goes by name alone, so a definition of the same name that came from another file is
// removed too.
bool PhysicsShapeCache::removeShapesWithFile(const std::string& plist)
{
    const ValueMap root = engine::FileUtils::getInstance()->getValueMapFromFile(plist);
    const ValueMap* bodies = bodiesOf(root, plist);
    if (bodies == nullptr)
        return false;
    for (const auto& named : *bodies) {
        if (BodyDef* bodyDef = bodyDefs.at(named.first)) {
            // Has to come before the erase, which may drop the last reference and leave the
            // pointer dangling.
            safeDeleteBodyDef(bodyDef);
            bodyDefs.erase(named.first);
        }
    }
    return true;
}

bool PhysicsShapeCache::removeAllShapes()
{
    for (const auto& named : bodyDefs)
        safeDeleteBodyDef(named.second);
    bodyDefs.clear();
    return true;
}

// Empties the definition but does not free it: its own reference belongs to the map, and the
// callers drop that by erasing or clearing. Polygons go before the fixtures that list them.
bool PhysicsShapeCache::safeDeleteBodyDef(BodyDef* bodyDef)
{
    for (FixtureData* fixture : bodyDef->fixtures)
        fixture->polygons.clear();
    bodyDef->fixtures.clear();
    return true;
}
