#pragma once

#include "engine/math/Color.h"
#include "engine/math/Size.h"
#include "engine/nodes/Scale9Sprite.h"

// One slab of the stacker: the shared white slab picture cut as a nine-slice, sized and tinted
// per slab. Its colour keeps the alpha, which the tint alone would lose.
class PlatformSp : public engine::Scale9Sprite {
public:
    static constexpr const char* kImage = "lunhui_hero.png";

    // In the release pool; null when init fails.
    static PlatformSp* create(const engine::Size& size, const engine::Color4B& color);

    virtual bool init(const engine::Size& size, const engine::Color4B& color);
    virtual engine::Color4B getColor4B() const { return m_color; }
    virtual void setColor4B(const engine::Color4B& color) { m_color = color; }

    // Both assume the anchor at the centre.
    float getLeftEdgePosX() const { return getPositionX() - getContentSize().width / 2; }
    float getRightEdgePosX() const { return getPositionX() + getContentSize().width / 2; }

private:
    using engine::Scale9Sprite::init;

    engine::Color4B m_color; // tint and opacity of the slab
};
