#pragma once

#include <vector>

#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"

namespace engine {

class Sprite;

// Shows part of a sprite: a bar that grows from its midpoint, or a sweep around it.
// The percentage runs 0 to 100 and is clamped. The radial sweep starts at 12 o'clock and
// turns clockwise (counter-clockwise when reversed). Colour and opacity go to the sprite.
class ProgressTimer : public Node {
public:
    enum class Type { RADIAL, BAR };

    // Null with a log line when the sprite is null.
    static ProgressTimer* create(Sprite* sprite);
    bool initWithSprite(Sprite* sprite);
    ~ProgressTimer() override;

    void setSprite(Sprite* sprite);
    Sprite* getSprite() const { return _sprite; }
    void setType(Type type) { _type = type; }
    Type getType() const { return _type; }
    void setPercentage(float percentage);
    float getPercentage() const { return _percentage; }
    // Fractions of the sprite: where a bar grows from, or the sweep's centre.
    void setMidpoint(const Vec2& midpoint);
    const Vec2& getMidpoint() const { return _midpoint; }
    // Per axis, how much a bar grows with the percentage: (1, 0) grows across only.
    void setBarChangeRate(const Vec2& rate) { _barChangeRate = rate; }
    const Vec2& getBarChangeRate() const { return _barChangeRate; }
    void setReverseDirection(bool reverse) { _reverseDirection = reverse; }
    bool isReverseDirection() const { return _reverseDirection; }

    void setColor(const Color3B& color) override;
    void setOpacity(uint8_t opacity) override;

    void draw(Renderer* renderer, const AffineTransform& transform) override;

    // The shown part as a polygon of (u, v) fractions of the sprite, fan order from the first.
    std::vector<Vec2> shownPolygon() const;

    ProgressTimer() { setAnchorPoint(Vec2::ANCHOR_MIDDLE); }

private:
    std::vector<Vec2> barPolygon() const;
    std::vector<Vec2> radialPolygon() const;

    Sprite* _sprite = nullptr;  // retained
    Type _type = Type::RADIAL;
    float _percentage = 0.0f;
    Vec2 _midpoint{0.5f, 0.5f};
    Vec2 _barChangeRate{1.0f, 1.0f};
    bool _reverseDirection = false;
    std::vector<Vertex> _scratch;
};

} // namespace engine
