/*
 * Lays out the home page as one scrolling column: featured card, daily gift while it is open, two
 * entries, then hot and new tiles. This takes two passes that must agree: initView() creates the
 * items and adds up their slots in m_listHeight, and updateScrollView() walks the slots in the
 * same order to give them their y. An item that could not be created keeps its slot in both
 * passes. Later, updateView() refreshes the shown values, and updateScrollView(true) moves the
 * items up once the gift is taken.
 */
#include "screens/home/HomePageLayer.h"

#include "app/GameConfig.h"
#include "challenge/ChallengeModel.h"
#include "challenge/ChallengesManager.h"
#include "data/GameData.h"
#include "data/SongManager.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/events/NotificationCenter.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/ScrollView.h"
#include "gui/zemSprites.h"
#include "language/MultiLangLabelTTF.h"
#include "menus/InstrumentSetScene.h"
#include "menus/InstrumentSetScene.h"
#include "myad/CPlatformDelegate.h"
#include "screens/home/DailyGiftItem.h"
#include "screens/home/GameTopItem.h"
#include "screens/home/HomeChallengeItem.h"
#include "screens/home/HomeScene.h"
#include "screens/picker/SongSelectScene.h"
#include "screens/home/HomeSelectItem.h"
#include "signin/SignInManager.h"

using namespace engine;

namespace {
const Color3B kTextColor(44, 128, 160);
}

HomePageLayer* HomePageLayer::create()
{
    auto* page = new HomePageLayer();
    if (!page->init()) {
        delete page;
        return nullptr;
    }
    page->autorelease();
    return page;
}

HomePageLayer::HomePageLayer()
{
    // A "sync" notification can come at any time in the page's life and leads to updateView(). The
    // bare this in the lambda makes the removal in the destructor necessary.
    NotificationCenter::getInstance()->addObserver(
        this, [this](Ref* object) { onWorldRecordSyncNotified(object); }, "sync");
}

HomePageLayer::~HomePageLayer()
{
    NotificationCenter::getInstance()->removeObserver(this, "sync");
}

bool HomePageLayer::init()
{
    if (!Layer::init())
        return false;
    initView();
    return true;
}

