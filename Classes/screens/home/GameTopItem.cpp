/*
 * Builds the featured card from one challenge and keeps its name, icon and three number texts in
 * step with it. The shared state is m_challenge: create() sets it before initCard(), because the
 * layout reads it at once, and taps on the icon or the play button replace it through
 * updateView(challenge) with a pick from ChallengesManager. The static text helpers accept null,
 * so the card can also be built without a challenge. The language observer and the game service's
 * connected callback both hold a pointer to the card, so each is tied to its lifetime in its own
 * way.
 */
#include "screens/home/GameTopItem.h"

#include <cstdio>

#include "challenge/ChallengeModel.h"
#include "challenge/ChallengesManager.h"
#include "common/CStrinCfg.h"
#include "common/MySprite.h"
#include "data/SongManager.h"
#include "engine/actions/Actions.h"
#include "engine/events/NotificationCenter.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/ParticleSystemQuad.h"
#include "engine/nodes/SpriteFrame.h"
#include "gui/zemSprites.h"
#include "language/MultiLangLabelTTF.h"
#include "language/MultiLanguageManager.h"
#include "myad/CPlatformDelegate.h"
#include "myad/GameCenterPlatform.h"
#include "screens/over/BeatUserRate.h"

using namespace engine;

namespace {
// In this mode scores are times in milliseconds and are shown as seconds; in other modes they are
// shown as plain integers.
constexpr int kRaceMode = 2;

// Cells of the character map follow the character codes from '-' on, so '.' is cell 1, '/' is cell
// 2 and '0' to '9' are cells 3 to 12. Texts must keep to these characters, and the image decides
// what is drawn for '-' and '/'.
Label* makeNumberLabel(const std::string& text)
{
    Label* label = Label::createWithCharMap(text, GameTopItem::kDigits, GameTopItem::kDigitWidth,
                                            GameTopItem::kDigitHeight, '-');
    // An empty label stands in when the digit image fails, so callers can use the result without a
    // null check.
    if (label == nullptr)
        label = Label::create();
    label->setColor(Color3B(249, 128, 39));
    label->setAnchorPoint(Vec2(0.5f, 0.5f));
    label->setScale(0.9f);
    return label;
}
} // namespace

GameTopItem* GameTopItem::create(ChallengeModel* challenge)
{
    // The challenge goes in before initCard(), and a card that fails is deleted directly because
    // it has not been autoreleased yet.
    auto* card = new GameTopItem();
    card->setChallenge(challenge);
    if (!card->initCard()) {
        delete card;
        return nullptr;
    }
    card->autorelease();
    return card;
}

// The trailing '/' selects a cell of the digit image as the unit: in race mode 12340 gives
// "12.34/", in other modes 1500 gives "1500".
std::string GameTopItem::bestText(const ChallengeModel* challenge)
{
    if (challenge == nullptr)
        return "0";
    char text[64];
    if (challenge->getChallengeMode() == kRaceMode)
        std::snprintf(text, sizeof text, "%.2f/", challenge->getBestScore() / 1000.0);
    else
        std::snprintf(text, sizeof text, "%d", challenge->getBestScore());
    return text;
}

// Keeps the format of bestText(), so the two numbers can be compared side by side on the card.
std::string GameTopItem::worldText(const ChallengeModel* challenge)
{
    if (challenge == nullptr)
        return "0";
    char text[64];
    if (challenge->getChallengeMode() == kRaceMode)
        std::snprintf(text, sizeof text, "%.2f/", challenge->getWorldBestRecord() / 1000.0);
    else
        std::snprintf(text, sizeof text, "%d", challenge->getWorldBestRecord());
    return text;
}

// The world record is passed before the player's best, with a flag that tells whether the scores
// are race times. The fraction becomes a percentage with '-' as its unit cell: 0.4567 gives
// "45.67-", and a null challenge gives "0.00-".
std::string GameTopItem::rateText(const ChallengeModel* challenge)
{
    double rate = 0.0;
    if (challenge != nullptr)
        rate = beatUserRate(challenge->getWorldBestRecord(), challenge->getBestScore(),
                            challenge->getChallengeMode() == kRaceMode);
    char text[64];
    std::snprintf(text, sizeof text, "%.2f-", rate * 100);
    return text;
}

GameTopItem::GameTopItem()
{
    // The lambda holds a bare this, so the destructor has to remove the observer.
    NotificationCenter::getInstance()->addObserver(
        this, [this](Ref* sender) { onLanguageNotified(sender); }, MultiLanguageManager::NOTIFY_LANGUAGE);
}

GameTopItem::~GameTopItem()
{
    NotificationCenter::getInstance()->removeObserver(this, MultiLanguageManager::NOTIFY_LANGUAGE);
}

// The background is loaded first because initView() places the parts by fractions of its content
// size. A failed load makes create() return null.
bool GameTopItem::initCard()
{
    if (!initWithFile(kBackground))
        return false;
    initView();
    return true;
}

