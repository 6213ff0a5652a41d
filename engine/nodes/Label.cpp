/*
 * Lays out text and draws it as textured quads, by one of two routes. TrueType and system-font
 * labels build a TextLayout at once, which gives the content size, and put off drawing the pixels
 * until getTexture() is next called. Bitmap fonts and character maps cut cells from a shared image
 * and keep them in _quads, so they need no texture of their own. Setters store their value and go
 * through updateContent(), which picks the layout for the label's type. draw() then emits a single
 * quad when there is a layout, or one per cell otherwise.
 */
#include "engine/nodes/Label.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"
#include "engine/nodes/BMFontConfiguration.h"
#include "engine/nodes/SpriteFrame.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/text/FontLibrary.h"
#include "engine/text/TextRasterizer.h"

namespace engine {

namespace {
const char* const kTag = "label";

// The image file as a shared texture, or null (the cache logs why).
Texture* loadTexture(const std::string& file) { return TextureCache::getInstance()->addImage(file); }

std::string folderOf(const std::string& path)
{
    // The slash is kept so that a file name can be appended directly: "fonts/a.fnt" gives
    // "fonts/". A path without a slash gives an empty folder, which leaves the appended name as it
    // is.
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}
} // namespace

Label::Label() = default;
Label::~Label() = default;

bool Label::init()
{
    if (!Node::init())
        return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    return true;
}

Label* Label::create() { return createAutoreleased<Label>(); }

Label* Label::createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                            const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment)
{
    Label* label = create();
    // The fields are written directly and applyTextStyle() runs last, so the text is laid out once
    // with the full style. Going through the setters would lay it out again for each change.
    label->_ttfConfig = TTFConfig(fontFile, fontSize);
    label->_dimensions = dimensions;
    label->_hAlignment = hAlignment;
    label->_vAlignment = vAlignment;
    label->_text = text;
    label->applyTextStyle(LabelType::TTF);
    return label;
}

Label* Label::createWithTTF(const TTFConfig& config, const std::string& text, TextHAlignment hAlignment,
                            int maxLineWidth)
{
    // The line width becomes the box width, and the zero height lets the box grow with its lines.
    return createWithTTF(text, config.fontFilePath, config.fontSize, Size(static_cast<float>(maxLineWidth), 0),
                         hAlignment, TextVAlignment::TOP);
}

Label* Label::createWithSystemFont(const std::string& text, const std::string& font, float fontSize,
                                   const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment)
{
    Label* label = create();
    // The name asked for is kept for getSystemFontName(), while the layout reads the resolved file
    // from _ttfConfig.
    label->_systemFont = font;
    label->_ttfConfig = TTFConfig(FontLibrary::getInstance()->resolveFontFile(font), fontSize);
    label->_dimensions = dimensions;
    label->_hAlignment = hAlignment;
    label->_vAlignment = vAlignment;
    label->_text = text;
    label->applyTextStyle(LabelType::SYSTEM_FONT);
    return label;
}

Label* Label::createWithBMFont(const std::string& fntFile, const std::string& text, TextHAlignment hAlignment,
                               int /*maxLineWidth*/)
{
    // Built by hand instead of with create(), because loading can fail after construction: the
    // label is deleted on failure and enters the autorelease pool only once it is usable.
    auto* label = new Label();
    if (!label->init() || !label->initWithBMFont(fntFile)) {
        delete label;
        return nullptr;
    }
    label->autorelease();
    // Bitmap-font labels are left aligned with no width limit, whatever is asked.
    (void)hAlignment;
    label->_hAlignment = TextHAlignment::LEFT;
    // initWithBMFont() does no layout, so this call does it. Empty text equals the initial _text
    // and returns early, which leaves the label without quads.
    label->setString(text);
    return label;
}

