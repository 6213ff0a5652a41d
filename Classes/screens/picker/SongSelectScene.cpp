/*
 * Runs the song picker: fills a recycling table with rows, reacts to what they report, and hands
 * over to a challenge run. A row's callback enters at onSongSelectCallabck, which either stores
 * the choice in SongManager and starts a challenge or, for a locked song, passes to
 * showLockedSongFlow and its dialogs. A purchase comes back through onSongUnlockCallback and ends
 * in the same start: check the song, note the challenge ID, pop this scene, start the run. Gold
 * from a video comes back through onAdsRewardedCallback and leaves the picker open.
 */
#include "screens/picker/SongSelectScene.h"

#include "app/GameConfig.h"
#include "challenge/ChallengeModel.h"
#include "challenge/ChallengesManager.h"
#include "challenge/SongOpenCheck.h"
#include "common/BackButton.h"
#include "common/CStrinCfg.h"
#include "data/GameData.h"
#include "data/SongManager.h"
#include "data/SongRecordManager.h"
#include "data/SongRecordModel.h"
#include "engine/actions/CallFunc.h"
#include "engine/base/Log.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/TableView.h"
#include "engine/ui/TableViewCell.h"
#include "gui/zemSprites.h"
#include "gui/zemUITableView.h"
#include "model/SongModel.h"
#include "myad/CAdsDelegate.h"
#include "myad/CPlatformDelegate.h"
#include "screens/picker/SongSelectItem.h"
#include "screens/picker/UnlockSongDialog.h"
#include "screens/picker/VideoRewardDialog.h"
#include "screens/top/TopLayer.h"

using namespace engine;

namespace {
const Color3B kBackBarColor{115, 116, 207};
constexpr const char* kBonusSound = "audio/bonus_diamond.mp3";
} // namespace

SongSelectScene* SongSelectScene::create()
{
    auto* scene = new SongSelectScene();
    if (!scene->init()) {
        delete scene;
        return nullptr;
    }
    scene->initView();
    scene->autorelease();
    return scene;
}

void SongSelectScene::initView()
{
    const Size win = SceneManager::getInstance()->getVisibleSize();
    const float W = win.width;
    const float H = win.height;

    if (Sprite* background = zem_CreateSprite("img/home_bg.jpg")) {
        background->setScale(GameConfig::getInstance()->getBgScale());
        background->setPosition(Vec2(W / 2, H / 2));
        addChild(background, -1);
    }

    m_topLayer = TopLayer::create();
    m_topLayer->setAnchorPoint(Vec2(0.5f, 1.0f));
    m_topLayer->setPosition(Vec2(W / 2, H));
    addChild(m_topLayer, 1);

    m_tableHeight = H - m_topLayer->getContentSize().height;
    const float R = kCellHeightShare * H;
    m_tableView = zemUITableView::create(Size(W, m_tableHeight), Size(W, R), true);
    m_tableView->setAnchorPoint(Vec2(0.5f, 1.0f));
    m_tableView->setPosition(Vec2(W / 2, m_tableHeight));
    zemUITableView* table = m_tableView;
    m_tableView->setCellProcessCallback(CallFunc::create([this, table]() { _cellProcess(table); }));
    addChild(m_tableView, 0);
    const int N = SongRecordManager::getInstance()->getRecordCount();
    // Two more cells than songs: the random row in front and an empty one at the end. At 0.14 of
    // the screen height the empty one is taller than the back bar's 0.13, so the last song can be
    // scrolled clear of the bar.
    m_tableView->setNumberOfCells(static_cast<unsigned int>(N + 2));
    m_tableView->reloadData();
    // The scroll offset that puts row 0 at the top: with a table height of 900, rows of 140 and 20
    // songs it is 900 - 140 * 22 = -2180. A larger offset shows rows further down the list.
    m_firstRowOffset = m_tableHeight - R * float(N + 2);

    BackButton* back = BackButton::create([this](Ref* sender) { onBackCallback(sender); }, W, kBackBarShare * H,
                                          kBackBarColor);
    back->setAnchorPoint(Vec2(0.5f, 0.0f));
    back->setPosition(Vec2(W / 2, 0.0f));
    addChild(back, 1);

    if (!SongManager::getInstance()->getIsRandomChallengeSong())
        scheduleOnce(schedule_selector(SongSelectScene::onScroolToSelect), kScrollDelay);
}

