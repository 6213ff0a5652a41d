/*
 * Builds an obstacle from two mirrored sprites that slide or turn for ever, with physics bodies
 * that report contacts. create sets the type before init, because initView chooses the parts by it
 * and then gives each part its masks. setHadPassed changes the contact mask and fades the parts of
 * the turning kinds, and resetInitState undoes both so the obstacle can be used again. The static
 * isReverse is shared by all obstacles and alternates the turning direction from one to the next.
 */
#include "LittleGames/Obstacle.h"

#include "LittleGames/PhysicsShapeCache.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/RotateBy.h"
#include "engine/actions/Sequence.h"
#include "engine/nodes/Sprite.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/scene/SceneManager.h"
#include "gui/zemSprites.h"

using namespace engine;

namespace {

constexpr const char* kWallImage = "flysky/obstacle_one.png";
constexpr const char* kBarImage = "flysky/obstacle_two.png";
constexpr const char* kArmImage = "flysky/obstacle_three.png";
constexpr const char* kArmBody = "obstacle_three";
constexpr float kWallMoveSeconds = 1.0f;
constexpr float kWallWaitSeconds = 0.05f;
constexpr float kWallInRate = 1.5f;
constexpr float kWallOutRate = 1.0f;

// Box bodies of the parts: the default material, no offset, dynamic, no gravity, no turning
// from contacts (the parts' actions turn them).
PhysicsBody* partBox(const Size& size)
{
    PhysicsBody* body = PhysicsBody::createBox(size);
    if (body != nullptr) {
        body->setDynamic(true);
        body->setGravityEnable(false);
        body->setRotationEnable(false);
    }
    return body;
}

} // namespace

bool Obstacle::isReverse = false;

Obstacle* Obstacle::create(Obstacle_Type type)
{
    auto* obstacle = new Obstacle();
    obstacle->setObType(type);
    if (!obstacle->init()) {
        // Deleted directly because the object has not been given to the autorelease pool yet;
        // doing both would release it twice.
        delete obstacle;
        return nullptr;
    }
    obstacle->autorelease();
    return obstacle;
}

bool Obstacle::init()
{
    if (!Node::init())
        return false;
    m_active = true;
    m_hadPassed = false;
    m_preAlpha = DEFAULT_ALPHA;
    initView();
    return true;
}

void Obstacle::initView()
{
    const float windowWidth = SceneManager::getInstance()->getWinSize().width;
    switch (m_type) {
    case OBSTACLE_WALLS:
        initWalls(windowWidth);
        break;
    case OBSTACLE_BARS:
        initTurning(kBarImage, false);
        break;
    case OBSTACLE_ARMS:
        initTurning(kArmImage, true);
        break;
    }
    for (Node* part : m_parts)
        setPartMasks(part);
}

// With a window 640 wide, each wall is scaled to 320. Centred at -320 and 320, the walls leave the
// middle 320 open; centred at -160 and 160, their inner edges meet at 0.
void Obstacle::initWalls(float windowWidth)
{
    for (int side = 0; side < 2; ++side) {
        Sprite* part = zem_CreateSprite(kWallImage);
        const Size image = part->getContentSize();
        // An image without width keeps scale 1, which avoids a division by zero; such a part gets
        // no body either.
        const float scale = image.width > 0 ? windowWidth * 0.5f / image.width : 1.0f;
        part->setScaleX(scale);
        const float sign = side == 0 ? -1.0f : 1.0f;
        const Vec2 start(sign * 0.5f * windowWidth, 0);
        part->setPosition(start);
        if (image.width > 0 && image.height > 0)
            part->setPhysicsBody(partBox(Size(image.width * scale, image.height)));
        // In from the edge until the walls meet in the middle, a breath, and out again.
        const Vec2 closed(sign * 0.25f * windowWidth, 0);
        // One round takes 1 + 0.05 + 1 = 2.05 seconds. Both moves go to absolute positions, so no
        // error builds up over the rounds.
        part->runAction(RepeatForever::create(
            Sequence::create(EaseIn::create(MoveTo::create(kWallMoveSeconds, closed), kWallInRate),
                             DelayTime::create(kWallWaitSeconds),
                             EaseOut::create(MoveTo::create(kWallMoveSeconds, start), kWallOutRate))));
        addChild(part);
        m_parts.push_back(part);
        setObsHeight(image.height / 2);
    }
}

