#pragma once

#include "common/CSceneEx.h"
#include "engine/math/Color.h"
#include "engine/math/Size.h"

namespace engine {
class Layer;
class Sprite;
class Touch;
class Event;
class FiniteTimeAction;
}
class PlatformSp;
class zemUILabel;

// The slab colours, taken in turn from the first.
constexpr int kPyramidColorCount = 20;
extern const engine::Color3B pyramidColors[kPyramidColorCount];

// The slab stacker: a slab slides to and fro above the stack and a tap drops it; the part
// that overhangs the slab below falls away, so the stack narrows until a slab misses.
class PyrmidMode : public CSceneEx {
public:
    static constexpr int kPlayKind = 11;
    static constexpr float kPerfectDistance = 5.0f;  // a drop nearer than this snaps into line
    static constexpr float kFallOverlap = 2.0f;      // a slab meeting the one below by this or less falls
    static constexpr float kSlabGap = 2.0f;          // between slabs, and between the desk and the first
    static constexpr float kDeskWidthShare = 0.65f;  // of the window width
    static constexpr float kSlabHeightShare = 0.0468f; // of the window height
    static constexpr float kLegTimeStart = 1.8f;     // seconds for one crossing at score 0
    static constexpr float kLegTimeStep = 0.02f;     // shorter for each slab placed
    static constexpr float kLegTimeMin = 0.8f;
    static constexpr float kScrollLine = 0.75f;      // of the window height
    static constexpr float kScrollTime = 0.3f;
    static constexpr float kPieceTime = 0.5f;        // the fall of a cut piece or a missed slab
    static constexpr float kPieceTurn = 45.0f;
    static constexpr float kPieceDrop = 30.0f;
    static constexpr int kAlphaMin = 180;
    static constexpr int kAlphaMax = 230;

    // In the release pool; null when the creation step fails.
    static PyrmidMode* create();
    bool init() override;
    void onEnter() override;
    void onExit() override;

    void initData();
    void initListener();
    void initView();
    // The next slab, already sliding; the caller adds it to the stack layer.
    PlatformSp* getNextPlatformSp();
    engine::Size getNextPlatromSize();
    engine::Color4B getRandomColor4B();
    void separatePlatorm();
    void updateLabel();
    void gameOver();

    // The tap: drops the moving slab unless the run is over.
    bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    // Seconds for one crossing of the slab placed at this score.
    static float legTime(int score);

    int getScore() const { return m_score; }
    bool getIsOver() const { return m_isOver; }
    PlatformSp* getTopPlatform() const { return m_topPlatform; }
    PlatformSp* getMovingPlatform() const { return m_movingPlatform; }
    engine::Sprite* getDesk() const { return m_desk; }
    engine::Layer* getStackLayer() const { return m_stackLayer; }
    float getStackLeft() const { return m_stackLeft; }
    int getColorIndex() const { return m_colorIndex; }

private:
    // Sends a cut piece or a missed slab turning, fading and dropping; `then` runs at its end.
    void dropAway(PlatformSp* slab, float dx, engine::FiniteTimeAction* then);

    zemUILabel* m_scoreLabel = nullptr;       // a child
    int m_score = 0;                          // slabs placed; also sets the slide time of the next
    bool m_isOver = false;                    // set when a slab falls; taps are ignored from then
    PlatformSp* m_topPlatform = nullptr;      // the last placed slab, in the stack layer; none at first
    PlatformSp* m_movingPlatform = nullptr;   // the sliding slab, in the stack layer
    engine::Sprite* m_desk = nullptr;         // the base of the stack, in the stack layer
    float m_stackLeft = 0;                    // left edge of the stack's top, stack-layer x
    engine::Layer* m_stackLayer = nullptr;    // holds desk, slabs and falling pieces; scrolls
    float m_deskScale = 1;                    // the desk's uniform scale
    int m_colorIndex = 0;                     // 0-19, the next entry of pyramidColors
};