// Fills the cell the table is asking about. Index 0 is the random row, 1 to N are the songs and N
// + 1 is the spacer: with 20 songs, index 1 reads record 0, 20 reads record 19 and 21 stays empty.
// The song is null for both the random row and the spacer, so the branches below go by r, not by
// the song.
void SongSelectScene::_cellProcess(zemUITableView* tableView)
{
    const Size win = SceneManager::getInstance()->getVisibleSize();
    SongRecordManager* records = SongRecordManager::getInstance();
    const int N = records->getRecordCount();
    const int r = tableView->getCurrentIndex();
    if (r < 0 || r > N + 1)
        return;
    SongRecordModel* song = (r == 0 || r > N) ? nullptr : records->getRecords()[r - 1];
    Node* cell = tableView->getCurrentCell();

    auto makeRow = [&](Node* into) {
        SongSelectItem* row = SongSelectItem::create(song, kRowWidthShare * win.width, kRowHeightShare * win.height);
        if (row == nullptr) {
            log::error("picker", "song row %d could not be built; its cell stays empty", r);
            return;
        }
        row->setSongCallback([this](Ref* sender, SongRecordModel* picked) { onSongSelectCallabck(sender, picked); });
        row->setName("content");
        row->setAnchorPoint(Vec2(0.5f, 0.5f));
        row->setPosition(Vec2(into->getContentSize().width / 2, into->getContentSize().height / 2));
        row->setTag(1);
        into->addChild(row);
    };

    if (cell == nullptr) {
        cell = tableView->addCell();
        if (r <= N)
            makeRow(cell);
        return;
    }
    if (r <= N) {
        // A recycled cell that held a row takes the new song in place and keeps its callback; one
        // that served as the spacer has no content and needs a row made.
        if (auto* row = cell->getChildByName<SongSelectItem*>("content"))
            row->updateView(song);
        else
            makeRow(cell);
    } else if (Node* content = cell->getChildByName("content")) {
        content->removeFromParent();
    }
}

void SongSelectScene::onScroolToSelect(float /*dt*/)
{
    const float H = SceneManager::getInstance()->getVisibleSize().height;
    const float R = kCellHeightShare * H;
    const int n = int(m_tableHeight / R);
    SongModel* s = SongManager::getInstance()->getChallengeSong();
    if (s == nullptr || s->getIndex() < n)
        return;
    const float y = m_firstRowOffset + float(s->getIndex() + 1) * R - m_tableHeight / 2;
    m_tableView->getTableView()->setContentOffsetInDuration(Vec2(0.0f, y), kScrollDuration);
}

void SongSelectScene::onEnter()
{
    CSceneEx::onEnter();
    SongManager* songs = SongManager::getInstance();
    songs->initChallenge();
    if (!songs->getIsRandomChallengeSong())
        songs->playSong(songs->getChallengeSongID());
    GameData::getInstance()->setBannterAdsVisible(false);
}

void SongSelectScene::onExit()
{
    CSceneEx::onExit();
    SongManager::getInstance()->stopPlaySong();
    // A video still showing holds on to the offer: neither it nor the delegate's flag may
    // reach a picker that is gone.
    CAdsDelegate::getInstance()->setIsCurrentSceneActive(false);
    for (Node* child : getChildren())
        if (auto* offer = dynamic_cast<VideoRewardDialog*>(child))
            offer->setVideoRewardedCallback(nullptr);
}

// Opened from home, the picker starts the GM_Vellico record; otherwise it uses the current
// challenge. Callers test the result for null before going on, as canOpenSong dereferences it.
ChallengeModel* SongSelectScene::challengeToStart() const
{
    ChallengesManager* challenges = ChallengesManager::getInstance();
    return m_isOpenFromHome ? challenges->getRecord(GM_Vellico) : challenges->getCurrentChallenge();
}

bool SongSelectScene::canOpenSong(ChallengeModel* challenge, int songId) const
{
    // Checked before the picker pops itself, so that the player stays here with the message.
    return !SongOpenCheck::playsSong(challenge->getChallengeMode()) || SongOpenCheck::open(songId);
}

