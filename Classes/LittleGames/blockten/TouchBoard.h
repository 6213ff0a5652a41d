#pragma once

#include <map>
#include <vector>

#include "LittleGames/blockten/PosInfo.h"
#include "engine/scene/Node.h"

namespace engine {
class Touch;
}
class BlockTenGameLayer;
class Cell;

// The tray under the board that holds the next three pieces. The player lifts a piece, drags
// it over the board and lets go; the board places it or refuses it, and a refused piece slides
// back to its slot. Once its last piece is placed the tray deals three new ones, at random with
// a limit on the large pieces, dealing again once when none of them fits. Its parent is the
// game layer, through which it reaches the board.
class TouchBoard : public engine::Node {
public:
    static constexpr int kSlotCount = 3;
    static constexpr float kSlotMargin = 0.15f;     // of the width, to the outer slot centres
    static constexpr float kSlotHeight = 0.4f;      // of the height, the slot centres' y
    static constexpr float kLiftHeight = 0.35f;     // of the height, a lifted piece above the finger
    static constexpr float kRestScale = 0.5f;
    static constexpr float kLiftScale = 1.0f;
    static constexpr int kLiftedZOrder = 2;
    static constexpr float kLiftDuration = 0.1f;    // s, also the way back to the slot
    static constexpr float kDealDuration = 0.3f;
    static constexpr float kDealEaseRate = 0.3f;
    static constexpr int kFirstTrayKinds = 19;      // the first tray draws kinds 0 to 18 alike
    static constexpr int kGuideZOrder = 501;

    static TouchBoard* create(const engine::Size& size);

    using engine::Node::init;
    virtual bool init(const engine::Size& size);
    void initListener();
    void initData(const engine::Size& size);
    void initView();

    // Lifts the piece of the slot under the point, in tray space.
    void setSelectCell(const engine::Vec2& point);
    void selMoveEnd_callBack(engine::Node* node);
    // Drops the selected piece where it now is; the point does not matter.
    void placeCell(const engine::Vec2& point);
    int getNextCellKind() const;
    bool canCreateThisCell(int kind) const;
    int getLShapeNums() const;
    // Deals a new tray when every slot is empty; forced, the first new piece is a single square.
    void createNextCells(bool force);
    void moveEnd_callBack(float dt);
    // The slots themselves: a piece or null for each.
    std::vector<Cell*>& getNextCellsVec() { return m_nextCells; }
    const std::vector<Cell*>& getNextCellsVec() const { return m_nextCells; }

    void createNextCell();
    void processedCell();
    std::vector<engine::Vec2> getNextCellsPos() const;
    std::vector<engine::Vec2> getNextCellsVecPos() const;
    void showRotateGuide(float dt);

    virtual bool getIsSelSellMoving() const { return m_isSelSellMoving; }
    virtual void setIsSelSellMoving(bool moving) { m_isSelSellMoving = moving; }

    Cell* getSelectedCell() const { return m_selectedCell; }
    bool getIsNewCellsMoving() const { return m_isNewCellsMoving; }
    const std::vector<int>& getNextCellKinds() const { return m_nextCellKinds; }
    const PosInfo& getSlotInfo(int slot) const { return m_slotInfos.at(slot); }

    static bool isLargeKind(int kind);

private:
    bool onTouchBegan(engine::Touch* touch);
    void onTouchMoved(engine::Touch* touch);
    void onTouchEnded(engine::Touch* touch);
    BlockTenGameLayer* gameLayer() const;
    bool insideTray(const engine::Vec2& point) const;
    // The board is still clearing after the last drop; the tray takes no lift or drop.
    bool boardIsSettling() const;
    // A refused or replaced piece goes back to its slot.
    void returnToSlot(Cell* piece);

    bool m_isSelSellMoving = false;        // a lift or a way back is still moving
    std::vector<Cell*> m_nextCells;        // one per slot, null when used; children of the tray
    std::vector<int> m_nextCellKinds;      // the kinds of the tray dealt last
    std::map<int, PosInfo> m_slotInfos;    // by slot index
    int m_slotCount = kSlotCount;
    Cell* m_selectedCell = nullptr;        // the piece being lifted or dragged
    engine::Vec2 m_liftOffset;             // (0, 0.35 x height)
    bool m_isNewCellsMoving = false;       // a new tray is sliding in
};
