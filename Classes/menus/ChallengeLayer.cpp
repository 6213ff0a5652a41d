/*
 * Lists challenges from ChallengesManager in a scrolling grid, filtered by the rank type stored in
 * GameData. initView builds the tab strip, the song button and an empty scroll view, then calls
 * initChallengeItems to fill it. A tab tap stores the new type and runs initChallengeItems again,
 * which throws away the old tiles and lays out new ones. Tile taps come back through
 * onChallengeItemClick, which starts the challenge by its ID.
 */
#include "menus/ChallengeLayer.h"

#include "challenge/ChallengeModel.h"
#include "challenge/ChallengesManager.h"
#include "common/CStrinCfg.h"
#include "common/MySprite.h"
#include "data/GameData.h"
#include "data/SongManager.h"
#include "engine/base/Log.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/ScrollView.h"
#include "menus/ChallengeItem.h"
#include "myad/CPlatformDelegate.h"
#include "screens/picker/SongSelectScene.h"

using namespace engine;

ChallengeLayer* ChallengeLayer::create()
{
    auto* layer = new ChallengeLayer();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool ChallengeLayer::init()
{
    if (!Layer::init())
        return false;
    initView();
    return true;
}

void ChallengeLayer::initView()
{
    const Size win = SceneManager::getInstance()->getVisibleSize();
    const float W = win.width;
    const float H = win.height;

    m_rankTabs = TabRankControl::create(GameData::getInstance()->getChallengeRankType(), true);
    float tabHeight = 0.0f;
    if (m_rankTabs != nullptr) {
        m_rankTabs->setAnchorPoint(Vec2(0.5f, 1.0f));
        m_rankTabs->setPosition(Vec2(W / 2, H * 0.948f));
        m_rankTabs->setTabRankSelectCallback([this](Ref* sender, SONG_RANK_TYPE type) { onRankTypeSelect(sender, type); });
        addChild(m_rankTabs, 1);
        tabHeight = m_rankTabs->getContentSize().height;
    }
    if (MySprite* song = MySprite::create("img/challenge/btn_music.png", [this](Ref* sender) { onSongSelectClick(sender); },
                                          ClickEffectGray)) {
        // The button's right edge lies at 0.954 of the width, and it is centred on the height of
        // the tab strip. If the strip could not be made, tabHeight is 0 and the button is centred
        // on the line where the strip's top would be.
        song->setPosition(Vec2(W * 0.954f - song->getContentSize().width / 2, H * 0.948f - tabHeight / 2));
        addChild(song, 1);
    }

    m_viewHeight = H * 0.89f;
    m_container = Node::create();
    m_scrollView = ScrollView::create(Size(W, m_viewHeight), m_container);
    m_scrollView->setDirection(ScrollView::Direction::VERTICAL);
    m_scrollView->setPosition(Vec2(0.0f, 0.0f));
    addChild(m_scrollView);
    // Comes last because it fills m_container and scrolls m_scrollView, which must both exist by
    // then.
    initChallengeItems();
}

void ChallengeLayer::initChallengeItems()
{
    const float W = SceneManager::getInstance()->getVisibleSize().width;
    m_itemCount = 0;
    // The old tiles go before new ones are added; otherwise each tab tap would stack another grid
    // over the last.
    m_container->removeAllChildren();
    m_contentHeight = 0.0f;

    const float columnStep = W * 0.305f;
    // Centres the middle column in the window: at a width of 1000 the step is 305 and the columns
    // stand at 195, 500 and 805.
    const float x0 = W / 2 - columnStep;
    const int t = GameData::getInstance()->getChallengeRankType();
    ChallengesManager* manager = ChallengesManager::getInstance();
    for (int index = 0; index < manager->getRecordCount(); ++index) {
        ChallengeModel* challenge = manager->getRecords()[index];
        if (challenge == nullptr)
            continue;
        // Type 0 takes every challenge and type 1 only the liked ones; any other value lists
        // nothing.
        if (!(t == 0 || (t == 1 && challenge->getIsLiked())))
            continue;
        // The grid has room for 36; a larger catalogue lists its first 36.
        if (m_itemCount >= kMaxChallenges) {
            // Reached only when a 37th challenge passes the filter, so a list of exactly 36 gives
            // no warning.
            log::warn("menus", "more than %d challenges; the grid lists the first %d", kMaxChallenges, kMaxChallenges);
            break;
        }
        m_challenges[m_itemCount++] = challenge;
    }

    if (m_itemCount > 0) {
        // Rounds up so that a part-filled last row counts: 7 challenges make (7 + 2) / 3 = 3 rows,
        // and a content height of 3 x 251 + 168 = 921.
        const int rows = (m_itemCount + kColumns - 1) / kColumns;
        m_contentHeight = rows * kRowHeight + kBottomRoom;
        // y is the top edge of the current row and runs downwards, since the origin is at the
        // bottom. With a height of 921 the first row's tiles are centred at 795.5.
        float y = m_contentHeight;
        for (int row = 0; row < rows; ++row) {
            for (int column = 0; column < kColumns; ++column) {
                const int i = row * kColumns + column;
                if (i >= m_itemCount)
                    break;
                // A tile that cannot be made leaves its place in the grid empty; the others keep
                // their positions and the challenge still counts in m_itemCount.
                if (ChallengeItem* item = ChallengeItem::create(m_challenges[i])) {
                    item->setPosition(Vec2(x0 + column * columnStep, y - kRowHeight / 2));
                    item->setChallengeSelectCallback(
                        [this](Ref* sender, ChallengeModel* challenge) { onChallengeItemClick(sender, challenge); });
                    m_container->addChild(item);
                }
            }
            y -= kRowHeight;
        }
        m_container->setContentSize(Size(W, m_contentHeight));
        m_scrollView->setContentSize(m_container->getContentSize());
        // Aligns the top of the grid with the top of the view. For a view of 800, a content height
        // of 921 gives an offset of -121, and a single row of 419 gives +381, so a short grid also
        // starts at the top.
        m_scrollView->setContentOffset(Vec2(0.0f, m_viewHeight - m_contentHeight), false);
    } else if (t == 1) {
        // Also shown when the page is first built with the liked tab stored; an empty list under
        // type 0 brings no message.
        CPlatformDelegate::getInstance()->doAlert(getLocalString("no_challenge_marked"));
    }
}

void ChallengeLayer::updateView() {}

void ChallengeLayer::onRankTypeSelect(Ref* /*sender*/, SONG_RANK_TYPE type)
{
    // Stored before the rebuild, because initChallengeItems reads the type back from GameData
    // rather than taking it as an argument.
    GameData::getInstance()->setChallengeRankType(type);
    initChallengeItems();
}

void ChallengeLayer::onSongSelectClick(Ref* /*sender*/)
{
    CPlatformDelegate::getInstance()->doEventByName("songs_select_list");
    if (SongSelectScene* scene = SongSelectScene::create())
        SceneManager::getInstance()->pushScene(scene);
}

void ChallengeLayer::onChallengeItemClick(Ref* /*sender*/, ChallengeModel* challenge)
{
    SongManager::getInstance()->playClickEffect();
    if (challenge != nullptr)
        ChallengesManager::getInstance()->startChallengeGame(challenge->getID());
}

ChallengeModel* ChallengeLayer::getListedChallenge(int index) const
{
    // The bound is m_itemCount, not the array size: slots past it may still hold pointers from an
    // earlier, longer list.
    return index >= 0 && index < m_itemCount ? m_challenges[index] : nullptr;
}
