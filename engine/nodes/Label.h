#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/math/Rect.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"
#include "engine/text/TextLayout.h"
#include "engine/text/TextStyle.h"

namespace engine {

class BMFontConfiguration;

// A font file and size, as TrueType labels are configured.
struct TTFConfig {
    std::string fontFilePath;
    float fontSize = 12.0f;

    TTFConfig() = default;
    TTFConfig(const std::string& path, float size) : fontFilePath(path), fontSize(size) {}
};

// A node that shows text, in one of three kinds:
// - TrueType (or a "system font", which is a font file or a name mapped to the default font):
//   laid out with the fallback chain, wrapped and aligned in its dimensions, drawn from one
//   texture. The texture is redrawn only when the text or its style changes; the content
//   size is right as soon as a setter returns.
// - Bitmap font (.fnt): glyph cells of a page image, left aligned, no width limit.
// - Character map: an image cut into equal cells, in character order from the first
//   character, left to right and then row by row. A character outside the map takes no cell
//   and is skipped, so ".5" on a map of digits shows "5" and centres as "5" does.
// The node's colour tints what it draws (the text colour of TrueType labels is drawn into the
// texture). The anchor is the centre.
class Label : public Node {
public:
    enum class LabelType { TTF, SYSTEM_FONT, BMFONT, CHARMAP, STRING_TEXTURE };

    static Label* create();
    static Label* createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                                const Size& dimensions = Size::ZERO, TextHAlignment hAlignment = TextHAlignment::LEFT,
                                TextVAlignment vAlignment = TextVAlignment::TOP);
    static Label* createWithTTF(const TTFConfig& config, const std::string& text,
                                TextHAlignment hAlignment = TextHAlignment::LEFT, int maxLineWidth = 0);
    static Label* createWithSystemFont(const std::string& text, const std::string& font, float fontSize,
                                       const Size& dimensions = Size::ZERO,
                                       TextHAlignment hAlignment = TextHAlignment::LEFT,
                                       TextVAlignment vAlignment = TextVAlignment::TOP);
    // Null with a log line when the .fnt file or its page image cannot be read.
    static Label* createWithBMFont(const std::string& fntFile, const std::string& text,
                                   TextHAlignment hAlignment = TextHAlignment::LEFT, int maxLineWidth = 0);
    // The map is an image file or, when no such file exists, a sprite frame name. Null with a
    // log line when neither exists or a cell does not fit the image.
    static Label* createWithCharMap(const std::string& text, const std::string& charMapFile, int itemWidth,
                                    int itemHeight, int startCharMap);
    static Label* createWithCharMap(const std::string& charMapFile, int itemWidth, int itemHeight,
                                    int startCharMap);
    static Label* createWithCharMap(Texture* texture, int itemWidth, int itemHeight, int startCharMap);

    bool init() override;
    ~Label() override;

    LabelType getLabelType() const { return _type; }

    virtual void setString(const std::string& text);
    const std::string& getString() const { return _text; }
    size_t getStringLength() const;

    // ---- TrueType and system fonts ----
    bool setTTFConfig(const TTFConfig& config);
    const TTFConfig& getTTFConfig() const { return _ttfConfig; }
    void setSystemFontName(const std::string& font);
    const std::string& getSystemFontName() const { return _systemFont; }
    void setSystemFontSize(float size);
    float getSystemFontSize() const { return _ttfConfig.fontSize; }
    // The text colour drawn into the texture (the node colour tints on top of it).
    void setTextColor(const Color4B& color);
    const Color4B& getTextColor() const { return _textColor; }

    // A zero width means no wrapping; a zero height a box as tall as the lines.
    void setDimensions(float width, float height);
    const Size& getDimensions() const { return _dimensions; }
    void setWidth(float width) { setDimensions(width, _dimensions.height); }
    void setHeight(float height) { setDimensions(_dimensions.width, height); }
    void setMaxLineWidth(float width) { setWidth(width); }
    void setAlignment(TextHAlignment hAlignment);
    void setAlignment(TextHAlignment hAlignment, TextVAlignment vAlignment);
    void setHorizontalAlignment(TextHAlignment hAlignment) { setAlignment(hAlignment, _vAlignment); }
    void setVerticalAlignment(TextVAlignment vAlignment) { setAlignment(_hAlignment, vAlignment); }
    TextHAlignment getHorizontalAlignment() const { return _hAlignment; }
    TextVAlignment getVerticalAlignment() const { return _vAlignment; }

    // The texture drawn: the text's own for TrueType labels (made on first draw after a
    // change), the page or map image otherwise.
    Texture* getTexture();

    void draw(Renderer* renderer, const AffineTransform& transform) override;

    Label();

private:
    // A cell of a page or map image placed in the label, in points (y up).
    struct GlyphQuad {
        Rect rect;       // in the label
        Rect texRect;    // in the texture, pixels, y down
    };

    bool initWithCharMap(Texture* texture, const Rect& region, int itemWidth, int itemHeight, int startCharMap);
    bool initWithBMFont(const std::string& fntFile);
    void applyTextStyle(LabelType type);
    // Lays the text out again and sets the content size; the texture follows on the next draw.
    void updateContent();
    void layoutTrueType();
    void layoutBMFont();
    void layoutCharMap();

    LabelType _type = LabelType::STRING_TEXTURE;
    std::string _text;

    TTFConfig _ttfConfig;
    std::string _systemFont;
    Color4B _textColor = Color4B::WHITE;
    Size _dimensions;
    TextHAlignment _hAlignment = TextHAlignment::LEFT;
    TextVAlignment _vAlignment = TextVAlignment::TOP;

    std::unique_ptr<TextLayout> _layout;  // TrueType: the laid-out text, until drawn
    bool _textureDirty = false;           // TrueType: the texture lags the layout

    RefPtr<Texture> _texture;             // the text's texture, or the page / map image
    std::shared_ptr<BMFontConfiguration> _bmFont;
    Rect _mapRegion;                      // character map: the map's area in its texture, pixels
    int _itemWidth = 0, _itemHeight = 0;  // character map cell, pixels
    int _startChar = 0;
    std::vector<GlyphQuad> _quads;
};

} // namespace engine
