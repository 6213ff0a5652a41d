#include "tiles/BlockNode.h"

#include <cmath>
#include <limits>
#include <string>

#include "data/GameData.h"
#include "data/SongManager.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Show.h"
#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/events/NotificationCenter.h"
#include "engine/events/Touch.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/ParticleSystemQuad.h"
#include "gui/zemSprites.h"
#include "model/SongNoteModel.h"
#include "tiles/BlockSpot.h"

using namespace engine;

const Color3B BlockNode::kHoldBarColor(122, 214, 252);

namespace {

const char* const kIceName = "ice";

// A scale that fits `size` to `target`; a picture that did not load keeps scale 1 rather
// than turning into an infinite scale.
float fitScale(float target, float size)
{
    return size > 0 ? target / size : 1.0f;
}

} // namespace

BlockNode* BlockNode::create(BLOCK_TYPE type)
{
    return create(nullptr, {}, type);
}

BlockNode* BlockNode::create(SongNoteModel* mainNote, const std::vector<SongNoteModel*>& secondNotes, BLOCK_TYPE type)
{
    BlockNode* block = new BlockNode();
    block->setBlockType(type);
    block->setMainNote(mainNote);
    block->setSecondNotes(secondNotes);
    if (type == BLOCK_TYPE_NOTE && mainNote != nullptr)
        block->setTilesCount(std::max(1, static_cast<int>(std::ceil(mainNote->getTileLength()))));
    else
        block->setTilesCount(1);
    if (!block->init()) {
        delete block;
        return nullptr;
    }
    block->autorelease();
    return block;
}

BlockNode::BlockNode()
{
    m_unitWidth = GameData::getInstance()->getBlockUnitWidth();
    m_unitHeight = GameData::getInstance()->getBlockUnitHeight();
}

BlockNode::~BlockNode()
{
    removeListener();
    if (m_observesPreload)
        NotificationCenter::getInstance()->removeObserver(this, SongManager::NOTIFY_PRELOAD);
    if (m_mainNote != nullptr)
        m_mainNote->release();
}

void BlockNode::setMainNote(SongNoteModel* note)
{
    if (note == m_mainNote)
        return;
    if (note != nullptr)
        note->retain();
    if (m_mainNote != nullptr)
        m_mainNote->release();
    m_mainNote = note;
}

void BlockNode::setOpacity(uint8_t opacity)
{
    Sprite::setOpacity(opacity);
    // A fading row fades its note tiles, the plain twin of an arcade tile in a half row too. A
    // played tile keeps its played look: the row's fade would bring back its faded face, and
    // a failure that shows every row again would show it as a tile still to tap.
    if ((m_BlockType != BLOCK_TYPE_ARCADE && m_BlockType != BLOCK_TYPE_NOTE) || m_IsPlayed)
        return;
    if (m_background != nullptr)
        m_background->setOpacity(opacity);
    if (m_pressedSprite != nullptr)
        m_pressedSprite->setOpacity(opacity);
}

void BlockNode::setColor(const Color3B& /*color*/)
{
    // Tiles keep their own look: tinting a row must not recolour them.
}

bool BlockNode::init()
{
    if (!Sprite::init())
        return false;
    if (m_TilesCount > 1)
        m_IsLongTile = true;
    if (m_BlockType == BLOCK_TYPE_START)
        addListener();
    buildLook();
    return true;
}

// ---- looks ----

Sprite* BlockNode::addScaledToUnit(const std::string& frame)
{
    Sprite* sprite = zem_CreateSprite(frame);
    const Size size = sprite->getContentSize();
    m_bgScaleX = fitScale(m_unitWidth, size.width);
    m_bgScaleY = fitScale(m_unitHeight, size.height);
    sprite->setScale(m_bgScaleX, m_bgScaleY);
    sprite->setPosition(Vec2(m_unitWidth / 2, m_unitHeight / 2));
    addChild(sprite);
    return sprite;
}

void BlockNode::buildLook()
{
    if (m_IsLongTile) {
        setContentSize(Size(m_unitWidth, m_unitHeight * m_TilesCount));
        buildLongLook();
        return;
    }
    setContentSize(Size(m_unitWidth, m_unitHeight));
    switch (m_BlockType) {
    case BLOCK_TYPE_START:
        buildStartLook();
        break;
    case BLOCK_TYPE_RED:
        m_background = addScaledToUnit("block_red.png");
        break;
    case BLOCK_TYPE_NOTE:
    case BLOCK_TYPE_ARCADE:
        m_background = addScaledToUnit("block_black.png");
        m_pressedSprite = zem_CreateSprite("block_pressed.png");
        m_pressedSprite->setPosition(Vec2(m_unitWidth / 2, m_unitHeight / 2));
        m_pressedSprite->setScale(kPressedScale * m_bgScaleX, kPressedScale * m_bgScaleY);
        m_pressedSprite->setOpacity(kPressedOpacity);
        m_pressedSprite->setVisible(false);
        addChild(m_pressedSprite);
        break;
    default:
        break;
    }
}

