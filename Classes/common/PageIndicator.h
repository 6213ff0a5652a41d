#pragma once

#include <string>

#include "engine/scene/Node.h"

namespace engine {
class Sprite;
class SpriteFrame;
}

// A row of page dots from the left: dot i at i times the dot distance, the current one with
// the selected picture. At most kMaxDots dots.
class PageIndicator : public engine::Node {
public:
    static constexpr int kMaxDots = 100;

    static PageIndicator* create(int count, const std::string& selectFile, const std::string& unselectFile,
                                 float distance);

    bool init() override;
    void initData();
    void initView();
    // A new number of dots, the first one selected.
    void updateTotalCount(int n);

    virtual int getTotalCount() { return m_totalCount; }
    // A count above kMaxDots is cut to it, with a log line.
    virtual void setTotalCount(int count);
    virtual int getCurrentIndex() { return m_currentIndex; }
    // Clamped to the dots.
    virtual void setCurrentIndex(int index);
    virtual float getDotDistance() { return m_dotDistance; }
    virtual void setDotDistance(float distance) { m_dotDistance = distance; }
    virtual std::string getUnselectDotFile() { return m_unselectDotFile; }
    virtual void setUnselectDotFile(const std::string& file) { m_unselectDotFile = file; }
    virtual std::string getSelectDotFile() { return m_selectDotFile; }
    virtual void setSelectDotFile(const std::string& file) { m_selectDotFile = file; }

    // The picture for a dot: the cached frame, else the image file, else an empty picture.
    engine::SpriteFrame* getSpriteFrame(const std::string& name);
    engine::Sprite* getDot(int i) const { return i >= 0 && i < kMaxDots ? m_dots[i] : nullptr; }

private:
    int m_totalCount = 0;          // number of dots, 0 to kMaxDots
    int m_currentIndex = 0;        // the selected dot
    float m_dotDistance = 0.0f;    // between the centres of neighbouring dots
    std::string m_unselectDotFile; // picture of the other dots
    std::string m_selectDotFile;   // picture of the selected dot
    engine::Sprite* m_dots[kMaxDots] = {}; // children of the indicator
};
