#pragma once

#include <vector>

#include "common/CSceneEx.h"
#include "engine/math/Color.h"

class CColorMoveView;
class zemUITableView;

// The colour choice of the mini-games: two palette strips over a live preview of scrolling
// colour rows. A touched cell becomes the block colour and the block look; the first bottom
// cell is the random mode, in which the preview keeps changing colour.
class CColorSelectView : public CSceneEx {
public:
    static constexpr int kTopTag = 1;
    static constexpr int kBottomTag = 2;
    static constexpr int kIdPerList = 1000;    // selected id = list tag x 1000 + cell index
    static constexpr int kRandomId = kBottomTag * kIdPerList;
    static constexpr float kTick = 0.75f;      // seconds between preview colours
    static constexpr float kPreviewSpeed = 400.0f;
    static constexpr int kImageTag = 1;
    static constexpr const char* kMarkerName = "sel";

    static CColorSelectView* create();

    bool init() override;

    void onList1Process(zemUITableView* list);
    void onList1CellTouch(zemUITableView* list);
    void onList1CellTouchUpdate(float dt);
    void _onReturnBtn();

    // Read by tests.
    int getSelectedId() const { return m_selectedId; }
    CColorMoveView* getPreview() const { return m_preview; }
    zemUITableView* getTopList() const { return m_topList; }
    zemUITableView* getBottomList() const { return m_bottomList; }

private:
    CColorSelectView() = default;
    const std::vector<engine::Color3B>& paletteOf(const zemUITableView* list) const;
    zemUITableView* makeList(engine::Node* panel, int tag, float y);
    // The plain look (white blocks, black target) or the tinted one.
    static void setLook(bool tinted);

    std::vector<engine::Color3B> m_topColors;    // copy of the top palette
    std::vector<engine::Color3B> m_bottomColors; // copy of the bottom palette
    int m_selectedId = -1;                       // list tag x 1000 + cell index; -1 none
    CColorMoveView* m_preview = nullptr;
    zemUITableView* m_topList = nullptr;         // tag 1
    zemUITableView* m_bottomList = nullptr;      // tag 2
};