void BlockNode::buildStartLook()
{
    m_background = addScaledToUnit("block_start.png");
    m_startLabel = zem_CreateSprite("game_start.png");
    m_startLabel->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    m_startLabel->setPosition(Vec2(m_unitWidth / 2, m_unitHeight / 2));
    addChild(m_startLabel);
    if (!SongManager::getInstance()->getIsNotesPreloaded()) {
        m_startLabel->setVisible(false);
        m_spinner = zem_CreateSprite("block_start_loading.png");
        m_spinner->setPosition(Vec2(m_unitWidth / 2, m_unitHeight / 2));
        addChild(m_spinner);
        schedule(schedule_selector(BlockNode::onStartLoadingAni), kSpinnerInterval, kSpinnerTurns - 1, kSpinnerInterval);
        NotificationCenter::getInstance()->addObserver(this, callfuncO_selector(BlockNode::onNotesPreloadNotified),
                                                       SongManager::NOTIFY_PRELOAD);
        m_observesPreload = true;
    }
    m_IsStartBlock = true;
}

void BlockNode::buildLongLook()
{
    const float tileHeight = m_unitHeight * m_TilesCount;
    // 1. The hold bar grows under the finger.
    m_holdBar = LayerColor::create(Color4B(kHoldBarColor.r, kHoldBarColor.g, kHoldBarColor.b, 255), m_unitWidth, 1);
    m_holdBar->setPosition(Vec2::ZERO);
    addChild(m_holdBar, 1);
    // 2. The cap rides on top of the bar.
    m_holdCap = zem_CreateSprite("block_long_press_top.png");
    const float capScale = fitScale(m_unitWidth + 2, m_holdCap->getContentSize().width * kCapWidthFactor);
    m_holdCap->setScale(capScale);
    m_holdCap->setAnchorPoint(Vec2::ANCHOR_MIDDLE_BOTTOM);
    m_holdCap->setPosition(Vec2(m_unitWidth / 2, 0));
    m_holdCap->setVisible(false);
    addChild(m_holdCap, 1);
    m_capHeight = m_holdCap->getContentSize().height * kCapHeightFactor * capScale;
    // 3. One segment per row; the bottom and middle ones overlap by a point to hide seams.
    for (int i = 0; i < m_TilesCount; ++i) {
        const bool top = i == m_TilesCount - 1;
        const char* frame = i == 0 ? "block_long_a.png" : (top ? "block_long_c.png" : "block_long_b.png");
        Sprite* segment = zem_CreateSprite(frame);
        const Size size = segment->getContentSize();
        segment->setAnchorPoint(Vec2::ANCHOR_MIDDLE_BOTTOM);
        segment->setPosition(Vec2(m_unitWidth / 2, i * m_unitHeight));
        segment->setScale(fitScale(m_unitWidth, size.width), fitScale(top ? m_unitHeight : m_unitHeight + 1, size.height));
        addChild(segment);
        m_segments.push_back(segment);
    }
    // 4. The score flashed at completion.
    m_scoreLabel = Label::createWithCharMap("/0", "img/number/game_long_tile_score.png", 51, 87, '/');
    if (m_scoreLabel != nullptr) {
        m_scoreLabel->setOpacity(kScoreLabelOpacity);
        m_scoreLabel->setScale(kScoreLabelScale);
        m_scoreLabel->setAnchorPoint(Vec2::ANCHOR_MIDDLE_BOTTOM);
        m_scoreLabel->setPosition(Vec2(m_unitWidth / 2, tileHeight + kScoreLabelRise));
        m_scoreLabel->setVisible(false);
        addChild(m_scoreLabel, 2);
    }
    // 5. The flash.
    m_flash = BlockSpot::create();
    if (m_flash != nullptr) {
        m_flash->setPosition(Vec2(m_unitWidth / 2, 0));
        addChild(m_flash, 2);
    }
    // 6. A light spot where each sounding second note after the first begins.
    if (m_secondNotes.size() >= 2 && m_mainNote != nullptr && m_mainNote->getNoteBeats() > 0) {
        const float beats = static_cast<float>(m_mainNote->getNoteBeats());
        int before = 0;
        for (size_t i = 0; i < m_secondNotes.size(); ++i) {
            SongNoteModel* note = m_secondNotes[i];
            if (i > 0 && note != nullptr && !note->getIsEmpty()) {
                Sprite* spot = zem_CreateSprite("block_light_spot.png");
                spot->setPosition(Vec2(m_unitWidth / 2, tileHeight * before / beats));
                spot->setVisible(false);
                addChild(spot, 1);
                m_lightSpots.push_back(spot);
            }
            if (note != nullptr)
                before += note->getNoteBeats();
        }
    }
    m_lightSpotCount = static_cast<int>(m_lightSpots.size());
    m_nextLightSpot = 0;
}

