/*
 * Builds one picker row, lets taps on it choose or open a song, and redraws it when the choice
 * changes. create stores size and song before init, because initView lays out from them and
 * initListener then hooks touches to the card that initView made. Which song is chosen lives in
 * SongManager, not in the row: select writes it there and posts kSongSelectNotification, and the
 * rows, observing since construction, answer with updateView. updateView, also used when a table
 * cell is recycled for another song, goes through applyLook for icon and title and updateButton
 * for the play button, price, level and badge.
 */
#include "screens/picker/SongSelectItem.h"

#include <cmath>
#include <string>

#include "common/CStrinCfg.h"
#include "common/CrownsView.h"
#include "common/MySprite.h"
#include "data/SongManager.h"
#include "data/SongRecordModel.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/events/NotificationCenter.h"
#include "engine/events/Touch.h"
#include "engine/base/Log.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Scale9Sprite.h"
#include "engine/nodes/Sprite.h"
#include "gui/zemSprites.h"
#include "language/MultiLanguageManager.h"
#include "screens/picker/LevelUnlockText.h"

using namespace engine;

namespace {
const Rect kItemBgInsets(20, 60, 133, 93);
const Color3B kChosenColor{56, 162, 64};
const Color3B kUnlockedColor{247, 156, 72};
const Color3B kLockedColor{117, 178, 220};
const Color3B kPriceColor{247, 156, 72};
const Color3B kLevelColor{202, 202, 202};
constexpr const char* kIconSelect = "song/icon_select.png";
constexpr const char* kIconEnable = "song/icon_enable.png";
constexpr const char* kIconLock = "song/icon_lock.png";

// A song the player's level has unlocked shows its crowns too, like a bought or free one.
bool showsCrowns(const SongRecordModel* song)
{
    return song != nullptr && (song->getIsUnlcoked() || song->getUnlockVal() <= 0 || song->checkIsUnlocked());
}
} // namespace

SongSelectItem* SongSelectItem::create(SongRecordModel* song, float width, float height)
{
    auto* item = new SongSelectItem();
    item->setWidth(width);
    item->setHeight(height);
    item->setSong(song);
    if (!item->init()) {
        delete item;
        return nullptr;
    }
    item->autorelease();
    return item;
}

SongSelectItem::SongSelectItem()
{
    NotificationCenter::getInstance()->addObserver(this, callfuncO_selector(SongSelectItem::onSongSelectNotified),
                                                   kSongSelectNotification);
}

SongSelectItem::~SongSelectItem()
{
    // The constructor registered this row by its plain address, so the registration has to end
    // with the row; otherwise a later choice would call into freed memory.
    NotificationCenter::getInstance()->removeObserver(this, kSongSelectNotification);
}

bool SongSelectItem::init()
{
    if (!Node::init())
        return false;
    setContentSize(Size(m_width, m_height));
    initView();
    initListener();
    return true;
}

// Decides which row wears the chosen look. The random flag takes precedence: while it is set the
// random row is chosen, and a song whose ID still matches the stored challenge song is not.
bool SongSelectItem::isChosen() const
{
    SongManager* songs = SongManager::getInstance();
    if (m_song == nullptr)
        return songs->getIsRandomChallengeSong();
    return !songs->getIsRandomChallengeSong() && m_song->getID() == songs->getChallengeSongID();
}

