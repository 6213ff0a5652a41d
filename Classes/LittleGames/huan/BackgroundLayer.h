#pragma once

#include <string>

#include "engine/math/Color.h"
#include "engine/nodes/LayerColor.h"

namespace engine {
class EventListenerTouchOneByOne;
class Sprite;
}

// A colour layer that may hang a background picture from the window's top-right corner.
// The ring game's layers keep two of them, transparent, under all their content.
class BackgroundLayer : public engine::LayerColor {
public:
    static constexpr int BG_SPRITE_Z_ORDER = -100;

    CREATE_FUNC(BackgroundLayer);

    // Black and fully transparent.
    bool init() override;

    // Red, green and blue become the fill colour, alpha the opacity.
    void setColor4B(const engine::Color4B& color);

    // A leading "#" names a cached sprite frame, otherwise an image file.
    void setBgSprite(const std::string& name);
    void setBgSprite(engine::Sprite* sprite);
    engine::Sprite* getBgSprite() const { return bgSprite; }
    void setBgSpriteScale(float scale);

    // Takes every touch, so nothing under the layer hears one.
    void addSwallowTouches();
    void removeSwallowTouches();

    BackgroundLayer() = default;

private:
    void hangFromTopRight(engine::Sprite* sprite);

    engine::Sprite* bgSprite = nullptr;  // child at BG_SPRITE_Z_ORDER once set; null at first
};