Label* Label::createWithCharMap(const std::string& text, const std::string& charMapFile, int itemWidth,
                                int itemHeight, int startCharMap)
{
    Label* label = createWithCharMap(charMapFile, itemWidth, itemHeight, startCharMap);
    if (label)
        label->setString(text);
    return label;
}

Label* Label::createWithCharMap(const std::string& charMapFile, int itemWidth, int itemHeight, int startCharMap)
{
    RefPtr<Texture> texture;
    Rect region;
    // A file takes precedence over a sprite frame of the same name. If the file exists but cannot
    // be loaded, the frame is not tried and the call fails below.
    if (FileUtils::getInstance()->isFileExist(charMapFile)) {
        texture.reset(loadTexture(charMapFile));
        if (texture)
            region = Rect(0, 0, static_cast<float>(texture->getPixelsWide()), static_cast<float>(texture->getPixelsHigh()));
    } else if (SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(charMapFile)) {
        // A map packed into a sheet: its cells are cut from the frame's rectangle.
        if (frame->isRotated()) {
            log::error(kTag, "character map frame '%s' is stored rotated in its sheet; it cannot be cut into cells",
                       charMapFile.c_str());
            return nullptr;
        }
        texture.reset(frame->getTexture());
        region = frame->getRect();
    }
    if (!texture) {
        log::error(kTag, "character map '%s' is neither a readable image nor a sprite frame", charMapFile.c_str());
        return nullptr;
    }
    auto* label = new Label();
    if (!label->init() || !label->initWithCharMap(texture.get(), region, itemWidth, itemHeight, startCharMap)) {
        delete label;
        return nullptr;
    }
    label->autorelease();
    return label;
}

Label* Label::createWithCharMap(Texture* texture, int itemWidth, int itemHeight, int startCharMap)
{
    if (!texture) {
        log::error(kTag, "character map without a texture");
        return nullptr;
    }
    auto* label = new Label();
    const Rect region(0, 0, static_cast<float>(texture->getPixelsWide()), static_cast<float>(texture->getPixelsHigh()));
    if (!label->init() || !label->initWithCharMap(texture, region, itemWidth, itemHeight, startCharMap)) {
        delete label;
        return nullptr;
    }
    label->autorelease();
    return label;
}

bool Label::initWithCharMap(Texture* texture, const Rect& region, int itemWidth, int itemHeight, int startCharMap)
{
    // Rules out a zero cell size, by which layoutCharMap() divides, and ensures that the map holds
    // at least one column and one row.
    if (itemWidth <= 0 || itemHeight <= 0 || itemWidth > region.size.width || itemHeight > region.size.height) {
        log::error(kTag, "character map '%s': a %d x %d cell does not fit its %g x %g image",
                   texture->getName().c_str(), itemWidth, itemHeight, region.size.width, region.size.height);
        return false;
    }
    _type = LabelType::CHARMAP;
    _texture.reset(texture);
    _mapRegion = region;
    _itemWidth = itemWidth;
    _itemHeight = itemHeight;
    _startChar = startCharMap;
    // The text is still empty here, so this only sets a zero size; the cells come with the first
    // setString().
    updateContent();
    return true;
}

bool Label::initWithBMFont(const std::string& fntFile)
{
    const std::string text = FileUtils::getInstance()->getStringFromFile(fntFile);
    if (text.empty())
        return false;
    auto config = std::make_shared<BMFontConfiguration>();
    if (!config->parse(text, fntFile))
        return false;
    const std::string folder = folderOf(fntFile);
    // The page name in the .fnt file is taken relative to that file's own folder. Indexing [0]
    // relies on a successful parse leaving at least one page.
    const std::string page = folder + config->getPages()[0];
    RefPtr<Texture> texture(loadTexture(page));
    if (!texture) {
        log::error(kTag, "bitmap font '%s': page image '%s' cannot be read", fntFile.c_str(), page.c_str());
        return false;
    }
    if (config->getPages().size() > 1)
        log::warn(kTag, "bitmap font '%s' has %zu pages; only the first is drawn", fntFile.c_str(),
                  config->getPages().size());
    // The members are set only after the font and its page have loaded, so a failure leaves the
    // label as it was.
    _type = LabelType::BMFONT;
    _bmFont = std::move(config);
    _texture = texture;
    return true;
}

