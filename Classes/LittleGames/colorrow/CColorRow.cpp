/*
 * Builds a row of equal blocks, keeps one of them as the target and passes touches on to a single
 * call. randTarget moves the target, either at once or with two ghost sprites that play the change
 * before the real block is marked. How blocks look depends on the skin in CGameDataMgr, which the
 * rows share: with its tint switch on, blocks differ by colour, otherwise by image. A touch is
 * recorded in the row before the call runs, so the call can compare getTouchIndex with
 * getTargetPos.
 */
#include "LittleGames/colorrow/CColorRow.h"

#include <cstdio>
#include <cstdlib>

#include "LittleGames/CGameBlockColorConfig.h"
#include "LittleGames/LittleGames_GameData.h"
#include "LittleGames/colorrow/CGameDataMgr.h"
#include "engine/actions/Blink.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/nodes/SpriteFrame.h"
#include "engine/platform/Random.h"
#include "engine/storage/KeyValueStore.h"
#include "gui/zemSprites.h"
#include "gui/zemUISpriteEx.h"

using namespace engine;

namespace {
const char* const kCaiseNormal = "gameBlock_white.png";
const char* const kCaiseTarget = "main_caise%d.png";

CGameDataMgr* skin()
{
    return CGameDataMgr::getInstance();
}
} // namespace

CColorRow* CColorRow::create(float width, float height, int count, ColorDirection direction)
{
    auto* row = new CColorRow(width, height, direction, count);
    if (!row->init()) {
        delete row;
        return nullptr;
    }
    row->autorelease();
    return row;
}

CColorRow::CColorRow(float width, float height, ColorDirection direction, int count)
    : m_count(count), m_direction(direction)
{
    setContentSize(Size(width, height));
}

CColorRow::~CColorRow() = default;

bool CColorRow::init()
{
    if (!Node::init())
        return false;
    m_targetColor = getConfigColor();
    m_targetPos = 0;
    const Size size = getContentSize();
    // A count of 0 would divide by zero here; the loop below then adds no blocks. A width of 320
    // with 4 blocks gives blocks 80 wide.
    const int count = m_count > 0 ? m_count : 1;
    m_blockSize = m_direction == ColorDirection_Horizontal ? Size(size.width / count, size.height)
                                                           : Size(size.width, size.height / count);
    const bool tint = skin()->getIsChangeBlockColor();
    for (int i = 0; i < m_count; ++i) {
        zemUISpriteEx* block = zemUISpriteEx::create(skin()->getNormalBlockImage());
        block->setAnchorPoint(Vec2::ZERO);
        block->setEnableTouchScale(false);
        block->setTouchMode(zemUISpriteEx::TouchOneByOne);
        block->setBeginTouchCallback(CallFuncN::create([this](Node* node) { _onBlockTouch(node); }));
        showImage(block, skin()->getNormalBlockImage());
        if (m_direction == ColorDirection_Horizontal)
            block->setPosition(static_cast<float>(i) * m_blockSize.width, 0);
        else
            block->setPosition(0, static_cast<float>(i) * m_blockSize.height);
        // The tag is the block's position, which _onBlockTouch reads back as the touch index.
        block->setTag(i);
        addChild(block);
        m_blocks.push_back(block);
        if (i == m_targetPos) {
            if (tint)
                block->setColor(m_targetColor);
            else
                showImage(block, skin()->getTargetBlockImage());
        } else if (tint) {
            block->setColor(Color3B::WHITE);
        }
    }
    randTarget(false);
    return true;
}

void CColorRow::showImage(zemUISpriteEx* block, const std::string& name) const
{
    block->setSpriteFrame(zem_GetSpriteFrame(name));
    // The size is read after the frame is set, because the scale depends on the new image: one 40
    // wide in a block 80 wide gets scale 2. Each axis is scaled by itself, so the image fills the
    // block.
    const Size image = block->getContentSize();
    if (image.width > 0 && image.height > 0) {
        block->setScaleX(m_blockSize.width / image.width);
        block->setScaleY(m_blockSize.height / image.height);
    }
}

void CColorRow::setBlockTouchCall(CallFuncN* call)
{
    m_blockTouchCall = call;
}

zemUISpriteEx* CColorRow::getItemAtPos(unsigned pos) const
{
    // A negative position cast to unsigned becomes huge and gives null, like any position past the
    // end.
    return pos < m_blocks.size() ? m_blocks[pos] : nullptr;
}

