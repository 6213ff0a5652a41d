#pragma once

#include <vector>

#include "LittleGames/blockten/Pos.h"
#include "engine/nodes/Sprite.h"

// A piece of the 10 x 10 block puzzle: a sprite with no image of its own carrying one child
// sprite per square. Its shape, colour and box follow from its kind (0 to 36) in one fixed
// table; its position in its parent is the centre of its box.
class Cell : public engine::Sprite {
public:
    static constexpr int kKindCount = 37;
    static constexpr float kPitch = 65.0f;     // px between squares
    static constexpr float kTouchRadius = 155.0f;
    static constexpr const char* kFrameFormat = "blockten/cells/cell_%02d.png";

    static Cell* create(int kind, bool flag);
    // With the colour number set before the piece is built.
    static Cell* create(int kind, int fileNum);

    using engine::Sprite::init;
    bool init(int kind, bool flag);
    void initData(int kind);
    // Builds the squares from the kind; the flag has no effect.
    void initView(bool flag);

    // The board squares of every square, in list order, with the head on `head`; unbounded.
    std::vector<Pos> getCoodsByHeadCood(const Pos& head) const;
    // The same with each offset turned by 90, 180 or 270 degrees first.
    std::vector<Pos> getCoodsByHeadCood(const Pos& head, int angle) const;
    engine::Sprite* createGird(int n);
    // A quarter turn by a change of kind; the single square and the square blocks stay.
    void rotateGird(bool anticlockwise);
    bool isInTouch(const engine::Vec2& point) const;
    // Back to the kind given at creation.
    void resetCell();
    Cell* copySelf(bool flag) const;

    const std::vector<Pos>& getGirds() const { return m_girds; }
    float getGirdsHeight() const { return m_girdsHeight; }

    virtual int getType() const { return m_type; }
    virtual void setType(int kind) { m_type = kind; }
    virtual int getpreType() const { return m_preType; }
    virtual void setpreType(int kind) { m_preType = kind; }
    virtual engine::Vec2 getHeadPosition() const { return m_headPosition; }
    virtual void setHeadPosition(const engine::Vec2& position) { m_headPosition = position; }
    virtual int getGirdCount() const { return m_girdCount; }
    virtual void setGirdCount(int count) { m_girdCount = count; }
    virtual int getRotateNums() const { return m_rotateNums; }
    virtual void setRotateNums(int turns) { m_rotateNums = turns; }
    virtual int getColGirdsNum() const { return m_colGirdsNum; }
    virtual void setColGirdsNum(int rows) { m_colGirdsNum = rows; }
    virtual int getRowGirdsNum() const { return m_rowGirdsNum; }
    virtual void setRowGirdsNum(int columns) { m_rowGirdsNum = columns; }
    virtual int getFileNum() const { return m_fileNum; }
    virtual void setFileNum(int number) { m_fileNum = number; }

private:
    void rebuild();

    int m_type = 0;                 // row of the kind table
    int m_preType = 0;              // the kind given at creation
    engine::Vec2 m_headPosition;    // px, head square's centre from the piece's origin
    int m_girdCount = 0;            // 1 to 9
    int m_rotateNums = 0;           // 0 after initData and after a turn or reset
    float m_girdsHeight = 0;        // px, rows x 65
    int m_colGirdsNum = 0;          // height of the box in squares
    int m_rowGirdsNum = 0;          // width of the box in squares
    int m_fileNum = -1;             // colour number given at creation; drawing uses the table's
    std::vector<Pos> m_girds;       // head first, then the table's order
};
