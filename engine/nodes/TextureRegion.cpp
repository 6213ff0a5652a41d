#include "engine/nodes/TextureRegion.h"

#include "engine/render/Texture.h"

namespace engine {

TextureRegion::TextureRegion(const Texture* texture, const Rect& rect, bool rotated, bool flipX, bool flipY)
{
    float tw = texture ? static_cast<float>(texture->getPixelsWide()) : 1.0f;
    float th = texture ? static_cast<float>(texture->getPixelsHigh()) : 1.0f;
    if (tw <= 0 || th <= 0)
        tw = th = 1.0f;
    float left = rect.getMinX() / tw, top = rect.getMinY() / th;
    if (!rotated) {
        float right = (rect.getMinX() + rect.size.width) / tw, bottom = (rect.getMinY() + rect.size.height) / th;
        origin = Vec2(left, bottom);
        alongU = Vec2(right - left, 0.0f);
        alongV = Vec2(0.0f, top - bottom);
    } else {
        // Stored turned clockwise: the picture's lower-left corner is the region's top-left,
        // its width runs down the texture and its height to the right.
        float right = (rect.getMinX() + rect.size.height) / tw, bottom = (rect.getMinY() + rect.size.width) / th;
        origin = Vec2(left, top);
        alongU = Vec2(0.0f, bottom - top);
        alongV = Vec2(right - left, 0.0f);
    }
    if (flipX) {
        origin += alongU;
        alongU = -alongU;
    }
    if (flipY) {
        origin += alongV;
        alongV = -alongV;
    }
}

} // namespace engine