// ---- text and style ----

void Label::setString(const std::string& text)
{
    if (text == _text)
        return;
    _text = text;
    updateContent();
}

// Counts decoded characters, not bytes: "é" takes two bytes in UTF-8 and counts as one.
size_t Label::getStringLength() const { return TextLayout::decodeUtf8(_text).size(); }

// Makes the label a TrueType or system-font one, whatever it was before. The shared image, bitmap
// font and quads are dropped because they belong to the old type. Callers must store the font and
// style first, as the layout runs at the end.
void Label::applyTextStyle(LabelType type)
{
    _type = type;
    _texture.reset();
    _bmFont.reset();
    _quads.clear();
    updateContent();
}

bool Label::setTTFConfig(const TTFConfig& config)
{
    // Written as a negation so that NaN is refused along with zero and negative sizes.
    if (!(config.fontSize > 0)) {
        log::error(kTag, "font size %g of '%s' is not positive", config.fontSize, config.fontFilePath.c_str());
        return false;
    }
    const std::string resolved = FontLibrary::getInstance()->resolveFontFile(config.fontFilePath);
    // Tries the font before anything is stored, so a failed call leaves the label unchanged. The
    // size is rounded to a whole number of at least 1: 0.3 rounds to 0 and is tried as 1.
    if (FontLibrary::getInstance()->getFont(resolved, std::max(1, static_cast<int>(std::lround(config.fontSize)))) == nullptr)
        return false;
    _ttfConfig = config;
    applyTextStyle(LabelType::TTF);
    return true;
}

void Label::setSystemFontName(const std::string& font)
{
    // The type is compared too: a label now using a TTF font must still switch over, even when the
    // name is the one it had before.
    if (font == _systemFont && _type == LabelType::SYSTEM_FONT)
        return;
    _systemFont = font;
    _ttfConfig.fontFilePath = FontLibrary::getInstance()->resolveFontFile(font);
    applyTextStyle(LabelType::SYSTEM_FONT);
}

void Label::setSystemFontSize(float size)
{
    if (size == _ttfConfig.fontSize)
        return;
    _ttfConfig.fontSize = size;
    // Other types only store the size; it takes effect if the label later becomes a system-font
    // one.
    if (_type == LabelType::TTF || _type == LabelType::SYSTEM_FONT)
        updateContent();
}

void Label::setTextColor(const Color4B& color)
{
    if (color == _textColor)
        return;
    _textColor = color;
    // Colour does not move any glyph, so the layout stays and only the pixels are made again.
    // Without a layout there is nothing to redraw, and the colour waits in _textColor.
    _textureDirty = _layout != nullptr;
}

void Label::setDimensions(float width, float height)
{
    if (width == _dimensions.width && height == _dimensions.height)
        return;
    _dimensions = Size(width, height);
    // layoutBMFont() does not read the dimensions, so a new layout would change nothing. The value
    // is still stored, and counts if the label turns into a TrueType one.
    if (_type != LabelType::BMFONT)
        updateContent();
}

void Label::setAlignment(TextHAlignment hAlignment) { setAlignment(hAlignment, _vAlignment); }

void Label::setAlignment(TextHAlignment hAlignment, TextVAlignment vAlignment)
{
    if (hAlignment == _hAlignment && vAlignment == _vAlignment)
        return;
    _hAlignment = hAlignment;
    _vAlignment = vAlignment;
    if (_type == LabelType::TTF || _type == LabelType::SYSTEM_FONT)
        updateContent();
}

// ---- layout ----