// Being chosen outranks the lock state, so a chosen song shows the select icon and the green title
// whatever its lock says. The random row switches between select and enable and has no locked
// look.
void SongSelectItem::applyLook(bool built)
{
    std::string frame;
    Color3B color;
    std::string title;
    if (m_song == nullptr) {
        title = getLocalString("song_random");
        const bool on = SongManager::getInstance()->getIsRandomChallengeSong();
        frame = on ? kIconSelect : kIconEnable;
        color = on ? kChosenColor : kUnlockedColor;
    } else {
        title = m_song->getTitle();
        // A freshly built row looks only at the stored flags; a level unlock shows from the first refresh.
        const bool unlocked = built ? (m_song->getIsUnlcoked() || m_song->getUnlockVal() == 0) : m_song->checkIsUnlocked();
        if (isChosen()) {
            frame = kIconSelect;
            color = kChosenColor;
        } else if (unlocked) {
            frame = kIconEnable;
            color = kUnlockedColor;
        } else {
            frame = kIconLock;
            color = kLockedColor;
        }
    }
    if (m_stateIcon != nullptr) {
        if (SpriteFrame* sf = zem_GetSpriteFrame(frame))
            m_stateIcon->setSpriteFrame(sf);
    }
    m_titleLabel->setString(title);
    m_titleLabel->setColor(color);
    fitTitle();
    if (m_indexLabel != nullptr) {
        m_indexLabel->setVisible(m_song != nullptr);
        if (m_song != nullptr)
            m_indexLabel->setString(std::to_string(m_song->getIndex()));
    }
}

void SongSelectItem::initView()
{
    const float w = m_width;
    const float h = m_height;

    m_background = Scale9Sprite::createWithSpriteFrameName("item_bg.png", kItemBgInsets);
    if (m_background != nullptr) {
        m_background->setAnchorPoint(Vec2(0.5f, 1.0f));
        // The card hangs from the row's top edge and reaches kBackgroundOverhang below its bottom:
        // with h = 120 it is 156 high and spans y from -36 to 120. Taps are tested against this
        // card, so the overhang takes them too.
        m_background->setPreferredSize(Size(w, h + kBackgroundOverhang));
        m_background->setPosition(Vec2(w / 2, h));
        addChild(m_background, 0);
    } else {
        log::warn("picker", "sprite frame \"item_bg.png\" is missing; the row has no background and takes no taps");
    }

    m_indexLabel = Label::createWithCharMap("0", "img/number/song_index.png", 18, 24, '0');
    if (m_indexLabel != nullptr) {
        m_indexLabel->setAnchorPoint(Vec2(0.0f, 0.5f));
        m_indexLabel->setPosition(Vec2(0.024f * w, 0.82f * h));
        addChild(m_indexLabel, 1);
    }

    const char* font = MultiLanguageManager::getInstance()->getLanguageFont();
    m_titleLabel = Label::createWithTTF("", font, 32, Size::ZERO, TextHAlignment::CENTER);
    addChild(m_titleLabel, 0);

    m_stateIcon = zem_CreateSprite(kIconLock);
    float iconWidth = 0.0f;
    if (m_stateIcon != nullptr) {
        // A row 120 high with a frame 80 high gives a scale of 1.5; a frame of zero height falls
        // back to 1 rather than dividing by zero.
        const float frameHeight = m_stateIcon->getContentSize().height;
        // The row height fixes the icon's scale once; later frames keep it.
        const float k = frameHeight > 0 ? h / frameHeight : 1.0f;
        m_stateIcon->setScale(k);
        m_stateIcon->setAnchorPoint(Vec2(0.0f, 0.5f));
        m_stateIcon->setPosition(Vec2(0.0f, h / 2));
        addChild(m_stateIcon, 0);
    }
    // The real state frame goes in before the width is measured, because the title starts to the
    // right of it and the lock frame loaded above may differ in width.
    applyLook(true);
    if (m_stateIcon != nullptr)
        iconWidth = m_stateIcon->getContentSize().width * m_stateIcon->getScale();

    m_titleLabel->setAnchorPoint(Vec2(0.0f, 0.5f));
    m_titleLabel->setPosition(Vec2(iconWidth + 15, 0.724f * h));
    // applyLook has already fitted the title, but before it had its x position, and the room to
    // its right depends on that.
    fitTitle();

    m_lockButton = zem_CreateSprite("song/btn_lock.png");
    m_lockButton->setPosition(Vec2(0.85f * w, 0.273f * h));
    addChild(m_lockButton, 0);

    m_playButton = MySprite::createWithSpriteFrameName("song/play.png", [this](Ref* sender) { onBtnCallback(sender); },
                                                       ClickEffectShrink);
    if (m_playButton != nullptr) {
        m_playButton->setPosition(Vec2(0.85f * w, 0.273f * h));
        m_playButton->setIsSwallowTouch(true);
        addChild(m_playButton, 0);
    }

    const Size lock = m_lockButton->getContentSize();
    if (Sprite* coin = zem_CreateSprite("song/icon.png")) {
        coin->setPosition(Vec2(0.277f * lock.width, 0.5f * lock.height));
        m_lockButton->addChild(coin);
    }
    m_priceLabel = Label::createWithCharMap("0", "img/number/home_top_diamond_gold.png", 17, 27, '0');
    if (m_priceLabel != nullptr) {
        m_priceLabel->setAnchorPoint(Vec2(0.0f, 0.5f));
        m_priceLabel->setPosition(Vec2(0.45f * lock.width, 0.5f * lock.height));
        m_priceLabel->setColor(kPriceColor);
        m_lockButton->addChild(m_priceLabel);
    }

    m_levelLabel = Label::createWithTTF("", font, 29, Size::ZERO, TextHAlignment::CENTER);
    m_levelLabel->setAnchorPoint(Vec2(1.0f, 0.5f));
    m_levelLabel->setPosition(Vec2(0.96f * w, 0.273f * h));
    m_levelLabel->setColor(kLevelColor);
    addChild(m_levelLabel, 0);

    const bool crowns = showsCrowns(m_song);
    m_crownsView = CrownsView::create(zem_GetSpriteFrame("song/crown_enable.png"),
                                      zem_GetSpriteFrame("song/crown_disable.png"),
                                      crowns ? m_song->getCrownsCount() : 0);
    if (m_crownsView != nullptr) {
        m_crownsView->setAnchorPoint(Vec2(0.0f, 0.5f));
        m_crownsView->setPosition(Vec2(m_titleLabel->getPositionX(), 0.273f * h));
        m_crownsView->setVisible(crowns);
        addChild(m_crownsView, 0);
    }

    m_newBadge = zem_CreateSprite("song/new.png");
    m_newBadge->setAnchorPoint(Vec2(1.0f, 1.0f));
    m_newBadge->setPosition(Vec2(w, h));
    addChild(m_newBadge, 0);

    updateButton();
}

