/*
 * Draws discs and ring bands with soft edges by giving triangle corners different alpha values.
 * The three sector methods differ only in the fade they pass to drawSector, which places points
 * along two arcs and fills the strip between them. drawSolidSector joins an inward and an outward
 * fade, and drawSolidCircle puts a fading rim round a plain disc.
 */
#include "LittleGames/huan/MyDrawNode.h"

#include <cmath>
#include <vector>

#include "engine/base/Log.h"

namespace {
constexpr float kPi = 3.14159265358979f;

engine::Color4F withAlpha(const engine::Color4F& color, float alpha)
{
    return engine::Color4F(color.r, color.g, color.b, alpha);
}
}

MyDrawNode* MyDrawNode::create()
{
    return engine::createAutoreleased<MyDrawNode>();
}

void MyDrawNode::drawSolidCircle(const engine::Vec2& center, float radius, float angle, unsigned int segments,
                                 const engine::Color4F& color)
{
    float filled = radius;
    if (radius > kMinRimRadius) {
        // The rim is a full turn, so the direction decides only where its seam lies.
        drawOutSolidSector(center, engine::Vec2(1.0f, 1.0f), radius - kRimWidth, radius, 2.0f * kPi,
                           static_cast<int>(segments), color);
        // The plain disc stops where the rim begins, at the rim's opaque edge, so the colour runs
        // on without a step.
        filled = radius - kRimWidth;
    }
    engine::DrawNode::drawSolidCircle(center, filled, angle, static_cast<int>(segments), color);
}

void MyDrawNode::drawSolidSector(const engine::Vec2& center, const engine::Vec2& direction, float r1, float r2,
                                 float angle, int segments, const engine::Color4F& color)
{
    // The middle is cut to a whole pixel toward zero: a band from 95.5 to 105.5 meets at 100.
    const float mid = std::trunc((r1 + r2) / 2.0f);
    // Both halves have full colour at mid and are clear at r1 and r2, so the band is strongest
    // along its middle and shows no line where they meet.
    drawInSolidSector(center, direction, r1, mid, angle, segments, color);
    drawOutSolidSector(center, direction, mid, r2, angle, segments, color);
}

void MyDrawNode::drawOutSolidSector(const engine::Vec2& center, const engine::Vec2& direction, float r1, float r2,
                                    float angle, int segments, const engine::Color4F& color)
{
    drawSector(center, direction, r1, r2, angle, segments, color, SectorFade::Out);
}

void MyDrawNode::drawInSolidSector(const engine::Vec2& center, const engine::Vec2& direction, float r1, float r2,
                                   float angle, int segments, const engine::Color4F& color)
{
    drawSector(center, direction, r1, r2, angle, segments, color, SectorFade::In);
}

void MyDrawNode::drawOldSolidSector(const engine::Vec2& center, const engine::Vec2& direction, float r1, float r2,
                                    float angle, int segments, const engine::Color4F& color)
{
    drawSector(center, direction, r1, r2, angle, segments, color, SectorFade::Flat);
}

float MyDrawNode::sectorStartAngle(const engine::Vec2& direction)
{
    // atan(dx / dy), turned by a half turn when dy < 0. A horizontal direction has no such
    // quotient; its limit is a quarter turn either way, and a zero direction starts at +y.
    if (direction.y == 0.0f) {
        if (direction.x == 0.0f)
            return 0.0f;
        return direction.x > 0.0f ? kPi / 2.0f : -kPi / 2.0f;
    }
    // Direction (1, 1) gives an eighth of a turn. (1, -1) gives minus an eighth, which the half
    // turn below makes three eighths, pointing right and down.
    float start = std::atan(direction.x / direction.y);
    if (direction.y < 0.0f)
        start += kPi;
    return start;
}

void MyDrawNode::drawSector(const engine::Vec2& center, const engine::Vec2& direction, float r1, float r2,
                            float angle, int segments, const engine::Color4F& color, SectorFade fade)
{
    // Guards the division below and the array sizes, as a negative count cast to size_t would
    // become enormous.
    if (segments <= 0) {
        engine::log::warn("MyDrawNode", "a sector needs at least one segment, got %d; nothing drawn", segments);
        return;
    }
    const float start = sectorStartAngle(direction);
    const float step = angle / static_cast<float>(segments);
    // One point more than there are segments, because each segment p also reads point p + 1.
    std::vector<engine::Vec2> inner(static_cast<size_t>(segments) + 1);
    std::vector<engine::Vec2> outer(static_cast<size_t>(segments) + 1);
    for (int i = 0; i <= segments; ++i) {
        const float phi = start + static_cast<float>(i) * step;
        const float s = std::sin(phi);
        const float c = std::cos(phi);
        // Sine goes to x and cosine to y, so angle 0 points along +y and a growing angle turns
        // toward +x, matching sectorStartAngle.
        inner[i] = engine::Vec2(center.x + r1 * s, center.y + r1 * c);
        outer[i] = engine::Vec2(center.x + r2 * s, center.y + r2 * c);
    }
    const engine::Color4F full = color;
    const engine::Color4F clear = withAlpha(color, 0.0f);
    for (int p = 0; p < segments; ++p) {
        switch (fade) {
        case SectorFade::Out:
            // Each segment is a four-sided piece cut along the diagonal from inner[p] to outer[p +
            // 1]. Both triangles must give those two corners the same colours, or the cut would
            // show.
            drawTriangle(inner[p], outer[p], outer[p + 1], full, clear, clear);
            drawTriangle(inner[p], inner[p + 1], outer[p + 1], full, full, clear);
            break;
        case SectorFade::In:
            drawTriangle(inner[p], outer[p], outer[p + 1], clear, full, full);
            drawTriangle(inner[p], inner[p + 1], outer[p + 1], clear, clear, full);
            break;
        case SectorFade::Flat:
            // The class name is needed here: this class's own drawTriangle takes three colours and
            // hides the base versions.
            engine::DrawNode::drawTriangle(inner[p], outer[p], outer[p + 1], color);
            engine::DrawNode::drawTriangle(inner[p], inner[p + 1], outer[p + 1], color);
            break;
        }
    }
}

void MyDrawNode::drawTriangle(const engine::Vec2& p1, const engine::Vec2& p2, const engine::Vec2& p3,
                              const engine::Color4F& color1, const engine::Color4F& color2,
                              const engine::Color4F& color3)
{
    // The base call wants each point followed by its colour, so the arguments are interleaved.
    engine::DrawNode::drawTriangle(p1, color1, p2, color2, p3, color3);
}
