#pragma once

#include "engine/scene/Node.h"

namespace engine {
class CallFunc;
class CallFuncN;
class FiniteTimeAction;
class ProgressTimer;
}

// A bar of two images: a background always shown whole and a bar image revealed in proportion
// to a percentage from 0 to 100, from one of four edges.
class zemUIProgressBar : public engine::Node {
public:
    enum eProgressDirection {
        FromLeft = 0,
        FromRight = 1,
        FromTop = 2,
        FromBottom = 3,
    };

    // A null name gives no background (or no bar). The bar starts at 0 %.
    static zemUIProgressBar* create(const char* barImage, const char* backgroundImage);

    void setProgressBg(const char* name);
    void setProgress(const char* name);
    void setProgressType(int type);
    void setDirection(eProgressDirection direction);
    void setPercentage(float percentage);
    float getPercentage() const;
    void setProgressColor(const engine::Color3B& color);
    // Moves the two images; the node's own anchor stays.
    void setAnchorPoint(const engine::Vec2& anchor) override;
    // Also stops the bar's and the background's actions, so a pending done does not run.
    void stopAllActions();
    void animFromValToVal(float duration, float from, float to, engine::FiniteTimeAction* done);
    void animToVal(float duration, float to, engine::CallFunc* done);
    void animToVal(float duration, float to, engine::CallFuncN* done);

    engine::ProgressTimer* getBar() const { return m_bar; }
    engine::ProgressTimer* getBackground() const { return m_background; }

private:
    void runProgress(float duration, float from, float to, engine::FiniteTimeAction* done);

    engine::ProgressTimer* m_background = nullptr; // over the background sprite, a child at z-order 0
    engine::ProgressTimer* m_bar = nullptr;        // over the bar sprite, a child at z-order 1
    eProgressDirection m_direction = FromLeft;     // the edge the bar fills from
};