// Reached from a row's play button or from a tap on a locked row. The choice is stored before
// anything is started, and stays stored when no challenge is found or the song cannot be opened.
// The file check is skipped for the random row, which names no song.
void SongSelectScene::onSongSelectCallabck(Ref* /*sender*/, SongRecordModel* song)
{
    SongManager* songs = SongManager::getInstance();
    if (song == nullptr) {
        songs->initChallenge();
        songs->setIsRandomChallengeSong(true);
    } else if (song->checkIsUnlocked()) {
        songs->setIsRandomChallengeSong(false);
        songs->setChallengeSong(song->getID());
    } else {
        showLockedSongFlow(song);
        return;
    }
    ChallengeModel* challenge = challengeToStart();
    if (challenge == nullptr) {
        log::warn("picker", "no challenge to start for the picked song; the picker stays");
        return;
    }
    if (song != nullptr && !canOpenSong(challenge, song->getID()))
        return;
    m_tableView->refreshTable();
    // Keep the id: popping may destroy this scene.
    const int id = challenge->getID();
    SceneManager::getInstance()->popScene();
    ChallengesManager::getInstance()->startChallengeGame(id);
}

// Chooses by what the player can do. A level-locked song gets the dialog as information, since
// onSongUnlockCallback ignores anything but gold. A gold song costing 200 gets it with 200 gold or
// more; with 199 the player is offered a video if one is loaded, and otherwise just the message.
void SongSelectScene::showLockedSongFlow(SongRecordModel* song)
{
    const bool level = song->getUnlockType() == SONG_UNLOCK_LEVEL;
    const bool affordable =
        song->getUnlockType() == SONG_UNLOCK_GOLD && GameData::getInstance()->getGoldNum() >= song->getUnlockVal();
    if (level || affordable) {
        if (UnlockSongDialog* dialog = UnlockSongDialog::create(song)) {
            dialog->setConfirmCallback([this](Ref* sender) { onSongUnlockCallback(sender); });
            addChild(dialog, kDialogZOrder);
        }
        return;
    }
    if (CAdsDelegate::getInstance()->isRewardedAdLoaded()) {
        if (VideoRewardDialog* dialog = VideoRewardDialog::create()) {
            dialog->setVideoRewardedCallback([this](Ref* sender) { onAdsRewardedCallback(sender); });
            addChild(dialog, kDialogZOrder);
        }
        return;
    }
    CPlatformDelegate::getInstance()->doAlert(getLocalString("no_enough_gold"));
}

// Payment, unlock and choice are done before the challenge is looked up, so an early return after
// them leaves the song bought and selected. With 250 gold, a song costing 200 leaves 50;
// showLockedSongFlow compared the two before opening the dialog.
void SongSelectScene::onSongUnlockCallback(Ref* dialog)
{
    auto* unlock = dynamic_cast<UnlockSongDialog*>(dialog);
    SongRecordModel* song = unlock != nullptr ? unlock->getRecord() : nullptr;
    if (song == nullptr || song->getUnlockType() != SONG_UNLOCK_GOLD)
        return;
    GameData* data = GameData::getInstance();
    data->setGoldNum(data->getGoldNum() - song->getUnlockVal());
    SongRecordManager::getInstance()->saveUnlock(song->getID(), true);
    SongManager* songs = SongManager::getInstance();
    songs->playEffect(kBonusSound);
    songs->setIsRandomChallengeSong(false);
    songs->setChallengeSong(song->getID());
    ChallengeModel* challenge = challengeToStart();
    if (challenge == nullptr) {
        log::warn("picker", "song %d bought, but there is no challenge to start; the picker stays", song->getID());
        return;
    }
    m_topLayer->updateView();
    m_tableView->refreshTable();
    // The song stays bought when its file cannot be read; only the run does not start.
    if (!canOpenSong(challenge, song->getID()))
        return;
    const int id = challenge->getID();
    SceneManager::getInstance()->popScene();
    ChallengesManager::getInstance()->startChallengeGame(id);
}

// The gold is booked at once, whatever is on screen. An active picker waits kVideoRewardDelay
// before the sound and the new total in the top bar; with the flag off just the sound is played,
// and nothing is scheduled on the scene.
void SongSelectScene::onAdsRewardedCallback(Ref* /*dialog*/)
{
    GameData* data = GameData::getInstance();
    data->addGoldNum(kVideoRewardGold);
    if (CAdsDelegate::getInstance()->getIsCurrentSceneActive())
        scheduleOnce(schedule_selector(SongSelectScene::afterVideoAdsViewed), kVideoRewardDelay);
    else
        SongManager::getInstance()->playEffect(kBonusSound);
}

void SongSelectScene::afterVideoAdsViewed(float /*dt*/)
{
    SongManager::getInstance()->playEffect(kBonusSound);
    m_topLayer->updateView();
}

void SongSelectScene::onBackCallback(Ref* /*sender*/)
{
    SceneManager::getInstance()->popScene();
}
