/*
 * Builds the bodies, slabs and score label of the one-tap games, and gives each body its tag and
 * three masks through shared helpers. A game layer later reads the tags back from a contact as a
 * sum and, for a sensor, finds the obstacle that carries it. The results factory lives as long as
 * the process, so one set before a run is still used at its end.
 */
#include "LittleGames/physics/OneTapPhysics.h"

#include "LittleGames/ObstacleManaer.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Scale9Sprite.h"
#include "engine/nodes/SpriteFrame.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsContact.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "LittleGames/handoff/ChallengeHandOff.h"

using namespace engine;

const Color4B OneTapPhysics::BACKGROUND(250, 250, 250, 255);

namespace {

OneTapPhysics::ResultsFactory& resultsFactory()
{
    // Built on first use, and empty until setResultsFactory() fills it.
    static OneTapPhysics::ResultsFactory factory;
    return factory;
}

// A null body passes through as null. The masks work by shared bits: the ball's category 0x1
// against an obstacle's collision mask 0xFFFE gives 0, so neither pushes the other, while 0x1
// against the contact mask 0x3 gives 1, so the touch is reported.
PhysicsBody* withMasks(PhysicsBody* body, int tag, uint32_t category, uint32_t collision, uint32_t contact)
{
    if (body == nullptr)
        return nullptr;
    body->setTag(tag);
    body->setCategoryBitmask(category);
    body->setCollisionBitmask(collision);
    body->setContactTestBitmask(contact);
    return body;
}

PhysicsBody* nodeDriven(PhysicsBody* body, int tag)
{
    if (body == nullptr)
        return nullptr;
    body->setType(PhysicsBody::Type::KINEMATIC);
    body->setGravityEnable(false);
    return withMasks(body, tag, OneTapPhysics::OBSTACLE_CATEGORY, OneTapPhysics::OBSTACLE_COLLISION,
                     OneTapPhysics::OBSTACLE_CONTACT);
}

} // namespace

// The pictures are files shared with other games; the frames are made from them.
void OneTapPhysics::loadFrames()
{
    SpriteFrameCache* frames = SpriteFrameCache::getInstance();
    for (const char* name : {BALL_IMAGE, ARROW_IMAGE}) {
        // The file path doubles as the frame name, so a frame cached by an earlier call is not
        // made again.
        if (frames->getSpriteFrameByName(name) != nullptr)
            continue;
        Texture* texture = TextureCache::getInstance()->addImage(name);
        if (texture == nullptr) {
            log::error(LOG_TAG, "picture %s does not load; what is made of it stays empty", name);
            continue;
        }
        const Size size = texture->getContentSize();
        frames->addSpriteFrame(SpriteFrame::createWithTexture(texture, Rect(0, 0, size.width, size.height)), name);
    }
}

PhysicsBody* OneTapPhysics::createBallBody(const Node* ball)
{
    const float radius = ball->getContentSize().width / 2;
    // A ball 60 points wide gets a radius of 30; a width of 0 falls back to 1, so the circle never
    // has a zero radius.
    PhysicsBody* body = PhysicsBody::createCircle(radius > 0 ? radius : 1.0f);
    if (body == nullptr)
        return nullptr;
    body->setGravityEnable(false);
    return withMasks(body, TAG_BALL, BALL_CATEGORY, BALL_COLLISION, BALL_CONTACT);
}

PhysicsBody* OneTapPhysics::createObstacleCircle(float radius)
{
    return nodeDriven(PhysicsBody::createCircle(radius), TAG_OBSTACLE);
}

PhysicsBody* OneTapPhysics::createObstacleBox(const Size& size)
{
    return nodeDriven(PhysicsBody::createBox(size), TAG_OBSTACLE);
}

PhysicsBody* OneTapPhysics::createSensorBox(const Size& size)
{
    return nodeDriven(PhysicsBody::createBox(size), TAG_SENSOR);
}

PhysicsBody* OneTapPhysics::createGroundBlockBody(const Size& size)
{
    PhysicsBody* body = PhysicsBody::createEdgeBox(size, PHYSICSBODY_MATERIAL_DEFAULT, EDGE_BORDER);
    return withMasks(body, TAG_GROUND_BLOCK, PhysicsShape::ALL_BITS, GROUND_BLOCK_COLLISION, GROUND_CONTACT);
}

PhysicsBody* OneTapPhysics::createGroundLineBody(float width)
{
    // The ball's category 0x1 shares no bit with the line's collision mask 0xFFFC, so the line
    // does not stop the ball; the contact mask 0x1 still gets the touch reported.
    PhysicsBody* body = PhysicsBody::createEdgeSegment(Vec2(GROUND_LINE_START_X, 0), Vec2(width, 0),
                                                       PHYSICSBODY_MATERIAL_DEFAULT, EDGE_BORDER);
    return withMasks(body, TAG_GROUND_LINE, PhysicsShape::ALL_BITS, GROUND_LINE_COLLISION, GROUND_CONTACT);
}

Scale9Sprite* OneTapPhysics::createSlab(const Size& size)
{
    Scale9Sprite* slab = Scale9Sprite::create(SLAB_IMAGE, Rect(0, 0, 20, 20), Rect(1, 1, 18, 18));
    // Without its image the slab still holds its place and its body, drawn as nothing.
    if (slab == nullptr)
        slab = Scale9Sprite::create();
    slab->setContentSize(size);
    return slab;
}

Label* OneTapPhysics::createScoreLabel()
{
    // The strip starts at '.', so '/' is its second glyph and '0' its third.
    return Label::createWithCharMap("0", SCORE_DIGITS, SCORE_GLYPH_WIDTH, SCORE_GLYPH_HEIGHT, SCORE_FIRST_CHAR);
}

std::string OneTapPhysics::scoreText(int score)
{
    return score < 0 ? "/" + std::to_string(-static_cast<long>(score)) : std::to_string(score);
}

void OneTapPhysics::showScore(Label* label, int score)
{
    if (label != nullptr)
        label->setString(scoreText(score));
}

// A missing body counts as 0. The tags are powers of two, so ball and sensor, 2 + 16 = 18, match
// no other pair of kinds, whichever body comes first.
int OneTapPhysics::tagSum(const PhysicsContact& contact)
{
    const PhysicsBody* a = contact.getBodyA();
    const PhysicsBody* b = contact.getBodyB();
    return (a != nullptr ? a->getTag() : 0) + (b != nullptr ? b->getTag() : 0);
}

Node* OneTapPhysics::sensorOwner(const PhysicsContact& contact)
{
    PhysicsBody* a = contact.getBodyA();
    // Either body can be the sensor. When A is not, B is taken without a look at its tag, so call
    // this only for a contact known to have a sensor.
    PhysicsBody* sensor = a != nullptr && a->getTag() == TAG_SENSOR ? a : contact.getBodyB();
    if (sensor == nullptr || sensor->getNode() == nullptr)
        return nullptr;
    return sensor->getNode()->getParent();
}

void OneTapPhysics::resetObstacleColor()
{
    CSingleton<ObstacleManaer>::getInstance()->resetColor();
}

Color4B OneTapPhysics::getObstacleColor()
{
    return CSingleton<ObstacleManaer>::getInstance()->getCreateObsColor();
}

void OneTapPhysics::handOff(int score)
{
    ChallengeHandOff::toResults(score, resultsFactory());
}

void OneTapPhysics::setResultsFactory(ResultsFactory factory)
{
    resultsFactory() = std::move(factory);
}
