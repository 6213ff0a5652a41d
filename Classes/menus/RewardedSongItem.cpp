/*
 * Builds a song row of a given size, with a card, an icon, a title and a play button, and passes
 * taps on the button to a callback. create stores the size and the song before init, because
 * initView computes the layout from them once. Changing them on a finished row does not redraw it,
 * though the callback receives the current song.
 */
#include "menus/RewardedSongItem.h"

#include <algorithm>

#include "common/MySprite.h"
#include "data/SongRecordModel.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Scale9Sprite.h"
#include "engine/nodes/Sprite.h"
#include "gui/zemSprites.h"
#include "language/MultiLanguageManager.h"

using namespace engine;

namespace {
// The part of the card that stretches, from x 20 to 153 and y 60 to 153 in the image; the corners
// outside it keep their size.
const Rect kItemBgInsets(20, 60, 133, 93);
const Color3B kTitleColor{247, 156, 72};
} // namespace

RewardedSongItem* RewardedSongItem::create(SongRecordModel* song, float width, float height)
{
    auto* item = new RewardedSongItem();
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

RewardedSongItem::RewardedSongItem() = default;

bool RewardedSongItem::init()
{
    // A null song stops the build here, before initView reads its title, and create then returns
    // null.
    if (!Node::init() || m_Song == nullptr)
        return false;
    setContentSize(Size(m_Width, m_Height));
    initView();
    return true;
}

void RewardedSongItem::initView()
{
    const float w = m_Width;
    const float h = m_Height;
    m_background = Scale9Sprite::createWithSpriteFrameName("item_bg.png", kItemBgInsets);
    if (m_background != nullptr) {
        // Hung from its top edge at y = h, the card spends its extra height below the row: with h
        // = 100 it runs from 100 down to -36.
        m_background->setAnchorPoint(Vec2(0.5f, 1.0f));
        m_background->setPosition(Vec2(0.5f * w, h));
        m_background->setPreferredSize(Size(w, h + kBackgroundOverhang));
        addChild(m_background);
    }

    m_icon = zem_CreateSprite("song/icon_enable.png");
    m_icon->setAnchorPoint(Vec2(0.0f, 0.5f));
    m_icon->setPosition(Vec2(0.0f, 0.5f * h));
    // Scales the icon to the row's height, so an 80 tall icon in a 100 tall row gets 1.25. The
    // test avoids dividing by zero.
    if (m_icon->getContentSize().height > 0)
        m_icon->setScale(h / m_icon->getContentSize().height);
    addChild(m_icon);

    m_title = Label::createWithTTF(m_Song->getTitle(), MultiLanguageManager::getInstance()->getLanguageFont(), 28);
    m_title->setAnchorPoint(Vec2(0.0f, 0.5f));
    m_title->setPosition(Vec2(0.195f * w, 0.724f * h));
    m_title->setColor(kTitleColor);
    addChild(m_title);

    m_playButton = MySprite::createWithSpriteFrameName("song/play.png", [this](Ref* sender) { onBtnCallback(sender); },
                                                       ClickEffectShrink);
    if (m_playButton != nullptr) {
        m_playButton->setIsSwallowTouch(true);
        m_playButton->setPosition(Vec2(0.85f * w, 0.273f * h));
        // As tall as the row, but never past the card's right edge.
        const Size button = m_playButton->getContentSize();
        if (button.height > 0 && button.width > 0) {
            // Twice the distance from the button's centre to the margin is its greatest width.
            // With w = 600 the centre is at 510 and room is 152, so in a 100 tall row a button of
            // 200 by 100 is scaled by 0.76, not 1.
            const float room = 2 * (w - m_playButton->getPositionX() - kButtonMargin);
            m_playButton->setScale(std::min(h / button.height, room / button.width));
        }
        addChild(m_playButton);
    }
}

void RewardedSongItem::onBtnCallback(Ref* /*sender*/)
{
    // Calling an empty std::function would throw, and the callback is empty until setSongCallback.
    if (m_songCallback)
        m_songCallback(this, m_Song);
}
