#pragma once

#include "engine/scene/Layer.h"

namespace engine {

// A solid rectangle, the whole window by default. Its colour (RGB) and opacity are kept
// apart: setColor leaves the opacity as it was. Like every layer, its position places its
// lower-left corner unless it is told to honour its anchor.
class LayerColor : public Layer {
public:
    static LayerColor* create();
    static LayerColor* create(const Color4B& color);
    static LayerColor* create(const Color4B& color, float width, float height);

    bool init() override;
    // May be called again on a live layer: colour, opacity and size are set anew.
    virtual bool initWithColor(const Color4B& color);
    virtual bool initWithColor(const Color4B& color, float width, float height);

    void changeWidth(float width) { setContentSize(Size(width, _contentSize.height)); }
    void changeHeight(float height) { setContentSize(Size(_contentSize.width, height)); }
    void changeWidthAndHeight(float width, float height) { setContentSize(Size(width, height)); }

    void draw(Renderer* renderer, const AffineTransform& transform) override;

    LayerColor() = default;

protected:
    // The colour of each corner: bottom-left, bottom-right, top-left, top-right.
    virtual void cornerColors(Color4B out[4]) const;
};

} // namespace engine