void CColorRow::randTarget(bool animated)
{
    KeyValueStore* store = KeyValueStore::getInstance();
    // The colour is read again on each draw, so a newly stored one applies from the next draw. The
    // mask keeps the low byte: 300 becomes 44.
    m_targetColor = Color3B(static_cast<uint8_t>(store->getIntegerForKey("gameColorR", 42) & 0xFF),
                            static_cast<uint8_t>(store->getIntegerForKey("gameColorG", 42) & 0xFF),
                            static_cast<uint8_t>(store->getIntegerForKey("gameColorB", 42) & 0xFF));
    m_isTouched = false;
    m_touchCount = 0;
    const int old = m_targetPos;
    // A row of one block has no other place to draw; it keeps its target.
    if (m_count > 1) {
        int pos = m_targetPos;
        // Draws until the place differs from the current one: with 4 blocks and the target at 2,
        // the result is 0, 1 or 3.
        while (pos == m_targetPos)
            pos = static_cast<int>(lrand48() % m_count);
        m_targetPos = pos;
    }
    if (!animated) {
        // m_targetPos already names the new block, so this also clears the mark of the old target.
        setNoTargetColor(Color3B::WHITE);
        setTargetColor(m_targetColor);
        reorderTarget();
        return;
    }
    // The position has changed already, so touches count against the new target while the ghosts
    // play. Its block is marked only when a ghost ends, after 0.3 s.
    if (zemUISpriteEx* fresh = getItemAtPos(static_cast<unsigned>(m_targetPos)))
        addGhost(fresh, true);
    if (zemUISpriteEx* former = getItemAtPos(static_cast<unsigned>(old))) {
        addGhost(former, false);
        // In a row of one block the former target is also the new one, which setNoTargetColor
        // skips, so it is whitened here.
        if (skin()->getIsChangeBlockColor())
            former->setColor(Color3B::WHITE);
    }
    setNoTargetColor(Color3B::WHITE);
}

void CColorRow::addGhost(zemUISpriteEx* block, bool growing)
{
    Sprite* ghost = Sprite::createWithSpriteFrame(zem_GetSpriteFrame(skin()->getTargetBlockImage()));
    ghost->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    if (skin()->getIsChangeBlockColor())
        ghost->setColor(m_targetColor);
    // Blocks are placed by their lower left corner and ghosts by their centre, hence half a block
    // more: a block at x 160, 80 wide, gets its ghost at 200.
    ghost->setPosition(block->getPosition() + Vec2(m_blockSize.width / 2, m_blockSize.height / 2));
    addChild(ghost, kGhostZ);
    auto* done = CallFuncN::create([this](Node* node) { _onRemoveBlock(node); });
    const float blockScale = block->getScaleX();
    // For a block scale of 2, the growing ghost goes from 0.05 to 2.2 and back to 2; the shrinking
    // one goes from 2 to 2.2 and down to 0.05.
    if (growing) {
        ghost->setScale(kGhostSmall);
        ghost->runAction(Sequence::create(ScaleTo::create(0.2f, blockScale + kGhostGrow),
                                          ScaleTo::create(0.1f, blockScale), done));
    } else {
        ghost->setScale(blockScale);
        ghost->runAction(Sequence::create(ScaleTo::create(0.1f, blockScale + kGhostGrow),
                                          ScaleTo::create(0.2f, kGhostSmall), done));
    }
}

void CColorRow::_onRemoveBlock(Node* ghost)
{
    // Runs once for each of the two ghosts. Whichever ends first marks the target, and the other
    // marks it again.
    setTargetColor(m_targetColor);
    reorderTarget();
    ghost->removeFromParent();
}

void CColorRow::reorderTarget()
{
    // The target lies above its neighbours at 0 and below the ghosts at 50.
    for (size_t i = 0; i < m_blocks.size(); ++i)
        reorderChild(m_blocks[i], static_cast<int>(i) == m_targetPos ? kTargetZ : 0);
}

void CColorRow::markTarget(zemUISpriteEx* block)
{
    if (skin()->getIsChangeBlockColor()) {
        block->setColor(m_targetColor);
    } else {
        showImage(block, skin()->getTargetBlockImage());
    }
    // Clears the dimming that a touch on the target leaves.
    block->setOpacity(255);
}

