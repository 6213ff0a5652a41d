/*
 * Keeps a tile's value, picture and label in step and moves the tile over the board's pixel grid.
 * init draws a starting value; later changes come through doubleNumber or setNumber, and both
 * finish in updateLook. A move records the row and column at once but reaches the place through an
 * action, so the recorded cell can run ahead of what is on screen.
 */
#include "LittleGames/merge/NumberTiled.h"

#include <cstdio>
#include <cstdlib>

#include "LittleGames/CMusicManager.h"
#include "LittleGames/LittleGames_GameData.h"
#include "engine/actions/MoveBy.h"
#include "engine/nodes/Sprite.h"
#include "gui/zemSprites.h"
#include "gui/zemUILabel.h"
#include "gui/zemUtils.h"

using namespace engine;

namespace {

constexpr const char* kMergeSound = "audio/merge.mp3";
constexpr const char* kDigits = "merge/shuzimerge.png";
constexpr int kDigitWidth = 17;
constexpr int kDigitHeight = 24;
constexpr int kFirstDigit = '0';
constexpr int kLastPictured = 4096; // yanse12; larger values keep its picture

// 1 for 2, 2 for 4, ... 12 for 4096; 0 when the value has no picture of its own.
int pictureIndexOf(int value)
{
    // Counts doublings from 2: for 8 the loop passes 2 and 4 and returns 3, while 3 or 8192
    // matches nothing and gives 0.
    int index = 1;
    for (int v = 2; v <= kLastPictured; v *= 2, ++index)
        if (v == value)
            return index;
    return 0;
}

} // namespace

NumberTiled* NumberTiled::create()
{
    return createAutoreleased<NumberTiled>();
}

Vec2 NumberTiled::positionOf(int row, int column)
{
    return Vec2(kPitch * column + kOffset, kPitch * row + kOffset);
}

bool NumberTiled::init()
{
    if (!Node::init())
        return false;
    Sprite* square = zem_CreateSprite("merge/yanse1.png");
    square->setTag(kSquareTag);
    addChild(square);

    // One draw in ten gives a 4, the other nine a 2.
    m_number = (lrand48() % 10 == 7) ? 4 : 2;

    m_numberLabel = zemUILabel::create(kDigits, kDigitWidth, kDigitHeight, kFirstDigit);
    m_numberLabel->setString(toStr(m_number));
    const Size size = square->getContentSize();
    m_numberLabel->setPosition(size.width / 2, size.height / 2);
    m_numberLabel->setTag(kLabelTag);
    m_numberLabel->setScale(kSmallLabelScale);
    square->addChild(m_numberLabel);
    updateLook();

    m_canMerge = true;
    return true;
}

void NumberTiled::moveTo(int row, int column)
{
    m_row = row;
    m_column = column;
    runAction(MoveTo::create(0.0f, positionOf(row, column)));
}

void NumberTiled::moveBy(int row, int column, int dx, int dy)
{
    m_row = row;
    m_column = column;
    // dx counts columns and dy rows, the reverse of the (row, column) order before them: one cell
    // to the right is (1, 0), 90 px along x.
    runAction(MoveBy::create(kStepDuration, Vec2(kPitch * dx, kPitch * dy)));
}

void NumberTiled::doubleNumber()
{
    LittleGames_GameData* data = LittleGames_GameData::getInstance();
    data->setTimeOne(data->getTimeOne() + 1);
    CSingleton<CMusicManager>::getInstance()->playToolkitEffect(kMergeSound);
    m_number *= 2;
    m_numberLabel->setString(toStr(m_number));
    updateLook();
}

void NumberTiled::setNumber(int value)
{
    m_number = value;
    m_numberLabel->setString(toStr(m_number));
    updateLook();
}

void NumberTiled::updateLook()
{
    const int index = pictureIndexOf(m_number);
    if (index == 0)
        return;
    auto* square = static_cast<Sprite*>(getChildByTag(kSquareTag));
    if (square != nullptr) {
        char name[32];
        std::snprintf(name, sizeof name, "merge/yanse%d.png", index);
        // The frame cache first, else the image file.
        square->setSpriteFrame(zem_GetSpriteFrame(name));
        // Centres the label again, as the new picture may differ in size.
        m_numberLabel->setPosition(square->getContentSize().width / 2, square->getContentSize().height / 2);
    }
    // From 128 to 512 the scale stays as it was: a tile doubled up from 64 keeps the small-label
    // scale until 1024 shrinks it.
    if (m_number <= 64)
        m_numberLabel->setScale(kSmallLabelScale);
    else if (m_number >= 1024)
        m_numberLabel->setScale(kLargeLabelScale);
}