void HomePageLayer::initView()
{
    const Size win = SceneManager::getInstance()->getVisibleSize();
    const float W = win.width;
    const float H = win.height;

    SongManager::getInstance()->initChallenge();

    m_container = Node::create();
    // The view starts at the bottom and takes 95.7% of the height, 957 of 1000 points, leaving a
    // strip free above it.
    m_viewHeight = static_cast<double>(H) * 0.957;
    m_entryHeight = H * 0.14f;
    m_tileHeight = H * 0.085f;
    float L = 0;

    ChallengesManager* challenges = ChallengesManager::getInstance();
    m_featuredCard = GameTopItem::create(challenges->getHomeTop());
    if (m_featuredCard != nullptr) {
        m_featuredCard->setPositionX(W / 2);
        m_featuredCard->setChallengeCallback(
            [this](Ref* sender, ChallengeModel* challenge) { onChallengeStart(sender, challenge); });
        // Brings the card to the width of the other items: with W at 800 and a card 592 wide, 740
        // / 592 gives 1.25.
        m_cardScale = (W * 0.925f) / m_featuredCard->getContentSize().width;
        m_featuredCard->setScale(m_cardScale);
        m_container->addChild(m_featuredCard);
    }
    // The content size does not include the node's scale, so it is multiplied in here. Without a
    // card the height is 0 and just the gap is added.
    L += cardHeight() * m_cardScale + kCardGap;

    // The condition is the one updateScrollView() tests, so the gift's slot is counted here
    // exactly when it is placed there.
    if (!SignInManager::getInstance()->hasSignInToday()) {
        m_dailyGift = DailyGiftItem::create(W * 0.925f, m_entryHeight);
        if (m_dailyGift != nullptr) {
            m_dailyGift->setAnchorPoint(Vec2(0.5f, 0.5f));
            m_dailyGift->setPositionX(W / 2);
            m_container->addChild(m_dailyGift);
            m_dailyGift->setCallback([this](Ref* sender) { onDailyGiftCallback(sender); });
        }
        L += m_entryHeight + kItemGap;
    }

    m_songsEntry = HomeSelectItem::create(zem_CreateSprite("top/music.png"),
                                          MultiLangLabelTTF::create("setting_songs", 32, kTextColor), W * 0.925f,
                                          m_entryHeight, [this](Ref* sender) { onSongsCallback(sender); }, true);
    if (m_songsEntry != nullptr) {
        m_songsEntry->setAnchorPoint(Vec2(0.5f, 0.5f));
        m_songsEntry->setPositionX(W / 2);
        m_container->addChild(m_songsEntry);
        m_songsBadge = zem_CreateSprite("song/new_left.png");
        m_songsBadge->setAnchorPoint(Vec2(0.0f, 1.0f));
        m_songsBadge->setPosition(perVec(0.0f, 1.0f, m_songsEntry));
        m_songsEntry->addChild(m_songsBadge);
        // The badge shows when the version stored in GameData differs from the one SongManager
        // reports.
        m_songsBadge->setVisible(GameData::getInstance()->getSongSelectVersion() !=
                                 SongManager::getInstance()->getVersion());
    }
    L += m_entryHeight + kItemGap;

    m_instrumentsEntry = HomeSelectItem::create(
        zem_CreateSprite("top/instruments.png"), MultiLangLabelTTF::create("setting_instruments", 32, kTextColor),
        W * 0.925f, m_entryHeight, [this](Ref* sender) { onInstrumentCallback(sender); }, true);
    if (m_instrumentsEntry != nullptr) {
        m_instrumentsEntry->setAnchorPoint(Vec2(0.5f, 0.5f));
        m_instrumentsEntry->setPositionX(W / 2);
        m_container->addChild(m_instrumentsEntry);
    }
    L += m_entryHeight + kItemGap;

    // Adds one group of tiles, marked either hot or new. The tile's callback captures just this,
    // because L and the other locals captured by reference are gone by the time of a tap.
    auto addTiles = [&](ChallengeModel* const* list, int count, bool hot, HomeChallengeItem** tiles) {
        for (int i = 0; i < count && i < kMaxListed; ++i) {
            HomeChallengeItem* tile = HomeChallengeItem::create(list[i], W * 0.925f, m_tileHeight, hot, !hot);
            if (tile != nullptr) {
                tile->setAnchorPoint(Vec2(0.5f, 0.5f));
                tile->setPositionX(W / 2);
                tile->setCallback(
                    [this](Ref* sender, ChallengeModel* challenge) { onChallengeStart(sender, challenge); });
                m_container->addChild(tile);
            }
            // Null is stored too, which keeps tile i paired with challenge i, and the slot below
            // is counted regardless.
            tiles[i] = tile;
            L += m_tileHeight + kItemGap;
        }
    };
    addTiles(challenges->getHotChallenges(), challenges->getHotCount(), true, m_hotTiles);
    addTiles(challenges->getNewChallenges(), challenges->getNewCount(), false, m_newTiles);

    // The empty slot at the bottom of the list.
    L += m_tileHeight + kItemGap;
    m_listHeight = L;

    m_scrollView = ScrollView::create(Size(W, static_cast<float>(m_viewHeight)), m_container);
    m_scrollView->setDirection(ScrollView::Direction::VERTICAL);
    m_scrollView->setPosition(Vec2::ZERO);
    addChild(m_scrollView);

    updateScrollView(false);
}

void HomePageLayer::updateScrollView(bool animated)
{
    const float W = SceneManager::getInstance()->getVisibleSize().width;
    const float L = m_listHeight;
    const float s = m_cardScale;
    // Y grows upwards, so the top of the list is at L and positions are measured down from there.
    if (m_featuredCard != nullptr)
        m_featuredCard->setPositionY(L - cardHeight() * s / 2 - kCardGap);
    // The slots start 8 scaled points higher than the card's full height would put them: a card
    // 400 high at scale 1.25 takes 500 points, but the offset counts 490, plus the gap.
    float offset = (cardHeight() - 8) * s + kCardGap;

    // Centres an item in its slot, which relies on the anchors set in initView(). With L at 1000,
    // offset 400, h 100 and a gap of 20, y is 540 and the next slot begins at offset 520. A null
    // item still moves the offset on.
    auto place = [&](Node* item, float h) {
        const float y = L - offset - (h + kItemGap) / 2;
        offset += h + kItemGap;
        if (item == nullptr)
            return;
        if (animated)
            item->runAction(MoveTo::create(kMoveTime, Vec2(W / 2, y)));
        else
            item->setPositionY(y);
    };
    // Asked anew on each run: once the player has signed in, the slot is dropped and the items
    // below move up by m_entryHeight + kItemGap, while m_listHeight keeps its value.
    if (!SignInManager::getInstance()->hasSignInToday())
        place(m_dailyGift, m_entryHeight);
    place(m_songsEntry, m_entryHeight);
    place(m_instrumentsEntry, m_entryHeight);
    ChallengesManager* challenges = ChallengesManager::getInstance();
    for (int i = 0; i < challenges->getHotCount() && i < kMaxListed; ++i)
        place(m_hotTiles[i], m_tileHeight);
    for (int i = 0; i < challenges->getNewCount() && i < kMaxListed; ++i)
        place(m_newTiles[i], m_tileHeight);

    m_container->setContentSize(Size(W, L));
    m_scrollView->setContentSize(Size(W, L));
    // Lines up the top of the list with the top of the view: 957 - 1200 gives -243. Each run
    // therefore returns the list to its start.
    m_scrollView->setContentOffset(Vec2(0, static_cast<float>(m_viewHeight) - L), false);
}

