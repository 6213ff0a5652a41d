#pragma once

#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/math/Color.h"
#include "engine/math/Size.h"
#include "engine/scene/Node.h"

namespace engine {
class CallFuncN;
}
class zemUISpriteEx;

// How a row lays out its blocks: 0 side by side along x; any other value stacked along y.
enum ColorDirection {
    ColorDirection_Horizontal = 0,
    ColorDirection_Vertical = 1,
};

// One row of touchable blocks with one target block, marked by the target image or, with the
// block skin's tint switch on, by the target colour.
class CColorRow : public engine::Node {
public:
    static constexpr int kTargetZ = 10;
    static constexpr int kGhostZ = 50;
    static constexpr uint8_t kTouchedOpacity = 80;
    static constexpr float kGhostSmall = 0.05f;
    static constexpr float kGhostGrow = 0.2f;

    static CColorRow* create(float width, float height, int count, ColorDirection direction);

    CColorRow(float width, float height, ColorDirection direction, int count);
    ~CColorRow() override;
    bool init() override;

    virtual engine::CallFuncN* getBlockTouchCall() const { return m_blockTouchCall.get(); }
    // Retains the new call and releases the old one; the call runs with this row as its target.
    virtual void setBlockTouchCall(engine::CallFuncN* call);

    // A new target position, never the current one; animated with two ghost blocks.
    void randTarget(bool animated);
    void setTargetColor(const engine::Color3B& color);
    void setNoTargetColor(const engine::Color3B& color);
    void reorderTarget();
    void spalshTarget(float duration, unsigned times);
    void setTouchEnable(bool enable);
    zemUISpriteEx* getItemAtPos(unsigned pos) const;
    zemUISpriteEx* getTargetNode() const { return getItemAtPos(static_cast<unsigned>(m_targetPos)); }
    int getRowIndex() const { return m_rowIndex; }
    void setRowIndex(int index) { m_rowIndex = index; }
    int getTouchIndex() const { return m_touchIndex; }
    int getTargetPos() const { return m_targetPos; }
    bool getIsTouched() const { return m_isTouched; }
    int getTouchCount() const { return m_touchCount; }
    unsigned getUserDataInt() const { return m_userDataInt; }
    void setUserDataInt(unsigned value) { m_userDataInt = value; }
    const engine::Color3B& getTargetColor() const { return m_targetColor; }
    int getBlockCount() const { return m_count; }

    // Not used by the games here.
    void setTarget(int pos);
    void restoreTarget();
    void setEffectiveTarget();
    void setUnEffectiveTarget();
    void setColorAtIndex(int index, const engine::Color3B& color);
    std::vector<zemUISpriteEx*> getNoTargets() const;
    int touchIsEffective(CColorRow* previous) const;

    // Shows the named frame or image on a block, scaled to the block size.
    void showImage(zemUISpriteEx* block, const std::string& name) const;

private:
    void _onBlockTouch(engine::Node* block);
    void _onRemoveBlock(engine::Node* ghost);
    void markTarget(zemUISpriteEx* block);
    void addGhost(zemUISpriteEx* block, bool growing);

    int m_rowIndex = 0;                  // -1 marks the start row
    int m_touchIndex = 0;                // position of the block touched last
    unsigned m_userDataInt = 0;          // the row's creation position
    bool m_isTouched = false;
    int m_touchCount = 0;
    engine::RefPtr<engine::CallFuncN> m_blockTouchCall;
    bool m_isTouchEnable = true;         // the touch handler does nothing while false
    std::vector<zemUISpriteEx*> m_blocks; // children, in position order, tagged with it
    engine::Color3B m_targetColor;
    int m_targetPos = 0;
    int m_count = 0;                     // blocks in the row
    engine::Size m_blockSize;
    ColorDirection m_direction = ColorDirection_Horizontal;
};
