/*
 * Draws a picture as a grid of up to nine quads whose outer rows and columns keep their size while
 * the middle ones stretch. The create and init variants all lead to setSpriteFrame, which holds
 * the frame and stores the insets as given. Nothing is sliced until draw, which derives the caps
 * from the insets and the current content size each time, so size, insets and frame can change in
 * any order between draws.
 */
#include "engine/nodes/Scale9Sprite.h"

#include "engine/base/Log.h"
#include "engine/nodes/SpriteFrame.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "engine/nodes/TextureRegion.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"

namespace engine {

namespace {

// Shared by the create variants: the callable picks the initialiser, and its result decides
// between autoreleasing the sprite and deleting it. Deletion after a failed init is fine because
// the destructor accepts a null frame.
template <class Init>
Scale9Sprite* make(Init init)
{
    Scale9Sprite* sprite = new Scale9Sprite();
    if (init(sprite)) {
        sprite->autorelease();
        return sprite;
    }
    delete sprite;
    return nullptr;
}

} // namespace

Scale9Sprite* Scale9Sprite::create()
{
    return createAutoreleased<Scale9Sprite>();
}

Scale9Sprite* Scale9Sprite::create(const std::string& file)
{
    // The first zero rectangle selects the whole image, the second selects the default insets.
    return make([&](Scale9Sprite* s) { return s->initWithFile(file, Rect::ZERO, Rect::ZERO); });
}

Scale9Sprite* Scale9Sprite::create(const std::string& file, const Rect& rect, const Rect& capInsets)
{
    return make([&](Scale9Sprite* s) { return s->initWithFile(file, rect, capInsets); });
}

Scale9Sprite* Scale9Sprite::create(const Rect& capInsets, const std::string& file)
{
    return make([&](Scale9Sprite* s) { return s->initWithFile(file, Rect::ZERO, capInsets); });
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets)
{
    return make([&](Scale9Sprite* s) { return s->initWithSpriteFrame(frame, capInsets); });
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrameName(const std::string& name, const Rect& capInsets)
{
    return make([&](Scale9Sprite* s) { return s->initWithSpriteFrameName(name, capInsets); });
}

Scale9Sprite::~Scale9Sprite()
{
    if (_frame)
        _frame->release();
}

bool Scale9Sprite::init()
{
    return true;
}

bool Scale9Sprite::initWithFile(const std::string& file, const Rect& rect, const Rect& capInsets)
{
    Texture* texture = file.empty() ? nullptr : TextureCache::getInstance()->addImage(file);
    if (!texture) {
        log::error("sprite", "cannot make a nine-slice sprite of '%s': the image does not load", file.c_str());
        return false;
    }
    // A rectangle without positive width and height stands for the whole texture.
    Rect area = rect.size.width > 0 && rect.size.height > 0 ? rect : Rect(Vec2::ZERO, texture->getContentSize());
    setSpriteFrame(SpriteFrame::createWithTexture(texture, area), capInsets);
    return true;
}

bool Scale9Sprite::initWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets)
{
    if (!frame) {
        log::error("sprite", "cannot make a nine-slice sprite: the sprite frame is null");
        return false;
    }
    setSpriteFrame(frame, capInsets);
    return true;
}

bool Scale9Sprite::initWithSpriteFrameName(const std::string& name, const Rect& capInsets)
{
    SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
    if (!frame) {
        log::error("sprite", "cannot make a nine-slice sprite: no sprite frame named '%s'", name.c_str());
        return false;
    }
    return initWithSpriteFrame(frame, capInsets);
}

void Scale9Sprite::setSpriteFrame(SpriteFrame* frame, const Rect& capInsets, bool keepSize)
{
    if (!frame) {
        log::error("sprite", "nine-slice setSpriteFrame: the frame is null");
        return;
    }
    // Retaining first keeps the frame alive when the one passed in is already the current one.
    frame->retain();
    if (_frame)
        _frame->release();
    _frame = frame;
    // The insets are replaced on every call, even with keepSize, so leaving the argument out
    // returns to the default thirds.
    _capInsets = capInsets;
    if (!keepSize)
        setContentSize(frame->getRect().size);
}

void Scale9Sprite::setCapInsets(const Rect& capInsets)
{
    _capInsets = capInsets;
}

Size Scale9Sprite::getOriginalSize() const
{
    return _frame ? _frame->getRect().size : Size::ZERO;
}

Rect Scale9Sprite::getCapInsets() const
{
    Size original = getOriginalSize();
    // All three conditions must hold. An inset at (10, 10) with no size is therefore taken as
    // given and makes a centre slice of zero width and height. For a 90 x 60 picture the defaults
    // are (30, 20, 30, 20).
    if (_capInsets.size.width <= 0 && _capInsets.size.height <= 0 && _capInsets.origin.isZero())
        return Rect(original.width / 3, original.height / 3, original.width / 3, original.height / 3);
    return _capInsets;
}

void Scale9Sprite::draw(Renderer* renderer, const AffineTransform& transform)
{
    if (!renderer || !_frame || !_frame->getTexture())
        return;
    Texture* texture = _frame->getTexture();
    Size original = getOriginalSize();
    if (original.width <= 0 || original.height <= 0 || _contentSize.width <= 0 || _contentSize.height <= 0)
        return;
    Rect insets = getCapInsets();
    // Caps in picture pixels, clamped inside the picture.
    float left = std::max(0.0f, std::min(insets.getMinX(), original.width));
    // The right cap is whatever the left cap and centre leave over: width 100, left 20 and centre
    // 50 give 30. A centre reaching past the picture's edge gives a right cap of 0.
    float right = std::max(0.0f, original.width - left - std::max(0.0f, insets.size.width));
    float top = std::max(0.0f, std::min(insets.getMinY(), original.height));
    float bottom = std::max(0.0f, original.height - top - std::max(0.0f, insets.size.height));

    // Where the slice lines fall, in node space (x across, y up) and in the picture (u, v).
    float w = _contentSize.width, h = _contentSize.height;
    // Caps that do not fit share the size in proportion. Two caps of 30 in a width of 40 are
    // scaled by 2/3 to 20 each, which leaves the middle column no width.
    float sx = left + right > w ? w / (left + right) : 1.0f;
    float sy = top + bottom > h ? h / (top + bottom) : 1.0f;
    float xs[4] = {0, left * sx, w - right * sx, w};
    // Insets are measured from the top but y and v run upwards, so the bottom cap comes first here
    // and in vs.
    float ys[4] = {0, bottom * sy, h - top * sy, h};
    float us[4] = {0, left / original.width, (original.width - right) / original.width, 1};
    float vs[4] = {0, bottom / original.height, (original.height - top) / original.height, 1};
    // A stretched centre samples from texel centres, so the caps do not bleed into it.
    float halfU = 0.5f / original.width, halfV = 0.5f / original.height;
    float cu[2] = {us[1], us[2]}, cv[2] = {vs[1], vs[2]};
    // The inset applies only when the centre is drawn larger than its source and is more than one
    // texel wide, since a narrower range would turn inside out. A centre from pixel 30 to 60 is
    // then sampled from 30.5 to 59.5.
    if (us[2] - us[1] > 2 * halfU && xs[2] - xs[1] > us[2] * original.width - us[1] * original.width) {
        cu[0] += halfU;
        cu[1] -= halfU;
    }
    if (vs[2] - vs[1] > 2 * halfV && ys[2] - ys[1] > vs[2] * original.height - vs[1] * original.height) {
        cv[0] += halfV;
        cv[1] -= halfV;
    }

    TextureRegion region(texture, _frame->getRect(), _frame->isRotated());
    Color4B color(_displayedColor, _displayedOpacity);
    // Room for all nine slices at four vertices each; the index array below likewise holds nine
    // times six.
    Vertex vertices[36];
    int n = 0;
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            float x0 = xs[col], x1 = xs[col + 1], y0 = ys[row], y1 = ys[row + 1];
            // Slices without area are left out, such as a missing cap or a centre squeezed away.
            if (x1 - x0 <= 0 || y1 - y0 <= 0)
                continue;
            // Only the middle column and row use the inset range. The caps keep the exact slice
            // lines.
            float u0 = col == 1 ? cu[0] : us[col], u1 = col == 1 ? cu[1] : us[col + 1];
            float v0 = row == 1 ? cv[0] : vs[row], v1 = row == 1 ? cv[1] : vs[row + 1];
            // Vertices go bottom left, bottom right, top left, top right, the order the index
            // pattern below relies on.
            vertices[n++] = {transform.apply(Vec2(x0, y0)), color, region.at(u0, v0)};
            vertices[n++] = {transform.apply(Vec2(x1, y0)), color, region.at(u1, v0)};
            vertices[n++] = {transform.apply(Vec2(x0, y1)), color, region.at(u0, v1)};
            vertices[n++] = {transform.apply(Vec2(x1, y1)), color, region.at(u1, v1)};
        }
    }
    int indices[54];
    int m = 0;
    // n / 4 counts the slices actually written, so skipped ones leave no gap. The two triangles of
    // each quad share the edge between its bottom right and top left vertices.
    for (int q = 0; q < n / 4; ++q) {
        int b = q * 4;
        const int quad[6] = {b, b + 1, b + 2, b + 1, b + 3, b + 2};
        for (int k = 0; k < 6; ++k)
            indices[m++] = quad[k];
    }
    renderer->drawTriangles(texture, vertices, n, indices, m, _blendMode);
}

} // namespace engine
