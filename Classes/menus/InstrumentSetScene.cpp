/*
 * Shows the supported instruments in a table and keeps a randomly picked song playing while the
 * screen is up. Entering the scene starts the song and then builds the background, top layer,
 * table and back button; leaving it stops the song. The table calls back into _cellProcess one
 * cell at a time, which either puts a new row into an empty cell or points the existing row at
 * another instrument.
 */
#include "menus/InstrumentSetScene.h"

#include "data/GameData.h"
#include "data/SongManager.h"
#include "engine/base/Log.h"
#include "engine/events/NotificationCenter.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/Random.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/TableViewCell.h"
#include "gui/zemSprites.h"
#include "gui/zemUITableView.h"
#include "menus/InstrumentListItem.h"

using namespace engine;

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
    // Paired with the removal in the destructor, which also runs when create() deletes a scene
    // whose init failed, so no registration outlives the scene.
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
    // The cast to unsigned keeps the remainder between 0 and count - 1 even for a negative random
    // number. With 50 songs, -1 becomes 4294967295, the remainder is 45 and song 46 is played.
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
    addBackground();
    const float T = addTopLayer();
    // A cell is taller than the row made in _cellProcess, which leaves the gap between rows: at a
    // height of 1000, 139 against 126.
    addTable(Size(win.width, T), Size(win.width, win.height * 0.139f), T,
             static_cast<unsigned int>(SongManager::getInstance()->getSupportInstruments().size()));
    addBackButton();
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
    if (Node* empty = cellForNewRow(tableView)) {
        if (InstrumentListItem* row = InstrumentListItem::create(instrument, win.width * 0.925f, win.height * 0.126f))
            addRow(empty, row);
        return;
    }
    if (auto* row = cell->getChildByName<InstrumentListItem*>("content"))
        row->updateView(instrument);
}

void InstrumentSetScene::onInstrumentNotified(Ref* /*object*/) {}
