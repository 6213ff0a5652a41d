/*
 * Draws a disc at a given radius and, while growth is switched on, enlarges it every frame and
 * tests it against the ring around it. Each radius change redraws at once, by scaling the image or
 * through a draw node if one is set. Growth ends when the disc reaches the runner or comes near
 * the ring line; the frame updates keep running but then do nothing.
 */
#include "LittleGames/huan/SolidCircle.h"

#include "LittleGames/huan/Circle.h"
#include "LittleGames/huan/CircleLayer.h"
#include "LittleGames/huan/Hero.h"
#include "LittleGames/huan/MyDrawNode.h"

namespace {
constexpr float kFullTurn = 360.0f; // handed to the draw node as the circle's angle
}

SolidCircle* SolidCircle::create(float radius)
{
    auto* disc = new SolidCircle();
    // init must precede setRadius, which needs the image size to work out the scale.
    disc->init();
    disc->setRadius(radius);
    disc->autorelease();
    return disc;
}

SolidCircle::~SolidCircle() = default;

bool SolidCircle::init()
{
    engine::Sprite::init();
    initData();
    initView();
    return true;
}

void SolidCircle::initData()
{
    m_canUpdateRadius = false;
    m_addRadiusOnce = kDefaultAddRadiusOnce;
    m_havePassed = false;
    m_drawNode = nullptr;
}

void SolidCircle::initView()
{
    setSpriteFrame(kFrameName);
    const engine::Size& size = getContentSize();
    m_circleSize = engine::Size(size.width - 2.0f, size.height - 2.0f);
    scheduleUpdate();
}

void SolidCircle::setRadius(float radius)
{
    m_radius = radius;
    updateDrawSelf();
}

float SolidCircle::getRadius() { return m_radius; }

void SolidCircle::updateDrawColor(const engine::Color4B& color)
{
    m_color4B = color;
    updateDrawSelf();
}

void SolidCircle::updateDrawSelf()
{
    if (m_drawNode) {
        m_drawNode->clear();
        m_drawNode->drawSolidCircle(engine::Vec2::ZERO, m_radius, kFullTurn, kDrawSegments,
                                    engine::Color4F(m_color4B));
        return;
    }
    // The stored colour starts as zeros, so the disc is tinted black until a colour is given.
    setColor(engine::Color3B(m_color4B.r, m_color4B.g, m_color4B.b));
    // An image without size (its frame missing) cannot be scaled to a radius.
    if (m_circleSize.width > 0.0f)
        setScale(m_radius / (m_circleSize.width / 2.0f));
}

void SolidCircle::update(float dt)
{
    if (!m_canUpdateRadius)
        return;
    // Growth is per second, so the frame rate does not change it: at 6 px/s a frame of 0.5 s adds
    // 3 px.
    setRadius(m_radius + m_addRadiusOnce * dt);
    killTest();
}

void SolidCircle::killTest()
{
    auto* ring = dynamic_cast<Circle*>(getParent());
    if (!ring)
        return;
    const float gap = ring->getRadius() - m_radius;
    if (auto* layer = dynamic_cast<CircleLayer*>(ring->getParent())) {
        Hero* hero = layer->getHero();
        if (hero) {
            // The part of the runner past its anchor counts: 100 px tall and anchored at 0 it is
            // reached at a gap under 80, but anchored at 0.9 only under 8, and growth normally
            // ends at 20 before that.
            const float reach = hero->getContentSize().height * (1.0f - hero->getAnchorPoint().y) * kReachFactor;
            if (!hero->getIsInGadMode() && gap < reach) {
                // Growth stops before the game-over call, so the next frames do not report the
                // same death again.
                setCanUpdateRadius(false);
                layer->gameOver(kDiscCause);
            }
        }
    }
    if (gap < kStopDistance)
        setCanUpdateRadius(false);
}

engine::Size SolidCircle::getCircleSize() { return m_circleSize; }
void SolidCircle::setCircleSize(const engine::Size& size) { m_circleSize = size; }
bool SolidCircle::getCanUpdateRadius() { return m_canUpdateRadius; }
void SolidCircle::setCanUpdateRadius(bool growing) { m_canUpdateRadius = growing; }
float SolidCircle::getAddRadiusOnce() { return m_addRadiusOnce; }
void SolidCircle::setAddRadiusOnce(float perSecond) { m_addRadiusOnce = perSecond; }
MyDrawNode* SolidCircle::getDrawNode() { return m_drawNode.get(); }

void SolidCircle::setDrawNode(MyDrawNode* node)
{
    // Nothing is redrawn here; the node is first used at the next radius or colour update.
    m_drawNode = node;
}

engine::Color4B SolidCircle::getColor4B() { return m_color4B; }
void SolidCircle::setColor4B(const engine::Color4B& color) { m_color4B = color; }
bool SolidCircle::getHavePassed() { return m_havePassed; }
void SolidCircle::setHavePassed(bool passed) { m_havePassed = passed; }
