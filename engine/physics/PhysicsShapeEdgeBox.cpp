/*
 * Builds a hollow rectangle from four segment pieces, which leaves its inside free for other
 * bodies.
 */
#include "engine/physics/PhysicsShapeEdgeBox.h"

namespace engine {

PhysicsShapeEdgeBox* PhysicsShapeEdgeBox::create(const Size& size, const PhysicsMaterial& material, float border,
                                                 const Vec2& offset)
{
    return createAutoreleased<PhysicsShapeEdgeBox>(size, material, border, offset);
}

bool PhysicsShapeEdgeBox::init(const Size& size, const PhysicsMaterial& material, float border, const Vec2& offset)
{
    const char* what = "PhysicsShapeEdgeBox";
    if (!checkPositive(what, "width", size.width) || !checkPositive(what, "height", size.height) ||
        !checkPoint(what, offset) || !checkBorder(what, border) || !checkMaterial(what, material))
        return false;
    _size = size;
    _offset = offset;
    setMaterial(material);
    // The sides run along the given size and the border thickens them both ways: a width of 100
    // with a border of 1 leaves 98 inside and spans 102 outside.
    float hw = size.width / 2, hh = size.height / 2;
    const Vec2 corners[4] = {offset + Vec2(-hw, -hh), offset + Vec2(hw, -hh), offset + Vec2(hw, hh),
                             offset + Vec2(-hw, hh)};
    std::vector<Piece> sides;
    for (int i = 0; i < 4; ++i) {
        Piece side;
        side.kind = Piece::Kind::SEGMENT;
        // The modulo joins the fourth corner back to the first, which closes the outline.
        side.points = {corners[i], corners[(i + 1) % 4]};
        side.radius = border;
        sides.push_back(side);
    }
    setPieces(std::move(sides));
    return true;
}

} // namespace engine