void Label::updateContent()
{
    switch (_type) {
    case LabelType::TTF:
    case LabelType::SYSTEM_FONT: layoutTrueType(); break;
    case LabelType::BMFONT: layoutBMFont(); break;
    case LabelType::CHARMAP: layoutCharMap(); break;
    // The type a label from create() starts with: it stores its text but has no size and draws
    // nothing until a font is set.
    case LabelType::STRING_TEXTURE: setContentSize(Size::ZERO); break;
    }
}

void Label::layoutTrueType()
{
    TextStyle style;
    style.fontFile = _ttfConfig.fontFilePath;
    style.fontSize = _ttfConfig.fontSize;
    style.dimensions = _dimensions;
    style.hAlignment = _hAlignment;
    style.vAlignment = _vAlignment;
    _layout.reset(new TextLayout(TextLayout::layout(_text, style)));
    // Only marks the pixels as stale. Several changes before the next draw cost a layout each, but
    // a single texture.
    _textureDirty = true;
    setContentSize(_layout->getSize());
}

// Walks the text with a pen that moves right by each glyph's advance and returns to zero at a line
// break. The font measures down from the top while the label's y runs up, so each cell is flipped
// against the total height. With a line height of 20 and two lines, height is 40; a glyph on the
// second line with yOffset 3 and height 14 has top 20 + 3 = 23 and its lower edge at 40 - 23 - 14
// = 3.
void Label::layoutBMFont()
{
    _quads.clear();
    const BMFontConfiguration& font = *_bmFont;
    const std::vector<uint32_t> text = TextLayout::decodeUtf8(_text);
    const int lineCount = 1 + static_cast<int>(std::count(text.begin(), text.end(), '\n'));
    const float height = static_cast<float>(font.getLineHeight()) * static_cast<float>(lineCount);
    float pen = 0.0f, widest = 0.0f;
    int line = 0;
    uint32_t previous = 0;
    for (uint32_t c : text) {
        if (c == '\n') {
            widest = std::max(widest, pen);
            pen = 0.0f;
            ++line;
            // Forgets the last glyph, so the first one on a new line is not kerned against the end
            // of the line above.
            previous = 0;
            continue;
        }
        const BMFontConfiguration::Glyph* glyph = font.getGlyph(c);
        if (!glyph)
            continue;  // a character the font lacks takes no room
        // Kerning moves the pen before the glyph is placed, so it shifts this glyph and all that
        // follow on the line. A character the font lacks does not update previous, so its
        // neighbours are kerned as if they were adjacent.
        pen += static_cast<float>(font.getKerning(previous, c));
        previous = c;
        // A glyph without pixels, such as a typical space, gets no quad but still advances the pen
        // below.
        if (glyph->width > 0 && glyph->height > 0) {
            const float top = static_cast<float>(line) * static_cast<float>(font.getLineHeight()) +
                              static_cast<float>(glyph->yOffset);
            GlyphQuad quad;
            quad.rect = Rect(pen + static_cast<float>(glyph->xOffset), height - top - static_cast<float>(glyph->height),
                             static_cast<float>(glyph->width), static_cast<float>(glyph->height));
            quad.texRect = Rect(static_cast<float>(glyph->x), static_cast<float>(glyph->y),
                                static_cast<float>(glyph->width), static_cast<float>(glyph->height));
            _quads.push_back(quad);
        }
        pen += static_cast<float>(glyph->xAdvance);
    }
    // The last line has no line break after it, so its width is counted here.
    widest = std::max(widest, pen);
    // Empty text still counts as one line above, so its height is set to zero explicitly.
    setContentSize(Size(std::ceil(widest), _text.empty() ? 0.0f : height));
}