// A title longer than its line shrinks to end inside the card.
void SongSelectItem::fitTitle()
{
    // Back to full size first, so that a recycled row with a short title does not keep the shrink
    // of a long one. With m_width 600 and the title at x = 115 the room is 600 - 115 - 24 = 461,
    // so a title 922 wide gets scale 0.5. With no room at all the scale stays 1, as a zero or
    // negative factor would hide or mirror the text.
    m_titleLabel->setScale(1.0f);
    const float room = m_width - m_titleLabel->getPositionX() - kTitleMargin;
    const float width = m_titleLabel->getContentSize().width;
    if (room > 0 && width > room)
        m_titleLabel->setScale(room / width);
}

// The three handlers share m_touchStart and m_touchCancelled and measure in the card's own
// coordinates. Without a card there is nothing to measure against, so no listener is made.
void SongSelectItem::initListener()
{
    if (m_background == nullptr)
        return;
    auto* listener = EventListenerTouchOneByOne::create();
    // Not swallowed: a drag that starts on a row must still scroll the table.
    listener->setSwallowTouches(false);
    listener->onTouchBegan = [this](Touch* touch, Event*) {
        m_touchStart = m_background->convertToNodeSpace(touch->getLocation());
        if (!isInside(m_touchStart))
            return false;
        m_touchCancelled = false;
        return true;
    };
    listener->onTouchMoved = [this](Touch* touch, Event*) {
        // Cancelling is final for this touch: coming back to the starting point does not revive
        // the tap.
        if (m_touchCancelled)
            return;
        const Vec2 point = m_background->convertToNodeSpace(touch->getLocation());
        // Leaving the card or drifting more than 5 vertically turns the tap into a drag: from y =
        // 40 a move to 45 still counts as a tap, one to 46 does not. Sideways movement inside the
        // card is allowed.
        if (!isInside(point) || std::fabs(point.y - m_touchStart.y) > kDragCancelDistance)
            m_touchCancelled = true;
    };
    listener->onTouchEnded = [this](Touch* touch, Event*) {
        if (m_touchCancelled || !isInside(m_background->convertToNodeSpace(touch->getLocation())))
            return;
        // A tap on an unlocked or random row just chooses it and starts nothing. A locked row goes
        // to the owner's callback, the same route the play button uses, and the owner decides by
        // the song's state.
        if (m_song == nullptr || m_song->checkIsUnlocked())
            select();
        else
            onBtnCallback(nullptr);
    };
    _eventDispatcher->addEventListenerWithSceneGraphPriority(listener, m_background);
}