// Unscaled, so callers multiply by m_cardScale; 0 when there is no card.
float HomePageLayer::cardHeight() const
{
    return m_featuredCard != nullptr ? m_featuredCard->getContentSize().height : 0.0f;
}

// The card keeps its challenge and renews its numbers, while a tile takes the challenge now listed
// at its index. Where the tile or the challenge is null, nothing is changed.
void HomePageLayer::updateView()
{
    if (m_featuredCard != nullptr)
        m_featuredCard->updateView();
    ChallengesManager* challenges = ChallengesManager::getInstance();
    for (int i = 0; i < challenges->getHotCount() && i < kMaxListed; ++i)
        if (challenges->getHotChallenges()[i] != nullptr && m_hotTiles[i] != nullptr)
            m_hotTiles[i]->updateView(challenges->getHotChallenges()[i]);
    for (int i = 0; i < challenges->getNewCount() && i < kMaxListed; ++i)
        if (challenges->getNewChallenges()[i] != nullptr && m_newTiles[i] != nullptr)
            m_newTiles[i]->updateView(challenges->getNewChallenges()[i]);
}

void HomePageLayer::onWorldRecordSyncNotified(Ref* /*object*/)
{
    updateView();
}

// Shared by the card's play button and the tiles. The click sounds even when the challenge is
// null, but then no game starts.
void HomePageLayer::onChallengeStart(Ref* /*sender*/, ChallengeModel* challenge)
{
    SongManager::getInstance()->playClickEffect();
    if (challenge != nullptr)
        ChallengesManager::getInstance()->startChallengeGame(challenge->getID());
}

void HomePageLayer::onDailyGiftCallback(Ref* /*sender*/)
{
    SignInManager* signIn = SignInManager::getInstance();
    // Signing in comes before the new layout, because updateScrollView() asks hasSignInToday()
    // whether the gift still has a slot.
    signIn->signIn();
    CPlatformDelegate::getInstance()->doEventByName("daily_gift");
    const int reward = signIn->getGoldRewardForSignIn();
    GameData::getInstance()->addGoldNum(reward);
    SongManager::getInstance()->playEffect("audio/get_gold.mp3");
    updateView();
    if (m_dailyGift != nullptr) {
        // Hidden and disabled instead of removed: this method runs from the gift item's own
        // callback, and m_dailyGift stays usable afterwards.
        m_dailyGift->setVisible(false);
        m_dailyGift->setEnable(false);
    }
    updateScrollView(true);
    // The cast gives null unless the page sits directly in a HomeScene. The reward is already in
    // GameData at this point, so just the notice to the scene is skipped.
    if (auto* home = dynamic_cast<HomeScene*>(getParent()))
        home->onGoldAdded(reward);
}

void HomePageLayer::onSongsCallback(Ref* /*sender*/)
{
    CPlatformDelegate::getInstance()->doEventByName("songs_select");
    // Pushing keeps the current scene underneath to return to; if the new scene cannot be created,
    // the player stays on this page.
    if (SongSelectScene* scene = SongSelectScene::create())
        SceneManager::getInstance()->pushScene(scene);
}

void HomePageLayer::onInstrumentCallback(Ref* /*sender*/)
{
    CPlatformDelegate::getInstance()->doEventByName("instruments_select");
    if (InstrumentSetScene* scene = InstrumentSetScene::create())
        SceneManager::getInstance()->pushScene(scene);
}
