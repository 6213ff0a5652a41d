#pragma once

#include "engine/base/RefPtr.h"
#include "engine/math/Color.h"
#include "engine/math/Size.h"
#include "engine/nodes/Sprite.h"

class MyDrawNode;

// The filled disc inside a ring. While its ring is the runner's, it grows from the centre and
// kills the runner that it reaches; it stops 20 px short of the ring line. It draws as one
// tinted image scaled to its radius.
class SolidCircle : public engine::Sprite {
public:
    static constexpr const char* kFrameName = "circle_solid.png";
    static constexpr float kDefaultAddRadiusOnce = 6.0f; // px per second
    static constexpr float kStopDistance = 20.0f;        // px short of the ring line
    static constexpr float kReachFactor = 0.8f;          // of the runner's height past its anchor
    static constexpr int kDiscCause = 1;                 // the game-over cause "the disc"
    static constexpr int kDrawSegments = 300;

    static SolidCircle* create(float radius);

    SolidCircle() = default;
    ~SolidCircle() override;

    bool init() override;
    void update(float dt) override;

    void setRadius(float radius);
    float getRadius();
    // Stores the colour and redraws.
    void updateDrawColor(const engine::Color4B& color);
    void updateDrawSelf();

    virtual engine::Size getCircleSize();
    virtual void setCircleSize(const engine::Size& size);
    virtual bool getCanUpdateRadius();
    virtual void setCanUpdateRadius(bool growing);
    virtual float getAddRadiusOnce();
    virtual void setAddRadiusOnce(float perSecond);
    virtual MyDrawNode* getDrawNode();
    virtual void setDrawNode(MyDrawNode* node);
    virtual engine::Color4B getColor4B();
    // Stores the colour only; it shows at the next redraw.
    virtual void setColor4B(const engine::Color4B& color);
    virtual bool getHavePassed();
    virtual void setHavePassed(bool passed);

    void initData();
    void initView();

private:
    // Under a ring of the ring layer, kills the runner within reach; stops short of the line.
    void killTest();

    float m_radius = 0.0f;                  // design pixels, in the ring's coordinates
    engine::Size m_circleSize;              // the image's content size less 2 px each way
    bool m_canUpdateRadius = false;         // growing
    float m_addRadiusOnce = kDefaultAddRadiusOnce; // px per second while growing
    engine::RefPtr<MyDrawNode> m_drawNode;  // the game never sets one
    engine::Color4B m_color4B{0, 0, 0, 0};  // tint; the alpha is not drawn
    bool m_havePassed = false;              // set and read by the ring layer only
};
