/*
 * Shades the LayerColor rectangle by working out how much of the start and end colour each corner
 * gets and leaving the drawing to the base class. The setters only store values, and cornerColors
 * reads them afresh on every draw, so changes show at the next frame.
 */
#include "engine/nodes/LayerGradient.h"

#include <cmath>

namespace engine {

LayerGradient* LayerGradient::create()
{
    return createAutoreleased<LayerGradient>();
}

LayerGradient* LayerGradient::create(const Color4B& start, const Color4B& end)
{
    return create(start, end, Vec2(0.0f, -1.0f));
}

LayerGradient* LayerGradient::create(const Color4B& start, const Color4B& end, const Vec2& vector)
{
    LayerGradient* layer = new LayerGradient();
    if (layer->initWithColor(start, end, vector)) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

bool LayerGradient::init()
{
    return initWithColor(Color4B::BLACK, Color4B::BLACK);
}

bool LayerGradient::initWithColor(const Color4B& start, const Color4B& end)
{
    return initWithColor(start, end, Vec2(0.0f, -1.0f));
}

bool LayerGradient::initWithColor(const Color4B& start, const Color4B& end, const Vec2& vector)
{
    _startColor = Color3B(start);
    _endColor = Color3B(end);
    _startOpacity = start.a;
    _endOpacity = end.a;
    _alongVector = vector;
    // The layer's own colour stays white and opaque: it tints the gradient.
    return LayerColor::initWithColor(Color4B::WHITE);
}

void LayerGradient::cornerColors(Color4B out[4]) const
{
    float length = _alongVector.length();
    // A zero vector has no direction and cannot be normalised; the layer then shows its own plain
    // colour, not the start colour.
    if (length == 0.0f) {
        LayerColor::cornerColors(out);
        return;
    }
    const float c = std::sqrt(2.0f);
    Vec2 u = _alongVector / length;
    // Scaling u until |x| + |y| equals c lets the extreme corners reach weights 0 and 1. For (0,
    // -1), u becomes (0, -1.414), so the bottom corners get t = 0 and the top ones t = 1.
    // Uncompressed, they would get about 0.15 and 0.85.
    if (_compressedInterpolation)
        u = u * (c / (std::fabs(u.x) + std::fabs(u.y)));
    float opacity = _displayedOpacity / 255.0f;
    float tint[3] = {_displayedColor.r / 255.0f, _displayedColor.g / 255.0f, _displayedColor.b / 255.0f};
    float s[4] = {_startColor.r * tint[0], _startColor.g * tint[1], _startColor.b * tint[2], _startOpacity * opacity};
    float e[4] = {_endColor.r * tint[0], _endColor.g * tint[1], _endColor.b * tint[2], _endOpacity * opacity};
    // Weight of the start colour at each corner, (-1,-1) (1,-1) (-1,1) (1,1) of a unit square.
    const float corners[4][2] = {{-1, -1}, {1, -1}, {-1, 1}, {1, 1}};
    for (int i = 0; i < 4; ++i) {
        float t = (c - corners[i][0] * u.x - corners[i][1] * u.y) / (2.0f * c);
        // Rounding may push t just past 0 or 1, which could take the mixed value outside the range
        // of a byte.
        t = t < 0 ? 0 : t > 1 ? 1 : t;
        auto mix = [t](float a, float b) { return static_cast<uint8_t>(b + (a - b) * t + 0.5f); };
        out[i] = Color4B(mix(s[0], e[0]), mix(s[1], e[1]), mix(s[2], e[2]), mix(s[3], e[3]));
    }
}

} // namespace engine