void Obstacle::initTurning(const char* image, bool arms)
{
    // The flag starts false, so the first turning obstacle uses -360 for its left part and 360 for
    // its right, and the next one the reverse.
    const float angle = isReverse ? 360.0f : -360.0f;
    isReverse = !isReverse;
    float width = 0;
    for (int side = 0; side < 2; ++side) {
        Sprite* part = zem_CreateSprite(image);
        const Size size = part->getContentSize();
        if (side == 0)
            width = size.width;  // both offsets come from the left part
        const float sign = side == 0 ? -1.0f : 1.0f;
        // Puts the inner ends BAR_GAP apart before the turning starts: parts 200 wide are centred
        // 100 + BAR_GAP / 2 from the middle.
        part->setPosition(sign * (width / 2 + BAR_GAP / 2), 0);
        // Both arms use the same picture, so the right one starts half a turn round. RotateBy is
        // relative and keeps that offset.
        if (arms && side == 1)
            part->setRotation(180);
        PhysicsBody* body = nullptr;
        if (arms) {
            // The arms take a named shape from the cache instead of a box. If there is none, the
            // arm still turns but has no body, and setPartMasks passes over it.
            body = PhysicsShapeCache::getInstance()->createBodyWithName(kArmBody);
            if (body != nullptr)
                body->setGravityEnable(false);
        } else if (size.width > 0 && size.height > 0) {
            body = partBox(size);
        }
        if (body != nullptr)
            part->setPhysicsBody(body);
        part->runAction(RepeatForever::create(RotateBy::create(TURN_SECONDS, side == 0 ? angle : -angle)));
        addChild(part);
        m_parts.push_back(part);
    }
    // A turning bar reaches half its width from its centre, so a width of 200 records 100; arms
    // record the full width.
    setObsHeight(arms ? width : width / 2);
}

void Obstacle::setPartMasks(Node* part)
{
    PhysicsBody* body = part->getPhysicsBody();
    if (body == nullptr)
        return;
    body->setCategoryBitmask(PART_CATEGORY);
    body->setCollisionBitmask(PART_COLLISION);
    body->setContactTestBitmask(PART_CONTACT);
    body->setTag(PART_TAG);
}

void Obstacle::setPartContact(Node* part, uint32_t bits)
{
    if (PhysicsBody* body = part->getPhysicsBody())
        body->setContactTestBitmask(bits);
}

// Changes the flag and the visibility only; the parts' endless actions and contact masks are left
// as they are.
void Obstacle::setActive(bool active)
{
    m_active = active;
    setVisible(active);
}

// Passing false just clears the flag. Faded parts come back through resetInitState.
void Obstacle::setHadPassed(bool passed)
{
    m_hadPassed = passed;
    if (!passed || m_type == OBSTACLE_WALLS)
        return;  // walls stay visible and keep reporting the ball
    for (Node* part : m_parts) {
        setPartContact(part, PART_CONTACT_PASSED);
        Action* fade = FadeOut::create(PASSED_FADE_SECONDS);
        // The tag lets resetInitState stop this fade alone, without ending the part's endless
        // turning.
        fade->setTag(PASSED_FADE_TAG);
        part->runAction(fade);
    }
}

// Re-arms the obstacle where it stands: movement and rotation run on and are not rewound.
void Obstacle::resetInitState()
{
    m_active = true;
    m_hadPassed = false;
    for (Node* part : m_parts) {
        // A fade still running would hide the part again while it is armed.
        part->stopAllActionsByTag(PASSED_FADE_TAG);
        setPartContact(part, PART_CONTACT);
        // Walls never fade, so their opacity needs no repair. The other kinds return to the alpha
        // last given to setColor4B, or to DEFAULT_ALPHA.
        if (m_type != OBSTACLE_WALLS)
            part->setOpacity(static_cast<uint8_t>(m_preAlpha));
    }
    setVisible(true);
}

// The alpha is only remembered, even for a null node, and reaches the parts at the next
// resetInitState; the node itself takes just red, green and blue.
void Obstacle::setColor4B(Node* node, const Color4B& colour)
{
    m_preAlpha = colour.a;
    if (node != nullptr)
        node->setColor(Color3B(colour.r, colour.g, colour.b));
}

void Obstacle::createPhysicsBodyForOBThree(Node* node)
{
    if (node == nullptr)
        return;
    const Size size = node->getContentSize();
    if (size.width <= 0 || size.height <= 0)
        return;
    // The box is shifted right by half the width, 50 for a node 100 wide. Unlike the boxes from
    // partBox, this body is made static.
    PhysicsBody* body = PhysicsBody::createBox(size, PHYSICSBODY_MATERIAL_DEFAULT, Vec2(size.width / 2, 0));
    if (body == nullptr)
        return;
    body->setType(PhysicsBody::Type::STATIC);
    node->setPhysicsBody(body);
    // Must follow setPhysicsBody, since setPartMasks fetches the body from the node.
    setPartMasks(node);
}