// ---- listener ----

void BlockNode::addListener()
{
    if (m_listener != nullptr)
        return;
    m_listener = EventListenerTouchOneByOne::create();
    m_listener->retain();
    m_listener->setSwallowTouches(true);
    m_listener->onTouchBegan = [this](Touch* touch, Event* event) { return TouchBegin(touch, event); };
    m_listener->onTouchMoved = [this](Touch* touch, Event* event) { TouchMoved(touch, event); };
    m_listener->onTouchEnded = [this](Touch* touch, Event* event) { TouchEnded(touch, event); };
    m_listener->onTouchCancelled = [this](Touch* touch, Event* event) { TouchCancelled(touch, event); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(m_listener, this);
}

void BlockNode::removeListener()
{
    if (m_listener == nullptr)
        return;
    EventListenerTouchOneByOne* listener = m_listener;
    m_listener = nullptr;
    getEventDispatcher()->removeEventListener(listener);
    listener->release();
}

void BlockNode::enableStartMode()
{
    if (m_BlockType == BLOCK_TYPE_START)
        return;
    m_startLabel = zem_CreateSprite("game_start.png");
    m_startLabel->setScale(kStartLabelScale);
    m_startLabel->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    m_startLabel->setPosition(Vec2(m_unitWidth / 2, m_unitHeight * kStartLabelRow));
    addChild(m_startLabel, 2);
    m_IsStartBlock = true;
}

// ---- ice ----

void BlockNode::addIceFrozen()
{
    m_HasIceFrozen = true;
    Sprite* ice = zem_CreateSprite("block_ice.png");
    ice->setScale(m_bgScaleX, m_bgScaleY);
    ice->setPosition(Vec2(getContentSize().width / 2, getContentSize().height / 2));
    addChild(ice, 1, kIceName);
}

void BlockNode::brokeIceFrozen()
{
    SongManager::getInstance()->playEffect("audio/broken.mp3");
    m_HasIceFrozen = false;
    removeChildByName(kIceName);
    ParticleSystemQuad* burst = ParticleSystemQuad::create("particle/bombParticleIce.plist");
    if (burst != nullptr) {
        burst->setPosition(Vec2(getContentSize().width / 2, getContentSize().height / 2));
        addChild(burst, 10);
    }
}

// ---- touches ----

bool BlockNode::isInHitBox(const Vec2& local) const
{
    const Size size = getContentSize();
    if (m_BlockType == BLOCK_TYPE_NOTE || m_BlockType == BLOCK_TYPE_ARCADE)
        return Rect(0, -m_unitHeight / 2, size.width, size.height + m_unitHeight).containsPoint(local);
    return Rect(0, 0, size.width, size.height).containsPoint(local);
}

bool BlockNode::TouchBegin(Touch* touch, Event* /*event*/)
{
    // Red tiles take no touch, nor does the start tile before the notes are loaded.
    if (m_BlockType == BLOCK_TYPE_RED)
        return false;
    if (m_BlockType == BLOCK_TYPE_START && !SongManager::getInstance()->getIsNotesPreloaded())
        return false;
    // Only inside the tile's hit box.
    const Vec2 local = convertTouchToNodeSpace(touch);
    if (!isInHitBox(local))
        return false;
    // A second finger on a taken tile is swallowed.
    if (m_touched)
        return true;
    // A tile the field refuses is swallowed.
    if (m_touchCheckCallback && !m_touchCheckCallback(this))
        return true;
    // A long tile takes a press only on its lowest rows.
    if (m_IsLongTile && local.y > m_unitHeight * kLongPressMaxRows)
        return true;
    // An iced tile breaks its ice first.
    if (m_HasIceFrozen) {
        brokeIceFrozen();
        return true;
    }
    m_IsPlayed = true;
    m_touched = true;
    // The press shows: the start tile dims, a note tile scores and fades or starts its hold.
    if (m_BlockType == BLOCK_TYPE_START) {
        if (m_background != nullptr)
            m_background->setOpacity(kStartPressedOpacity);
    } else if (m_BlockType == BLOCK_TYPE_NOTE || m_BlockType == BLOCK_TYPE_ARCADE) {
        m_Score += 1;
        if (!m_IsLongTile) {
            stopAllActions();
            if (m_pressedSprite != nullptr) {
                // The press shows even on a tile its row has faded out.
                m_pressedSprite->setOpacity(kPressedOpacity);
                m_pressedSprite->setVisible(true);
                m_pressedSprite->runAction(ScaleTo::create(kPressDuration, m_bgScaleX, m_bgScaleY));
            }
            if (m_background != nullptr)
                m_background->runAction(FadeOut::create(kPressDuration));
        } else {
            startHold(local.y);
        }
    }
    // The first of a half pair to be tapped sounds the earlier note.
    if (m_IsHalfBlock && m_AssociateBlock != nullptr && !m_AssociateBlock->getIsPlayed()) {
        SongNoteModel* mine = m_mainNote;
        if (mine != nullptr)
            mine->retain();
        setMainNote(m_AssociateBlock->getMainNote());
        m_AssociateBlock->setMainNote(mine);
        if (mine != nullptr)
            mine->release();
    }
    // The note sounds in the frame of the touch.
    SongManager::getInstance()->playNote(m_mainNote, true);
    // Second notes follow on their own times.
    if (!m_secondNotes.empty())
        scheduleSecondNote();
    // A long tile grows its hold every frame.
    if (m_IsLongTile)
        schedule(schedule_selector(BlockNode::onLongNoteUpdate));
    if (m_touchStartCallback)
        m_touchStartCallback(this);
    return true;
}

void BlockNode::TouchMoved(Touch* touch, Event* /*event*/)
{
    if (!m_touched)
        return;
    if (isInHitBox(convertTouchToNodeSpace(touch)))
        return;
    // Sliding off ends the touch for the field; a running hold still completes.
    m_touched = false;
    retain();
    reportEnd();
    removeListener();
    release();
}

void BlockNode::TouchEnded(Touch* /*touch*/, Event* /*event*/)
{
    if (!m_touched)
        return;
    if (m_IsLongTile && m_holdCompleted) {
        // Every segment is hidden, however long the tile.
        for (Sprite* segment : m_segments)
            segment->setVisible(false);
        if (m_holdBar != nullptr)
            m_holdBar->setOpacity(kReleasedBarOpacity);
    }
    retain();
    reportEnd();
    stopHoldUpdate();
    removeListener();
    release();
}

void BlockNode::TouchCancelled(Touch* /*touch*/, Event* /*event*/)
{
    if (!m_touched)
        return;
    retain();
    reportEnd();
    stopHoldUpdate();
    removeListener();
    release();
}

void BlockNode::reportEnd()
{
    if (m_endReported)
        return;
    m_endReported = true;
    if (m_touchEndCallback)
        m_touchEndCallback(this);
}

void BlockNode::stopHoldUpdate()
{
    unschedule(schedule_selector(BlockNode::onLongNoteUpdate));
}

// ---- hold of a long tile ----

float BlockNode::getCapPosition() const
{
    if (m_holdCap != nullptr)
        return m_holdCap->getPositionY();
    return getContentSize().height - m_capHeight;
}

void BlockNode::startHold(float y)
{
    const float tileHeight = getContentSize().height;
    float capY = y - m_capHeight * kCapFingerBelow;
    if (y < m_capHeight * kCapFingerBelow)
        capY = 0;
    else if (y >= tileHeight - m_capHeight * kCapFingerAbove)
        capY = tileHeight - m_capHeight;
    m_holdCap->setVisible(true);
    m_holdCap->setPositionY(capY);
    m_holdBar->setContentSize(Size(m_unitWidth, capY));
    if (m_lightSpots.empty())
        return;
    float shift = capY + m_capHeight;
    const float last = m_lightSpots.back()->getPositionY();
    if (last + shift > tileHeight)
        shift = tileHeight - last;
    for (Sprite* spot : m_lightSpots) {
        spot->setPositionY(spot->getPositionY() + shift);
        spot->setVisible(true);
    }
    // Keeping the last spot on the tile can leave the first ones under the cap: they are
    // reached already.
    if (m_flash != nullptr)
        m_flash->setPositionY(capY + m_capHeight);
    soundLightSpotsUpTo(capY + m_capHeight);
}

void BlockNode::soundLightSpotsUpTo(float top)
{
    // Every spot the cap's top has reached sounds, in order, each on a timer of its own: a
    // spot that waited for the cap to cross it exactly would block the later ones whenever
    // the cap started above it or passed two in one frame.
    bool reached = false;
    while (m_nextLightSpot < m_lightSpotCount && m_lightSpots[m_nextLightSpot]->getPositionY() <= top) {
        scheduleSecondNote();
        m_lightSpots[m_nextLightSpot]->setVisible(false);
        m_nextLightSpot += 1;
        reached = true;
    }
    if (reached && m_flash != nullptr)
        m_flash->startSpot();
}

void BlockNode::onLongNoteUpdate(float dt)
{
    if (m_holdCap == nullptr)
        return;
    const float tileHeight = getContentSize().height;
    const float step = dt * GameData::getInstance()->getBlockMoveSpeed();
    const float capY = m_holdCap->getPositionY();
    const float top = capY + m_capHeight;
    // The spots the cap reaches in this frame's step sound their second notes.
    soundLightSpotsUpTo(top + step);
    // The hold is complete at the tile's top.
    if (top >= tileHeight) {
        completeHold();
        return;
    }
    // The cap and the bar grow with the field's speed.
    m_holdCap->setPositionY(capY + step);
    if (m_flash != nullptr)
        m_flash->setPositionY(capY + step + m_capHeight);
    m_holdBar->setContentSize(Size(m_unitWidth, capY + step + 1));
}

void BlockNode::completeHold()
{
    // The cap has reached the tile's top, and with it every spot: none stays lit.
    soundLightSpotsUpTo(std::numeric_limits<float>::infinity());
    m_holdCompleted = true;
    m_holdCap->removeFromParent();
    m_holdCap = nullptr;
    m_holdBar->setContentSize(Size(m_unitWidth, getContentSize().height));
    // A finger that slid off was paid at once, when its end was reported: the hold that runs on
    // adds nothing, so the label shows what was paid.
    if (!m_endReported)
        m_Score += m_TilesCount;
    if (m_scoreLabel != nullptr) {
        m_scoreLabel->setString("/" + std::to_string(m_Score));
        m_scoreLabel->setVisible(true);
        m_scoreLabel->runAction(Sequence::create(DelayTime::create(kScoreLabelStay), FadeOut::create(kScoreLabelFade)));
    }
    retain();
    reportEnd();
    stopHoldUpdate();
    release();
}

// ---- second notes ----

void BlockNode::scheduleSecondNote()
{
    // One timer per call: a tap and a light spot in the same frame must sound two notes.
    const std::string key = "second_note_" + std::to_string(m_secondNoteTimers++);
    scheduleOnce([this](float dt) { onPlaySecondNote(dt); }, 0.0f, key);
}

void BlockNode::onPlaySecondNote(float /*dt*/)
{
    // The tap sounds the first second note, whatever it is; every later call comes from a
    // light spot, and spots stand only at sounding notes, so rests between them are passed
    // over: walking them one a spot would leave the tile's last notes unsounded.
    const int count = static_cast<int>(m_secondNotes.size());
    while (m_secondNoteCursor > 0 && m_secondNoteCursor < count &&
           (m_secondNotes[m_secondNoteCursor] == nullptr || m_secondNotes[m_secondNoteCursor]->getIsEmpty()))
        m_secondNoteCursor += 1;
    if (m_secondNoteCursor < 0 || m_secondNoteCursor >= count)
        return;
    SongManager::getInstance()->playNote(m_secondNotes[m_secondNoteCursor], false);
    m_secondNoteCursor += 1;
}

// ---- start tile ----

void BlockNode::onStartLoadingAni(float /*dt*/)
{
    if (m_spinner != nullptr)
        m_spinner->setRotation(m_spinner->getRotation() + kSpinnerStep);
}

void BlockNode::onNotesPreloadNotified(Ref* /*object*/)
{
    if (!m_IsStartBlock || !SongManager::getInstance()->getIsNotesPreloaded())
        return;
    if (m_startLabel != nullptr)
        m_startLabel->setVisible(true);
    unschedule(schedule_selector(BlockNode::onStartLoadingAni));
    if (m_spinner != nullptr)
        m_spinner->setVisible(false);
}
