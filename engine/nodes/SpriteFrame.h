#pragma once

#include <string>

#include "engine/base/Ref.h"
#include "engine/math/Rect.h"

namespace engine {

class Texture;

// A picture cut from a texture.
//
// `rect` is in texture pixels with y down from the texture's top edge, and its size is the
// picture's upright size. A rotated frame is stored in the texture turned 90° clockwise, so
// it occupies rect.height × rect.width pixels there. A trimmed frame lost its transparent
// border: `originalSize` is the untrimmed size, `offset` the centre of the kept part from the
// untrimmed centre (points, y up).
class SpriteFrame : public Ref {
public:
    static SpriteFrame* create(const std::string& file, const Rect& rect);
    static SpriteFrame* createWithTexture(Texture* texture, const Rect& rect);
    static SpriteFrame* createWithTexture(Texture* texture, const Rect& rect, bool rotated, const Vec2& offset,
                                          const Size& originalSize);

    bool initWithTexture(Texture* texture, const Rect& rect, bool rotated, const Vec2& offset,
                         const Size& originalSize);

    ~SpriteFrame() override;

    Texture* getTexture() const { return _texture; }
    void setTexture(Texture* texture);
    const Rect& getRect() const { return _rect; }
    void setRect(const Rect& rect) { _rect = rect; }
    bool isRotated() const { return _rotated; }
    void setRotated(bool rotated) { _rotated = rotated; }
    const Vec2& getOffset() const { return _offset; }
    void setOffset(const Vec2& offset) { _offset = offset; }
    const Size& getOriginalSize() const { return _originalSize; }
    void setOriginalSize(const Size& size) { _originalSize = size; }

    SpriteFrame* clone() const;

    SpriteFrame() = default;

private:
    Texture* _texture = nullptr;  // retained
    Rect _rect;
    bool _rotated = false;
    Vec2 _offset;
    Size _originalSize;
};

} // namespace engine