void GameTopItem::initView()
{
    const float w = getContentSize().width;
    const float h = getContentSize().height;
    const std::string icon = m_challenge != nullptr ? m_challenge->getHomeIcon() : std::string();

    m_iconButton = MySprite::create(icon.c_str(), [this](Ref* sender) { onGameChangeClicked(sender); },
                                    ClickEffectNone);
    if (m_iconButton != nullptr) {
        // Kept for onGameChangeClicked(), which receives no position of its own and shows its
        // particle burst at this point.
        m_iconButton->setTouchOnCallback([this](const Vec2& location) { m_touchPoint = location; });
        m_iconButton->setPosition(Vec2(w * 0.499f, h * 0.8169f));
        addChild(m_iconButton, 1);
        // The first ring copies the icon's position, so that must be set by now.
        onRingAniStartCallback(nullptr);
        // A second chain begins one second later. A ring lasts 2 seconds, so the chains start
        // rings at 0, 2, 4 and at 1, 3, 5 seconds, and together they give a new ring every second.
        m_iconButton->runAction(
            Sequence::create(DelayTime::create(1.0f), CallFunc::create([this]() { onRingAniStartCallback(nullptr); })));
    }

    if (MySprite* rank = MySprite::create("img/home/top_rank.png", [this](Ref* sender) { onRankClicked(sender); },
                                          ClickEffectShrink)) {
        rank->setPosition(Vec2(w * 0.91f, h * 0.765f));
        addChild(rank, 0);
    }

    const std::string name = m_challenge != nullptr ? m_challenge->getName() : std::string();
    m_nameLabel = Label::createWithTTF(name, MultiLanguageManager::getInstance()->getLanguageBoldFont(), 38);
    // Later updates set this label's text without a null check, so it must exist even when the
    // font cannot be loaded.
    if (m_nameLabel == nullptr)
        m_nameLabel = Label::create();
    m_nameLabel->setAlignment(TextHAlignment::CENTER, TextVAlignment::TOP);
    m_nameLabel->setColor(Color3B(229, 98, 66));
    m_nameLabel->setAnchorPoint(Vec2(0.5f, 0.5f));
    m_nameLabel->setPosition(Vec2(w * 0.5f, h * 0.512f));
    addChild(m_nameLabel, 0);

    m_bestLabel = makeNumberLabel(bestText(m_challenge));
    m_bestLabel->setPosition(Vec2(w * 0.19f, h * 0.344f));
    addChild(m_bestLabel, 0);
    m_worldLabel = makeNumberLabel(worldText(m_challenge));
    m_worldLabel->setPosition(Vec2(w * 0.5f, h * 0.344f));
    addChild(m_worldLabel, 0);
    m_rateLabel = makeNumberLabel(rateText(m_challenge));
    m_rateLabel->setPosition(Vec2(w * 0.81f, h * 0.344f));
    addChild(m_rateLabel, 0);

    // The captions use the same x fractions as the numbers above them, so a number and its caption
    // have to be moved together.
    const struct {
        const char* key;
        float x;
    } captions[] = {{"home_record", 0.19f}, {"home_world_record", 0.5f}, {"home_beat_rate", 0.81f}};
    for (const auto& caption : captions) {
        if (MultiLangLabelTTF* label = MultiLangLabelTTF::create(caption.key, 18, Color3B(220, 215, 222))) {
            label->setAnchorPoint(Vec2(0.5f, 0.5f));
            label->setPosition(Vec2(w * caption.x, h * 0.259f));
            addChild(label, 0);
        }
    }

    // Without a challenge (an empty catalogue) there is nothing to play.
    if (m_challenge != nullptr)
        m_playButton = MySprite::createWithSpriteFrameName(
            "top/play.png", [this](Ref* sender) { onStartClicked(sender); }, ClickEffectShrink);
    if (m_playButton != nullptr) {
        m_playButton->setAnchorPoint(Vec2(0.5f, 0.5f));
        m_playButton->setPosition(Vec2(w * 0.5f, h * 0.1336f));
        addChild(m_playButton, 0);
        m_playLabel = Label::createWithTTF(getLocalString("home_play"),
                                           MultiLanguageManager::getInstance()->getLanguageBoldFont(), 32);
        if (m_playLabel != nullptr) {
            m_playLabel->setAlignment(TextHAlignment::CENTER, TextVAlignment::TOP);
            m_playLabel->setColor(Color3B(255, 255, 255));
            m_playLabel->setAnchorPoint(Vec2(0.5f, 0.5f));
            // As a child of the button, the text is placed in the button's own coordinates, not
            // the card's.
            m_playLabel->setPosition(Vec2(m_playButton->getContentSize().width / 2,
                                          m_playButton->getContentSize().height / 2));
            m_playButton->addChild(m_playLabel);
        }
    }

    updateView();
}

