/*
 * Draws text by cutting one cell per character out of a single image row. setString matches the
 * number of child sprites to the text, gives each its cell, and then calls updatePos to place and
 * colour them. initLabel must have set the frame and cell size before that, which the factories
 * do.
 */
#include "gui/zemUILabel.h"

#include <cstring>

#include "engine/nodes/Sprite.h"
#include "engine/nodes/SpriteFrame.h"
#include "gui/zemSprites.h"

using namespace engine;

zemUILabel* zemUILabel::create(const std::string& name, int glyphWidth, int glyphHeight, int firstChar)
{
    return create(zem_GetSpriteFrame(name), glyphWidth, glyphHeight, firstChar);
}

zemUILabel* zemUILabel::create(SpriteFrame* frame, int glyphWidth, int glyphHeight, int firstChar)
{
    zemUILabel* label = new zemUILabel();
    label->Node::init();
    label->autorelease();
    label->initLabel(frame, glyphWidth, glyphHeight, firstChar);
    return label;
}

zemUILabel::~zemUILabel() = default;

void zemUILabel::initLabel(SpriteFrame* frame, int glyphWidth, int glyphHeight, int firstChar)
{
    m_frame = frame;
    m_glyphWidth = glyphWidth;
    m_glyphHeight = glyphHeight;
    m_firstChar = firstChar;
}

void zemUILabel::setString(const std::string& text)
{
    // Counts up to the first zero byte, so text after an embedded zero is not drawn.
    const size_t n = std::strlen(text.c_str());
    while (m_glyphs.size() > n) {
        removeChild(m_glyphs.back());
        m_glyphs.pop_back();
    }
    while (m_glyphs.size() < n) {
        Sprite* glyph = Sprite::create();
        addChild(glyph);
        m_glyphs.push_back(glyph);
    }
    setContentSize(Size(static_cast<float>(m_glyphWidth) * n, static_cast<float>(m_glyphHeight)));
    if (m_frame != nullptr && m_frame->getTexture() != nullptr) {
        const Rect r = m_frame->getRect();
        const Vec2 o = m_frame->getOffset();
        for (size_t k = 0; k < n; ++k) {
            // The cell index is the character code less the first one. With a first code of 48 and
            // cells 20 wide, '3' (51) gives 3, so its cell starts 60 to the right of the frame's
            // left edge.
            const int g = static_cast<signed char>(text[k]) - m_firstChar;
            const Rect cell(r.origin.x + g * m_glyphWidth, r.origin.y, m_glyphWidth - o.x, m_glyphHeight);
            SpriteFrame* glyphFrame = SpriteFrame::createWithTexture(m_frame->getTexture(), cell, m_frame->isRotated(),
                                                                     o, m_frame->getOriginalSize());
            m_glyphs[k]->setSpriteFrame(glyphFrame);
        }
    }
    updatePos();
}

void zemUILabel::updatePos()
{
    // Positions are glyph centres in whole numbers. Three glyphs 20 wide, centred, give a total of
    // 60 and a first x of -30 + 10 = -20, so they sit at -20, 0 and 20. An alignment value outside
    // the enum falls back to left, or to the vertical middle.
    const int total = static_cast<int>(m_glyphs.size()) * m_glyphWidth;
    int firstX = m_glyphWidth / 2;
    if (m_hAlignment == Center)
        firstX = (-total) / 2 + m_glyphWidth / 2;
    else if (m_hAlignment == Right)
        firstX = -total - m_glyphWidth / 2; // the row ends one glyph width left of the origin
    int y = 0;
    if (m_vAlignment == Top)
        y = (-m_glyphHeight) / 2;
    else if (m_vAlignment == Bottom)
        y = m_glyphHeight / 2;
    for (size_t k = 0; k < m_glyphs.size(); ++k) {
        m_glyphs[k]->setPosition(static_cast<float>(static_cast<int>(k) * m_glyphWidth + firstX), static_cast<float>(y));
        m_glyphs[k]->setColor(getColor());
    }
}

void zemUILabel::setColor(const Color3B& color)
{
    // The node keeps the colour too, because updatePos reads it back for glyphs added by a later
    // setString.
    Node::setColor(color);
    for (Sprite* glyph : m_glyphs)
        glyph->setColor(color);
}
