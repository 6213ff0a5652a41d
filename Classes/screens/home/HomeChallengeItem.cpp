/*
 * Shows one challenge as a tile whose size and badge are settled at creation, while the challenge
 * itself can be exchanged later. create() hands over the settings before init(), which builds the
 * children from them. Texts change through updateView(), called by the page with fresh data and by
 * the language notification with the current challenge. A tap runs through onClick() to the page's
 * callback and then reports an event.
 */
#include "screens/home/HomeChallengeItem.h"

#include <cstdio>

#include "challenge/ChallengeModel.h"
#include "common/CStrinCfg.h"
#include "common/MySprite.h"
#include "engine/events/NotificationCenter.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "gui/zemSprites.h"
#include "language/MultiLangLabelTTF.h"
#include "language/MultiLanguageManager.h"
#include "myad/CPlatformDelegate.h"
#include "screens/home/HomeItemBackground.h"

using namespace engine;

HomeChallengeItem* HomeChallengeItem::create(ChallengeModel* challenge, float width, float height, bool isHot,
                                             bool isNew)
{
    auto* item = new HomeChallengeItem();
    item->setWidth(width);
    item->setHeight(height);
    item->setIsHot(isHot);
    item->setIsNew(isNew);
    item->setChallenge(challenge);
    if (!item->init()) {
        delete item;
        return nullptr;
    }
    item->autorelease();
    return item;
}

std::string HomeChallengeItem::bestScoreText(const ChallengeModel* challenge)
{
    if (challenge == nullptr)
        return std::string();
    // The translated caption is an argument, never the format.
    const std::string caption = getLocalString("best_score");
    // A text longer than 255 bytes is cut by snprintf instead of running past the buffer.
    char text[256];
    // Mode 2 stores times in milliseconds, so 12340 is shown as 12.34 and a double quote. The
    // value matches kRaceMode of the featured card and has to change together with it.
    if (challenge->getChallengeMode() == 2)
        std::snprintf(text, sizeof text, "%s %.2f\"", caption.c_str(), challenge->getBestScore() / 1000.0);
    else
        std::snprintf(text, sizeof text, "%s %d", caption.c_str(), challenge->getBestScore());
    return text;
}

HomeChallengeItem::HomeChallengeItem()
{
    // The observer keeps a bare this, so it must be removed in the destructor and may not outlive
    // the tile.
    NotificationCenter::getInstance()->addObserver(
        this, [this](Ref* sender) { onLanguageNotified(sender); }, MultiLanguageManager::NOTIFY_LANGUAGE);
}

HomeChallengeItem::~HomeChallengeItem()
{
    NotificationCenter::getInstance()->removeObserver(this, MultiLanguageManager::NOTIFY_LANGUAGE);
}

bool HomeChallengeItem::init()
{
    if (!Node::init())
        return false;
    initView();
    return true;
}

