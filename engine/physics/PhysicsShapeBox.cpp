/*
 * Builds a solid rectangle as one four-cornered polygon piece, checking all input first so that a
 * refused init changes nothing.
 */
#include "engine/physics/PhysicsShapeBox.h"

namespace engine {

PhysicsShapeBox* PhysicsShapeBox::create(const Size& size, const PhysicsMaterial& material, const Vec2& offset)
{
    return createAutoreleased<PhysicsShapeBox>(size, material, offset);
}

bool PhysicsShapeBox::init(const Size& size, const PhysicsMaterial& material, const Vec2& offset)
{
    const char* what = "PhysicsShapeBox";
    if (!checkPositive(what, "width", size.width) || !checkPositive(what, "height", size.height) ||
        !checkPoint(what, offset) || !checkMaterial(what, material))
        return false;
    _size = size;
    _offset = offset;
    setMaterial(material);
    float hw = size.width / 2, hh = size.height / 2;
    Piece box;
    box.kind = Piece::Kind::POLYGON;
    // Counter-clockwise from the lower left, as attach needs: a 4 by 2 box at offset (10, 0) gets
    // (8, -1), (12, -1), (12, 1) and (8, 1).
    box.points = {offset + Vec2(-hw, -hh), offset + Vec2(hw, -hh), offset + Vec2(hw, hh), offset + Vec2(-hw, hh)};
    setPieces({box});
    return true;
}

} // namespace engine
