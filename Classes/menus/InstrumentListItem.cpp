/*
 * Shows an instrument as a list row and lets a tap choose it. The row keeps no state of its own
 * for chosen or locked: updateButtons works both out from SongManager's current instrument and the
 * player's level in GameData. A tap stores the new instrument and posts NOTIFY_INSTRUMENT, which
 * leads the listening rows to run updateButtons again, so the old choice loses its mark as the new
 * one gains it. updateView binds an existing row to another instrument without rebuilding its
 * nodes.
 */
#include "menus/InstrumentListItem.h"

#include "common/CStrinCfg.h"
#include "data/GameData.h"
#include "data/SongManager.h"
#include "engine/events/NotificationCenter.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Scale9Sprite.h"
#include "engine/nodes/Sprite.h"
#include "gui/zemSprites.h"
#include "language/MultiLanguageManager.h"
#include "menus/InstrumentSetScene.h"
#include "menus/ListRowTap.h"
#include "menus/MusicInstrumentKey.h"
#include "model/MusicInstrumentModel.h"
#include "screens/picker/LevelUnlockText.h"

using namespace engine;

namespace {
const Color3B kFreeNameColor{55, 140, 160};
const Color3B kLockedNameColor{183, 183, 183};
const Color3B kLevelColor{202, 202, 202};
const Rect kItemBgInsets(20, 60, 133, 93);

std::string levelText(int level)
{
    // Filled, never handed to printf: a stray '%' in a translation must not read arguments that
    // do not exist. A text without a placeholder shows as it stands.
    return LevelUnlockText::format(level);
}
} // namespace

InstrumentListItem* InstrumentListItem::create(MusicInstrumentModel* instrument, float width, float height)
{
    auto* item = new InstrumentListItem();
    item->setWidth(width);
    item->setHeight(height);
    // Size and instrument are set before init, which lays the row out from them and fails on a
    // null instrument.
    item->setInstrumentType(instrument);
    if (!item->init()) {
        delete item;
        return nullptr;
    }
    item->autorelease();
    return item;
}

InstrumentListItem::InstrumentListItem()
{
    NotificationCenter::getInstance()->addObserver(this, callfuncO_selector(InstrumentListItem::onInstrumentNotified),
                                                   InstrumentSetScene::NOTIFY_INSTRUMENT);
}

InstrumentListItem::~InstrumentListItem()
{
    // Ends the constructor's registration, so that a notification cannot reach a destroyed row.
    NotificationCenter::getInstance()->removeObserver(this, InstrumentSetScene::NOTIFY_INSTRUMENT);
}

bool InstrumentListItem::init()
{
    // The other methods use m_InstrumentType without a check and rely on this test; updateView
    // keeps the rule by ignoring null.
    if (!Node::init() || m_InstrumentType == nullptr)
        return false;
    setContentSize(Size(m_Width, m_Height));
    initView();
    initListener();
    return true;
}

void InstrumentListItem::initView()
{
    const float w = m_Width;
    const float h = m_Height;
    Scale9Sprite* background = Scale9Sprite::createWithSpriteFrameName("item_bg.png", kItemBgInsets);
    if (background != nullptr) {
        background->setAnchorPoint(Vec2(0.5f, 1.0f));
        // Hung from the row's top edge and 36 points taller than the row, the background reaches
        // 36 points below the row's bottom edge.
        background->setPreferredSize(Size(w, h + 36));
        background->setPosition(Vec2(w / 2, h));
        addChild(background, 0);
    }

    m_icon = zem_CreateSprite(m_InstrumentType->getIcon());
    m_icon->setAnchorPoint(Vec2(0.0f, 0.5f));
    m_icon->setPosition(Vec2(0.0f, h / 2));
    addChild(m_icon, 0);

    const char* font = MultiLanguageManager::getInstance()->getLanguageFont();
    m_nameLabel = Label::createWithTTF(getLocalString(getMusicInstrumentKey(m_InstrumentType->getType())), font, 32);
    m_nameLabel->setAnchorPoint(Vec2(0.0f, 0.5f));
    m_nameLabel->setPosition(Vec2(0.213f * w, 0.8f * h));
    addChild(m_nameLabel, 0);

    m_useMark = zem_CreateSprite(kUnselect);
    m_useMark->setPosition(Vec2(0.949f * w, 0.273f * h));
    addChild(m_useMark, 0);

    // The level text and the use mark share the lower right corner, so they must not be visible
    // together; updateButtons shows one and hides the other.
    m_levelLabel = Label::createWithTTF(levelText(m_InstrumentType->getLevel()), font, 29);
    m_levelLabel->setAnchorPoint(Vec2(1.0f, 0.5f));
    m_levelLabel->setPosition(Vec2(0.977f * w, 0.265f * h));
    m_levelLabel->setColor(kLevelColor);
    addChild(m_levelLabel, 0);

    // Must follow the creation of the name, mark and level nodes, which updateButtons uses without
    // null checks.
    updateButtons();
}

