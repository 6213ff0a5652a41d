#pragma once

#include <string>

#include "engine/nodes/TextureRegion.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"

namespace engine {

class SpriteFrame;
class Texture;

// A textured rectangle: the whole texture or a part of it (a sprite frame). Anchored at its
// centre. The content size follows the frame (its untrimmed size); setting the content size
// afterwards moves nothing and stretches nothing.
class Sprite : public Node {
public:
    // An empty sprite: no texture, size zero; a container that draws nothing itself.
    static Sprite* create();
    // Null with a log line when the file does not load.
    static Sprite* create(const std::string& file);
    static Sprite* create(const std::string& file, const Rect& rect);
    static Sprite* createWithTexture(Texture* texture);
    static Sprite* createWithTexture(Texture* texture, const Rect& rect, bool rotated = false);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    // Null with a log line when the frame is not in the sprite-frame cache.
    static Sprite* createWithSpriteFrameName(const std::string& name);

    bool init() override;
    // Each returns false (with a log line) on a missing file or frame, and leaves the
    // sprite empty but usable.
    virtual bool initWithFile(const std::string& file);
    virtual bool initWithFile(const std::string& file, const Rect& rect);
    virtual bool initWithTexture(Texture* texture);
    virtual bool initWithTexture(Texture* texture, const Rect& rect, bool rotated = false);
    virtual bool initWithSpriteFrame(SpriteFrame* frame);
    virtual bool initWithSpriteFrameName(const std::string& name);

    ~Sprite() override;

    // The texture alone; the rectangle becomes the whole texture when `resetRect`.
    void setTexture(Texture* texture, bool resetRect = true);
    void setTexture(const std::string& file);
    Texture* getTexture() const { return _texture; }

    // The part of the texture shown (texture pixels, y down) and the content size.
    void setTextureRect(const Rect& rect);
    void setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize);
    const Rect& getTextureRect() const { return _rect; }
    bool isTextureRectRotated() const { return _rectRotated; }

    // Shows the frame: texture, rectangle, rotation, trim offset, and the untrimmed size as
    // content size.
    virtual void setSpriteFrame(SpriteFrame* frame);
    // A missing name leaves the sprite as it is (with a log line).
    void setSpriteFrame(const std::string& name);
    // The frame shown; a sprite made without one reports its texture and rectangle.
    SpriteFrame* getSpriteFrame() const;
    bool isFrameDisplayed(const SpriteFrame* frame) const;

    void setFlippedX(bool flipped);
    void setFlippedY(bool flipped);
    bool isFlippedX() const { return _flippedX; }
    bool isFlippedY() const { return _flippedY; }

    void setBlendMode(BlendMode mode) { _blendMode = mode; }
    BlendMode getBlendMode() const { return _blendMode; }

    void draw(Renderer* renderer, const AffineTransform& transform) override;

    // The four corners in node space (bottom-left, bottom-right, top-left, top-right).
    void getQuadCorners(Vec2 corners[4]) const;
    const TextureRegion& getTextureRegion() const { return _region; }

    Sprite();

protected:
    void updateOffset();
    // No texture, size zero. The init paths start from this rather than from `init`, which a
    // subclass may override with an init that itself starts from a frame or a file: a missing
    // frame would then recurse for ever.
    void clearImage();
    void setSpriteFrameRef(SpriteFrame* frame);

    Texture* _texture = nullptr;          // retained
    SpriteFrame* _spriteFrame = nullptr;  // retained; the frame last set, if any
    Rect _rect;                           // texture pixels, y down, upright size
    bool _rectRotated = false;
    Vec2 _unflippedOffset;                // trim offset from the untrimmed centre, y up
    Vec2 _offsetPosition;                 // lower-left of the drawn quad in node space
    bool _flippedX = false;
    bool _flippedY = false;
    BlendMode _blendMode = BlendMode::Normal;
    TextureRegion _region;
};

} // namespace engine