void HomeChallengeItem::initView()
{
    // The size comes from the setters called in create(); with both still at 0 the children would
    // pile up at the tile's origin.
    const float w = m_width;
    const float h = m_height;
    setContentSize(Size(w, h));
    addHomeItemBackground(this, w, h);

    Sprite* crown = zem_CreateSprite("top/crown.png");
    crown->setPosition(Vec2(w * 0.0825f, h / 2));
    addChild(crown);

    const std::string name = m_challenge != nullptr ? m_challenge->getName() : std::string();
    m_nameLabel = MultiLangLabelTTF::create(name.c_str(), 30, Color3B(243, 141, 105));
    if (m_nameLabel != nullptr) {
        // Anchored at the left edge, as the score label is, so both lines start at the same x
        // whatever their length.
        m_nameLabel->setAnchorPoint(Vec2(0.0f, 0.5f));
        m_nameLabel->setPosition(Vec2(w * 0.195f, h * 0.65f));
        addChild(m_nameLabel);
    }
    m_bestScoreLabel = MultiLangLabelTTF::create(bestScoreText(m_challenge).c_str(), 25, Color3B(246, 169, 144));
    if (m_bestScoreLabel != nullptr) {
        m_bestScoreLabel->setAnchorPoint(Vec2(0.0f, 0.5f));
        m_bestScoreLabel->setPosition(Vec2(w * 0.195f, h * 0.293f));
        addChild(m_bestScoreLabel);
    }

    MySprite* button = MySprite::create("img/home/btn_read.png", [this](Ref* sender) { onClick(sender); },
                                        ClickEffectShrink);
    if (button != nullptr) {
        m_playButton = button;
        // Part of the button's width is taken off to keep it within the right edge: with a tile
        // 600 wide and a button 100 wide, x is 579 - 40 = 539.
        button->setPosition(Vec2(w * 0.965f - button->getContentSize().width * 0.4f, h / 2));
        addChild(button);
        m_playLabel = Label::createWithTTF(getLocalString("home_play"),
                                           MultiLanguageManager::getInstance()->getLanguageBoldFont(), 30);
        if (m_playLabel != nullptr) {
            m_playLabel->setAlignment(TextHAlignment::CENTER, TextVAlignment::TOP);
            m_playLabel->setColor(Color3B(255, 255, 255));
            m_playLabel->setAnchorPoint(Vec2(0.5f, 0.5f));
            m_playLabel->setPosition(Vec2(button->getContentSize().width / 2, button->getContentSize().height / 2));
            button->addChild(m_playLabel);
        }
    }

    Sprite* badge = nullptr;
    // Hot wins when both flags are set, so a tile carries one badge at most; with neither flag it
    // has none.
    if (m_isHot) {
        badge = zem_CreateSprite("top/hot.png");
    } else if (m_isNew) {
        badge = zem_CreateSprite("song/new_left.png");
        badge->setScale(0.8f);
    }
    if (badge != nullptr) {
        // The badge's top left corner sits on the tile's top left corner, and order 1 draws it
        // over the other children.
        badge->setAnchorPoint(Vec2(0.0f, 1.0f));
        badge->setPosition(Vec2(0, h));
        addChild(badge, 1);
    }
}

void HomeChallengeItem::updateView(ChallengeModel* challenge)
{
    // Null is stored as well: the old texts stay on show, but onClick() then ignores taps.
    m_challenge = challenge;
    if (m_challenge == nullptr)
        return;
    // The labels keep the shown text as their key, so their own language refresh shows it
    // again rather than the text they were created with.
    if (m_nameLabel != nullptr)
        m_nameLabel->updateView(m_challenge->getName().c_str());
    if (m_bestScoreLabel != nullptr)
        m_bestScoreLabel->updateView(bestScoreText(m_challenge).c_str());
}

void HomeChallengeItem::onClick(Ref* /*sender*/)
{
    if (!m_callback || m_challenge == nullptr)
        return;
    // Read before the callback runs, so the event afterwards depends on neither the tile nor the
    // challenge.
    const int id = m_challenge->getID();
    m_callback(this, m_challenge);
    // ID 7 gives hot_07_clicks and 123 gives hot_123_clicks; even the longest int fits in the 32
    // bytes. New tiles send the same prefix, since no flag is looked at here.
    char event[32];
    std::snprintf(event, sizeof event, "hot_%02d_clicks", id);
    CPlatformDelegate::getInstance()->doEventByName(event);
}

void HomeChallengeItem::onLanguageNotified(Ref* /*sender*/)
{
    if (m_playLabel != nullptr) {
        // The bold font depends on the language, so it is replaced before the text that needs its
        // glyphs. The size repeats the 30 used in initView().
        m_playLabel->setTTFConfig(TTFConfig(MultiLanguageManager::getInstance()->getLanguageBoldFont(), 30));
        m_playLabel->setString(getLocalString("home_play"));
    }
    // Names and captions in the new language at once, not only at the next refresh.
    updateView(m_challenge);
}