void Label::layoutCharMap()
{
    _quads.clear();
    // Whole cells only: a region 70 pixels wide with 16-pixel cells has 4 columns, and the 6
    // pixels left over are ignored.
    const int columns = static_cast<int>(_mapRegion.size.width) / _itemWidth;
    const int rows = static_cast<int>(_mapRegion.size.height) / _itemHeight;
    float x = 0.0f;
    // Goes byte by byte, not by decoded character, so a character of several UTF-8 bytes is looked
    // up once per byte. Taking the bytes as unsigned keeps those from 128 up positive.
    for (unsigned char c : _text) {
        const int index = static_cast<int>(c) - _startChar;
        if (index < 0 || index >= columns * rows)
            continue;  // outside the map: no cell, no room
        GlyphQuad quad;
        quad.rect = Rect(x, 0, static_cast<float>(_itemWidth), static_cast<float>(_itemHeight));
        // The remainder picks the column and the quotient the row. With start character 48 ('0')
        // and 4 columns, '7' has index 7: column 3, row 1. The region's origin is added because a
        // map packed in a sheet does not begin at the texture's corner.
        quad.texRect = Rect(_mapRegion.origin.x + static_cast<float>((index % columns) * _itemWidth),
                            _mapRegion.origin.y + static_cast<float>((index / columns) * _itemHeight),
                            static_cast<float>(_itemWidth), static_cast<float>(_itemHeight));
        _quads.push_back(quad);
        x += static_cast<float>(_itemWidth);
    }
    setContentSize(Size(x, _quads.empty() ? 0.0f : static_cast<float>(_itemHeight)));
}

// ---- drawing ----

Texture* Label::getTexture()
{
    if (_layout && _textureDirty) {
        // Cleared before the work, so text that yields an empty image is not rasterized again on
        // each draw. The layout is kept afterwards, since a later colour change needs it.
        _textureDirty = false;
        const TextImage image = TextRasterizer::rasterize(*_layout, _textColor);
        _texture.reset(image.empty() ? nullptr : Texture::createWithPixels(image.rgba.data(), image.width, image.height));
    }
    return _texture.get();
}

void Label::draw(Renderer* renderer, const AffineTransform& transform)
{
    // Fetched through getTexture() and not from _texture, because this is where a stale TrueType
    // texture is brought up to date.
    Texture* texture = getTexture();
    if (!renderer || !texture)
        return;
    const Color4B color(_displayedColor, _displayedOpacity);
    const BlendMode blend = texture->hasPremultipliedAlpha() ? BlendMode::Premultiplied : BlendMode::Normal;
    const float texW = static_cast<float>(texture->getPixelsWide());
    const float texH = static_cast<float>(texture->getPixelsHigh());
    // Draws one rectangle of the label with one rectangle of the texture. Label y runs up and
    // texture y runs down, so the lower corners take v1: a cell at rows 16 to 32 of a 64-pixel
    // image has v0 = 0.25 at its top and v1 = 0.5 at its bottom.
    const auto emit = [&](const Rect& r, const Rect& t) {
        const float u0 = t.getMinX() / texW, u1 = t.getMaxX() / texW;
        const float v0 = t.getMinY() / texH, v1 = t.getMaxY() / texH;  // v0 at the top edge
        const Vertex quad[4] = {
            {transform.apply(Vec2(r.getMinX(), r.getMinY())), color, Vec2(u0, v1)},
            {transform.apply(Vec2(r.getMaxX(), r.getMinY())), color, Vec2(u1, v1)},
            {transform.apply(Vec2(r.getMinX(), r.getMaxY())), color, Vec2(u0, v0)},
            {transform.apply(Vec2(r.getMaxX(), r.getMaxY())), color, Vec2(u1, v0)},
        };
        renderer->drawQuad(texture, quad, blend);
    };
    // A layout exists only once the label has been a TrueType or system-font one, and it is not
    // dropped afterwards, so it tells the two routes apart. The whole texture is stretched over
    // the content size.
    if (_layout) {
        const Rect whole(0, 0, texW, texH);
        emit(Rect(0, 0, _contentSize.width, _contentSize.height), whole);
        return;
    }
    for (const GlyphQuad& q : _quads)
        emit(q.rect, q.texRect);
}

} // namespace engine