void InstrumentListItem::initListener()
{
    addListRowTap(this, kDragCancelDistance, [this](const Vec2& point) { return isInside(point); }, [this]() {
        // Both conditions are read at the time of the tap, because updateView may have given the
        // row another instrument since the listener was made. A tap on the instrument already in
        // use does nothing, so its preview does not start again.
        if (!isLocked() && SongManager::getInstance()->getInstrumentsType() != m_InstrumentType->getType())
            onUseCallback(nullptr);
    });
}

void InstrumentListItem::updateButtons()
{
    // In use comes first: the stored instrument shows as chosen even above the player's level.
    if (SongManager::getInstance()->getInstrumentsType() == m_InstrumentType->getType()) {
        m_useMark->setVisible(true);
        m_useMark->setSpriteFrame(zem_GetSpriteFrame(kSelected));
        m_levelLabel->setVisible(false);
        m_nameLabel->setColor(kFreeNameColor);
    } else if (isLocked()) {
        m_useMark->setVisible(false);
        m_levelLabel->setVisible(true);
        m_nameLabel->setColor(kLockedNameColor);
    } else {
        // Free but not in use: the empty mark shows that the row can be chosen. The frame is set
        // each time, since a reused row may still carry the selected one.
        m_useMark->setVisible(true);
        m_useMark->setSpriteFrame(zem_GetSpriteFrame(kUnselect));
        m_levelLabel->setVisible(false);
        m_nameLabel->setColor(kFreeNameColor);
    }
}

void InstrumentListItem::updateView(MusicInstrumentModel* instrument)
{
    if (instrument == nullptr)
        return;
    // The new instrument is stored first because updateButtons, called last, compares it with the
    // one in use and with the player's level.
    setInstrumentType(instrument);
    m_icon->setSpriteFrame(zem_GetSpriteFrame(instrument->getIcon()));
    m_nameLabel->setString(getLocalString(getMusicInstrumentKey(instrument->getType())));
    m_levelLabel->setString(levelText(instrument->getLevel()));
    updateButtons();
}

void InstrumentListItem::onUseCallback(Ref* /*sender*/)
{
    // The choice is stored before the notification, since the rows read it back from SongManager
    // when they refresh; in the other order they would redraw the old choice.
    SongManager::getInstance()->setInstrumentsType(m_InstrumentType->getType());
    NotificationCenter::getInstance()->postNotification(InstrumentSetScene::NOTIFY_INSTRUMENT);
    InstrumentSetScene::startPreview();
}

void InstrumentListItem::onInstrumentNotified(Ref* /*object*/)
{
    updateButtons();
}

bool InstrumentListItem::isLocked() const
{
    // Reaching the level is enough: an instrument of level 5 is locked for a player at level 4 and
    // free at level 5.
    return GameData::getInstance()->getLevel() < m_InstrumentType->getLevel();
}

bool InstrumentListItem::isInside(const Vec2& point) const
{
    // The rectangle starts at 0, 0, so the point must be in the row's own coordinates. It covers
    // the row's size only, not the part of the background that hangs below.
    return Rect(0, 0, m_Width, m_Height).containsPoint(point);
}
