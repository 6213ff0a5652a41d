#include "menus/InstrumentSetScene.h"

#include "app/GameConfig.h"
#include "common/BackButton.h"
#include "data/GameData.h"
#include "data/SongManager.h"
#include "engine/actions/CallFunc.h"
#include "engine/base/Log.h"
#include "engine/events/NotificationCenter.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/Random.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/TableViewCell.h"
#include "gui/zemSprites.h"
#include "gui/zemUITableView.h"
#include "menus/InstrumentListItem.h"
#include "screens/top/TopLayer.h"

using namespace engine;

namespace {
const Color3B kBackBarColor{115, 116, 207};
} // namespace

InstrumentSetScene* InstrumentSetScene::create()
{
    auto* scene = new InstrumentSetScene();
    if (!scene->init()) {
        delete scene;
        return nullptr;
    }
    scene->autorelease();
    return scene;
}

InstrumentSetScene::InstrumentSetScene()
{
    NotificationCenter::getInstance()->addObserver(this, callfuncO_selector(InstrumentSetScene::onInstrumentNotified),
                                                   NOTIFY_INSTRUMENT);
}

InstrumentSetScene::~InstrumentSetScene()
{
    NotificationCenter::getInstance()->removeObserver(this, NOTIFY_INSTRUMENT);
}

void InstrumentSetScene::startPreview()
{
    SongManager* songs = SongManager::getInstance();
    songs->stopPlaySong();
    // An empty catalogue would divide by zero; there is nothing to preview then.
    if (songs->getSongCount() <= 0) {
        log::warn("menus", "no song to preview: the song catalogue is empty");
        return;
    }
    const int r = static_cast<int>(static_cast<unsigned>(Random::randomInt()) % unsigned(songs->getSongCount())) + 1;
    songs->loadSong(r);
    songs->playSong(r);
}

void InstrumentSetScene::onEnter()
{
    BaseScene::onEnter();
    startPreview();
    initView();
    GameData::getInstance()->setBannterAdsVisible(false);
}

void InstrumentSetScene::onExit()
{
    BaseScene::onExit();
    SongManager::getInstance()->stopPlaySong();
}

void InstrumentSetScene::initView()
{
    const Size win = SceneManager::getInstance()->getVisibleSize();
    const float W = win.width;
    const float H = win.height;

    Sprite* background = zem_CreateSprite("img/home_bg.jpg");
    background->setScale(GameConfig::getInstance()->getBgScale());
    background->setPosition(Vec2(W / 2, H / 2));
    addChild(background, -1);

    m_topLayer = TopLayer::create();
    m_topLayer->setAnchorPoint(Vec2(0.5f, 1.0f));
    m_topLayer->setPosition(Vec2(W / 2, H));
    addChild(m_topLayer, 1);

    const float T = H - m_topLayer->getContentSize().height;
    m_tableView = zemUITableView::create(Size(W, T), Size(W, H * 0.139f), true);
    m_tableView->setAnchorPoint(Vec2(0.5f, 1.0f));
    m_tableView->setPosition(Vec2(W / 2, T));
    zemUITableView* table = m_tableView;
    m_tableView->setCellProcessCallback(CallFunc::create([this, table]() { _cellProcess(table); }));
    addChild(m_tableView, 0);
    m_tableView->setNumberOfCells(static_cast<unsigned int>(SongManager::getInstance()->getSupportInstruments().size()));
    m_tableView->reloadData();

    BackButton* back = BackButton::create([this](Ref* sender) { onBackCallback(sender); }, W, H * 0.13f, kBackBarColor);
    back->setAnchorPoint(Vec2(0.5f, 0.0f));
    back->setPosition(Vec2(W / 2, 0.0f));
    addChild(back, 1);
}

void InstrumentSetScene::_cellProcess(zemUITableView* tableView)
{
    const Size win = SceneManager::getInstance()->getVisibleSize();
    Node* cell = tableView->getCurrentCell();
    const std::vector<MusicInstrumentModel*> instruments = SongManager::getInstance()->getSupportInstruments();
    const int index = tableView->getCurrentIndex();
    if (index < 0 || size_t(index) >= instruments.size())
        return;
    MusicInstrumentModel* instrument = instruments[size_t(index)];
    if (cell == nullptr) {
        cell = tableView->addCell();
        if (InstrumentListItem* row = InstrumentListItem::create(instrument, win.width * 0.925f, win.height * 0.126f)) {
            row->setTag(0);
            row->setAnchorPoint(Vec2(0.5f, 0.0f));
            row->setPosition(Vec2(cell->getContentSize().width / 2, 0.0f));
            row->setName("content");
            cell->addChild(row);
        }
        return;
    }
    if (auto* row = cell->getChildByName<InstrumentListItem*>("content"))
        row->updateView(instrument);
}

void InstrumentSetScene::onBackCallback(Ref* /*sender*/)
{
    SceneManager::getInstance()->popScene();
}

void InstrumentSetScene::onInstrumentNotified(Ref* /*object*/) {}