bool SongSelectItem::isInside(const Vec2& point) const
{
    const Size size = m_background->getContentSize();
    return Rect(0, 0, size.width, size.height).containsPoint(point);
}

void SongSelectItem::updateView(SongRecordModel* song)
{
    m_song = song;
    if (m_crownsView != nullptr) {
        const bool crowns = showsCrowns(song);
        m_crownsView->setVisible(crowns);
        if (crowns)
            m_crownsView->updateCrownView(song->getCrownsCount());
    }
    applyLook(false);
    updateButton();
}

void SongSelectItem::updateButton()
{
    const bool chosen = isChosen();
    if (m_song == nullptr) {
        if (m_playButton != nullptr)
            m_playButton->setVisible(chosen);
        m_lockButton->setVisible(false);
        m_levelLabel->setVisible(false);
        m_newBadge->setVisible(false);
        return;
    }
    const bool unlocked = m_song->checkIsUnlocked();
    // Price and level are alternatives picked by the unlock type, and both give way when the row
    // is chosen. A locked, unchosen gold song with value 200 shows the lock button reading 200; an
    // unlocked, unchosen song shows neither these nor the play button.
    const bool gold = !chosen && !unlocked && m_song->getUnlockType() == SONG_UNLOCK_GOLD;
    const bool level = !chosen && !unlocked && m_song->getUnlockType() == SONG_UNLOCK_LEVEL;
    if (m_playButton != nullptr)
        m_playButton->setVisible(chosen);
    m_lockButton->setVisible(gold);
    if (gold && m_priceLabel != nullptr)
        m_priceLabel->setString(std::to_string(m_song->getUnlockVal()));
    m_levelLabel->setVisible(level);
    if (level)
        m_levelLabel->setString(LevelUnlockText::format(m_song->getUnlockVal()));
    m_newBadge->setVisible(m_song->getIsNew());
}

void SongSelectItem::select()
{
    SongManager* songs = SongManager::getInstance();
    // The flag and the song ID are written before the notification goes out, because the rows read
    // both back in isChosen while they refresh. Picking the random row leaves the stored ID alone
    // and silences the preview.
    songs->setIsRandomChallengeSong(m_song == nullptr);
    if (m_song != nullptr) {
        songs->setChallengeSong(m_song->getID());
        songs->playSong(m_song->getID());
    } else {
        songs->stopPlaySong();
    }
    NotificationCenter::getInstance()->postNotification(kSongSelectNotification);
}

void SongSelectItem::onBtnCallback(Ref* /*sender*/)
{
    if (m_songCallback)
        m_songCallback(this, m_song);
}

void SongSelectItem::onSongSelectNotified(Ref* /*sender*/)
{
    // The song stays the same; the point is to reread the shared choice, so that the row chosen
    // before drops its highlight.
    updateView(m_song);
}
