#pragma once

#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"

namespace engine {
class Sprite;
class SpriteFrame;
}

// A short text, in practice numbers, drawn from one image holding a row of equally wide
// character cells: one sprite per character, placed around the label's origin by alignment.
class zemUILabel : public engine::Node {
public:
    enum HAlign { Left = 0, Center = 1, Right = 2 };
    enum VAlign { Top = 0, Middle = 1, Bottom = 2 };

    // The frame zem_GetSpriteFrame finds for the name.
    static zemUILabel* create(const std::string& name, int glyphWidth, int glyphHeight, int firstChar);
    static zemUILabel* create(engine::SpriteFrame* frame, int glyphWidth, int glyphHeight, int firstChar);

    ~zemUILabel() override;

    // Takes the source frame and the glyph layout; draws nothing until the next setString.
    void initLabel(engine::SpriteFrame* frame, int glyphWidth, int glyphHeight, int firstChar);
    void setString(const std::string& text);
    // Take effect at the next setString.
    void setHorizontalAlignment(int alignment) { m_hAlignment = alignment; }
    void setVerticalAlignment(int alignment) { m_vAlignment = alignment; }
    void setColor(const engine::Color3B& color) override;
    void updatePos();

    const std::vector<engine::Sprite*>& getGlyphs() const { return m_glyphs; }

private:
    int m_glyphWidth = 0;                   // points
    int m_glyphHeight = 0;                  // points
    int m_firstChar = 0;                    // character code of the first cell
    engine::RefPtr<engine::SpriteFrame> m_frame; // the source frame
    std::vector<engine::Sprite*> m_glyphs;  // in text order, children of the label
    int m_hAlignment = Center;              // 0 left, 1 centre, 2 right
    int m_vAlignment = Middle;              // 0 top, 1 centre, 2 bottom
};
