#pragma once

#include <string>

#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"

namespace engine {

class SpriteFrame;

// A picture cut into nine slices so it stretches without distorting its corners: corners keep
// their size, edges stretch along one axis, the centre along both. The content size (the
// preferred size) is the drawn size; it starts as the picture's size. Anchored at its centre.
//
// Cap insets give the centre slice in the picture's pixels, measured from its top-left
// corner: (left width, top height, centre width, centre height). Without insets (or with a
// zero rectangle) the centre slice is the middle third each way. When the size is smaller
// than the two caps, the caps shrink in proportion. A trimmed frame is sliced as the part that
// was kept: its transparent border is not restored.
class Scale9Sprite : public Node {
public:
    // An empty nine-slice sprite: draws nothing until it gets a frame.
    static Scale9Sprite* create();
    // Null with a log line when the file does not load.
    static Scale9Sprite* create(const std::string& file);
    static Scale9Sprite* create(const std::string& file, const Rect& rect, const Rect& capInsets);
    static Scale9Sprite* create(const Rect& capInsets, const std::string& file);
    static Scale9Sprite* createWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets = Rect::ZERO);
    // Null with a log line when the frame is not in the sprite-frame cache.
    static Scale9Sprite* createWithSpriteFrameName(const std::string& name, const Rect& capInsets = Rect::ZERO);

    bool init() override;
    bool initWithFile(const std::string& file, const Rect& rect, const Rect& capInsets);
    bool initWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets);
    bool initWithSpriteFrameName(const std::string& name, const Rect& capInsets);

    ~Scale9Sprite() override;

    // Keeps the current size when `keepSize`, else takes the frame's.
    void setSpriteFrame(SpriteFrame* frame, const Rect& capInsets = Rect::ZERO, bool keepSize = false);
    SpriteFrame* getSpriteFrame() const { return _frame; }

    void setCapInsets(const Rect& capInsets);
    // The insets in force (the defaults when none were given).
    Rect getCapInsets() const;
    void setPreferredSize(const Size& size) { setContentSize(size); }
    const Size& getPreferredSize() const { return _contentSize; }
    // The picture's own size.
    Size getOriginalSize() const;

    void setBlendMode(BlendMode mode) { _blendMode = mode; }
    BlendMode getBlendMode() const { return _blendMode; }

    void draw(Renderer* renderer, const AffineTransform& transform) override;

    Scale9Sprite() { setAnchorPoint(Vec2::ANCHOR_MIDDLE); }

private:
    SpriteFrame* _frame = nullptr;  // retained
    Rect _capInsets;                // as given; zero means the defaults
    BlendMode _blendMode = BlendMode::Normal;
};

} // namespace engine