// With tint on, the colour is stored and painted. With tint off it is ignored: the target image is
// shown again, after a new one has been drawn if the random image setting is on. That draw, for
// example main_caise3.png, is written to the shared skin, so other rows use it too when they next
// show their images.
void CColorRow::setTargetColor(const Color3B& color)
{
    zemUISpriteEx* target = getTargetNode();
    if (target == nullptr)
        return;
    if (skin()->getIsChangeBlockColor()) {
        m_targetColor = color;
    } else if (LittleGames_GameData::getInstance()->getColorSuijiCaise()) {
        const int n = Random::randomInt(1, 4);
        char name[32];
        std::snprintf(name, sizeof name, kCaiseTarget, n);
        skin()->setNormalBlockImage(kCaiseNormal);
        skin()->setTargetBlockImage(name);
    }
    markTarget(target);
}

void CColorRow::setNoTargetColor(const Color3B& color)
{
    const bool tint = skin()->getIsChangeBlockColor();
    for (size_t i = 0; i < m_blocks.size(); ++i) {
        if (static_cast<int>(i) == m_targetPos)
            continue;
        if (tint)
            m_blocks[i]->setColor(color);
        else
            showImage(m_blocks[i], skin()->getNormalBlockImage());
        m_blocks[i]->setOpacity(255);
    }
}

void CColorRow::setTarget(int pos)
{
    m_targetPos = pos;
    // A position out of range leaves the row without a target node, and reorderTarget then puts
    // every block at 0.
    if (zemUISpriteEx* target = getTargetNode())
        markTarget(target);
    reorderTarget();
}

void CColorRow::restoreTarget()
{
    setNoTargetColor(Color3B::WHITE);
    setTargetColor(m_targetColor);
    m_isTouched = false;
    m_touchCount = 0;
    reorderTarget();
}

void CColorRow::setEffectiveTarget()
{
    if (zemUISpriteEx* target = getTargetNode())
        target->setOpacity(kTouchedOpacity);
}

void CColorRow::setUnEffectiveTarget()
{
    if (zemUISpriteEx* target = getTargetNode())
        target->setOpacity(255);
}

void CColorRow::setColorAtIndex(int index, const Color3B& color)
{
    if (zemUISpriteEx* block = getItemAtPos(static_cast<unsigned>(index)))
        block->setColor(color);
}

std::vector<zemUISpriteEx*> CColorRow::getNoTargets() const
{
    std::vector<zemUISpriteEx*> others;
    for (size_t i = 0; i < m_blocks.size(); ++i)
        if (static_cast<int>(i) != m_targetPos)
            others.push_back(m_blocks[i]);
    return others;
}

int CColorRow::touchIsEffective(CColorRow* previous) const
{
    if (previous == nullptr)
        return 3;
    // The distance is the row difference plus the column difference between this touch and the
    // previous row's target. A touch in row 5 at 2, with the previous target in row 4 at 2, gives
    // 1 and returns 2. With that target at 0 it gives 3, and the result is 0 if the touch hit this
    // row's target, else 3. When the previous row has index 0, only a distance of 0 returns 2.
    const int d = std::abs(m_rowIndex - previous->getRowIndex()) + std::abs(m_touchIndex - previous->getTargetPos());
    const int limit = previous->getRowIndex() != 0 ? 1 : 0;
    if (d <= limit)
        return 2;
    if (m_touchIndex == m_targetPos && m_rowIndex != previous->getRowIndex())
        return 0;
    return 3;
}

void CColorRow::spalshTarget(float duration, unsigned times)
{
    if (zemUISpriteEx* target = getTargetNode())
        target->runAction(Blink::create(duration, static_cast<int>(times)));
}

void CColorRow::setTouchEnable(bool enable)
{
    for (zemUISpriteEx* block : m_blocks)
        block->setTouchEnable(enable);
}

void CColorRow::_onBlockTouch(Node* block)
{
    if (!m_isTouchEnable || block == nullptr)
        return;
    m_touchIndex = block->getTag();
    m_isTouched = true;
    if (m_touchIndex == m_targetPos)
        block->setOpacity(kTouchedOpacity);
    // Misses count as well; randTarget and restoreTarget reset the count.
    m_touchCount += 1;
    // Kept alive through the call, which may replace it.
    if (const engine::RefPtr<engine::CallFuncN> call = m_blockTouchCall) {
        // One call may serve several rows, so its target is set anew on every touch to tell it
        // which row was hit.
        call->setTarget(this);
        call->execute();
    }
}