// Refreshes the numbers of the challenge already shown, for example after a new record; name and
// icon stay as they are.
void GameTopItem::updateView()
{
    m_bestLabel->setString(bestText(m_challenge));
    m_worldLabel->setString(worldText(m_challenge));
    m_rateLabel->setString(rateText(m_challenge));
}

void GameTopItem::updateView(ChallengeModel* challenge)
{
    // Without another pick the card keeps the challenge it shows.
    if (challenge == nullptr)
        return;
    m_challenge = challenge;
    if (m_iconButton != nullptr) {
        const Size size = m_iconButton->getContentSize();
        // The new icon is cut to the size of the present one, so home icons need a common size:
        // after a 300 by 300 icon, a larger picture would show just a 300 by 300 part. If no frame
        // can be made, the old icon stays.
        if (SpriteFrame* frame = SpriteFrame::create(m_challenge->getHomeIcon(), Rect(0, 0, size.width, size.height)))
            m_iconButton->setSpriteFrame(frame);
    }
    m_nameLabel->setString(m_challenge->getName());
    updateView();
}

void GameTopItem::onGameChangeClicked(Ref* /*sender*/)
{
    SongManager::getInstance()->playClickEffect();
    CPlatformDelegate::getInstance()->doEventByName("recommend_change");
    updateView(ChallengesManager::getInstance()->getHomeTop());
    if (ParticleSystemQuad* burst = ParticleSystemQuad::create("particle/zhalie.plist")) {
        // The touch is converted from world coordinates, which allows for the card's position and
        // scale on the page.
        burst->setPosition(convertToNodeSpace(m_touchPoint));
        addChild(burst, 101);
    }
}

void GameTopItem::onRingAniStartCallback(Ref* /*sender*/)
{
    if (m_iconButton == nullptr)
        return;
    Sprite* ring = zem_CreateSprite("ring_bg.png");
    ring->setPosition(m_iconButton->getPosition());
    ring->setScale(kRingStartScale);
    // Order 0 puts the ring behind the icon, which was added with order 1.
    addChild(ring, 0);
    // Growth and fade are separate actions that run side by side for the same time, so the ring
    // has faded out when it reaches its full scale of 1.3.
    ring->runAction(ScaleTo::create(kRingTime, kRingEndScale));
    // Each ring starts its successor before removing itself, which is what keeps a chain going.
    ring->runAction(Sequence::create(FadeOut::create(kRingTime),
                                     CallFunc::create([this]() { onRingAniStartCallback(nullptr); }),
                                     RemoveSelf::create()));
}

void GameTopItem::onRankClicked(Ref* /*sender*/)
{
    if (m_challenge == nullptr)
        return;
    GameCenterPlatform* service = GameCenterPlatform::getInstance();
    // The leaderboard is requested in either case. Without a connection, a callback is left first
    // so that the best score can be submitted once the service connects.
    if (!service->isConnected()) {
        // The weak pointer expires when the card's m_alive is destroyed. From then on the captured
        // this is dangling, so the callback must test the pointer before using the card.
        std::weak_ptr<bool> alive = m_alive;
        service->m_connectedCallback = [this, alive]() {
            if (alive.expired()) {
                // Clearing the callback destroys this very lambda, so it returns straight away.
                GameCenterPlatform::getInstance()->m_connectedCallback = nullptr;
                return;
            }
            onGameServiceConnected();
        };
    }
    service->showLeaderboard(m_challenge->getLeaderboardID());
}

void GameTopItem::onGameServiceConnected()
{
    // Cleared first: it runs once, and clearing destroys the function that is running, so
    // nothing below may use its captures.
    GameCenterPlatform::getInstance()->m_connectedCallback = nullptr;
    // A challenge never played has a best of 0, which is no record for the boards.
    if (m_challenge == nullptr || m_challenge->getBestScore() <= 0)
        return;
    // Submitted as stored: a race's best is kept in milliseconds already, so it is not scaled
    // by 1000 again.
    GameCenterPlatform::getInstance()->submitScore(m_challenge->getLeaderboardID(), m_challenge->getBestScore());
}

void GameTopItem::onStartClicked(Ref* /*sender*/)
{
    if (!m_challengeCallback)
        return;
    CPlatformDelegate::getInstance()->doEventByName("recommend_play");
    // The challenge on show is handed over before the card moves to its next pick; the other way
    // round, a challenge the player had not chosen would start.
    m_challengeCallback(this, m_challenge);
    updateView(ChallengesManager::getInstance()->getHomeTop());
}

// The numbers hold no words and need no refresh. The play label is missing on a card built without
// a challenge, hence its check.
void GameTopItem::onLanguageNotified(Ref* /*sender*/)
{
    if (m_challenge != nullptr)
        m_nameLabel->setString(m_challenge->getName());
    if (m_playLabel != nullptr)
        m_playLabel->setString(getLocalString("home_play"));
}
