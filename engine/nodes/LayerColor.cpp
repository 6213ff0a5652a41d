/*
 * Paints one rectangle with a colour at each corner. The sized initWithColor holds the shared
 * setup: init and the window-sized overload both end there. At draw time the rectangle is turned
 * into four transformed vertices whose colours come from the virtual cornerColors, so a subclass
 * can shade the rectangle by overriding that method alone.
 */
#include "engine/nodes/LayerColor.h"

#include "engine/render/Renderer.h"
#include "engine/scene/SceneManager.h"

namespace engine {

LayerColor* LayerColor::create()
{
    return createAutoreleased<LayerColor>();
}

LayerColor* LayerColor::create(const Color4B& color)
{
    LayerColor* layer = new LayerColor();
    if (layer->initWithColor(color)) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height)
{
    LayerColor* layer = new LayerColor();
    if (layer->initWithColor(color, width, height)) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

bool LayerColor::init()
{
    return initWithColor(Color4B(0, 0, 0, 0));
}

bool LayerColor::initWithColor(const Color4B& color)
{
    // The window size is read once, here; a later change of the window does not resize the layer
    // by this code.
    const Size& win = SceneManager::getInstance()->getWinSize();
    return initWithColor(color, win.width, win.height);
}

bool LayerColor::initWithColor(const Color4B& color, float width, float height)
{
    setColor(Color3B(color));
    setOpacity(color.a);
    setContentSize(Size(width, height));
    return true;
}

void LayerColor::cornerColors(Color4B out[4]) const
{
    Color4B color(_displayedColor, _displayedOpacity);
    for (int i = 0; i < 4; ++i)
        out[i] = color;
}

void LayerColor::draw(Renderer* renderer, const AffineTransform& transform)
{
    if (!renderer || _contentSize.width <= 0 || _contentSize.height <= 0)
        return;
    Color4B colors[4];
    cornerColors(colors);
    // A fully transparent quad is skipped, so a layer from plain create() submits nothing until
    // its opacity is raised.
    if (colors[0].a == 0 && colors[1].a == 0 && colors[2].a == 0 && colors[3].a == 0)
        return;
    float w = _contentSize.width, h = _contentSize.height;
    // The vertex order must match that of cornerColors.
    Vertex quad[4] = {
        {transform.apply(Vec2(0, 0)), colors[0], Vec2(0, 0)},
        {transform.apply(Vec2(w, 0)), colors[1], Vec2(0, 0)},
        {transform.apply(Vec2(0, h)), colors[2], Vec2(0, 0)},
        {transform.apply(Vec2(w, h)), colors[3], Vec2(0, 0)},
    };
    renderer->drawQuad(nullptr, quad, BlendMode::Normal);
}

} // namespace engine
