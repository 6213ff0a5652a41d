#include "menus/LanguageSetScene.h"

#include "app/GameConfig.h"
#include "common/BackButton.h"
#include "engine/actions/CallFunc.h"
#include "engine/nodes/ParticleSystemQuad.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/TableViewCell.h"
#include "gui/zemSprites.h"
#include "gui/zemUITableView.h"
#include "language/MultiLanguageManager.h"
#include "menus/LanguageListItem.h"
#include "screens/top/TopLayer.h"

using namespace engine;

namespace {
const Color3B kBackBarColor{115, 116, 207};
} // namespace

LanguageSetScene* LanguageSetScene::create()
{
    auto* scene = new LanguageSetScene();
    if (!scene->init()) {
        delete scene;
        return nullptr;
    }
    scene->autorelease();
    return scene;
}

void LanguageSetScene::onEnter()
{
    BaseScene::onEnter();
    initView();
}

void LanguageSetScene::initView()
{
    const Size win = SceneManager::getInstance()->getVisibleSize();
    const float W = win.width;
    const float H = win.height;

    Sprite* background = zem_CreateSprite("img/home_bg.jpg");
    background->setScale(GameConfig::getInstance()->getBgScale());
    background->setPosition(Vec2(W / 2, H / 2));
    addChild(background, -1);
    if (ParticleSystemQuad* stars = ParticleSystemQuad::create("particle/home_bg_1.plist")) {
        stars->setPosition(Vec2(W / 2, H / 2));
        addChild(stars, 0);
    }
    if (ParticleSystemQuad* hearts = ParticleSystemQuad::create("particle/heart.plist")) {
        hearts->setPosition(Vec2(W / 2, 0.1f * H));
        addChild(hearts, 1);
    }

    m_topLayer = TopLayer::create();
    m_topLayer->setAnchorPoint(Vec2(0.5f, 1.0f));
    m_topLayer->setPosition(Vec2(W / 2, H));
    addChild(m_topLayer, 1);

    const float T = H - m_topLayer->getContentSize().height - 5;
    m_tableView = zemUITableView::create(Size(0.925f * W, T), Size(0.925f * W, 0.0883f * H), true);
    m_tableView->setAnchorPoint(Vec2(0.5f, 1.0f));
    m_tableView->setPosition(Vec2(W / 2, T));
    zemUITableView* table = m_tableView;
    m_tableView->setCellProcessCallback(CallFunc::create([this, table]() { _cellProcess(table); }));
    addChild(m_tableView, 0);
    m_tableView->setNumberOfCells(static_cast<unsigned int>(MultiLanguageManager::getInstance()->getSupportLanguageCount()));
    m_tableView->reloadData();

    BackButton* back = BackButton::create([this](Ref* sender) { onBackCallback(sender); }, W, 0.13f * H, kBackBarColor);
    back->setAnchorPoint(Vec2(0.5f, 0.0f));
    back->setPosition(Vec2(W / 2, 0.0f));
    addChild(back, 1);
}

void LanguageSetScene::_cellProcess(zemUITableView* tableView)
{
    Node* cell = tableView->getCurrentCell();
    const int i = tableView->getCurrentIndex();
    MultiLanguageManager* languages = MultiLanguageManager::getInstance();
    // The table asks only for its cells, one per offered language; any other index has no row.
    if (i < 0 || i >= languages->getSupportLanguageCount())
        return;
    LanguageDisplayName entry = languages->getDisplayNameList()[i];
    if (cell == nullptr) {
        cell = tableView->addCell();
        if (LanguageListItem* row = LanguageListItem::create(entry.type, entry.name)) {
            row->setTag(0);
            row->setAnchorPoint(Vec2(0.5f, 0.0f));
            row->setPosition(Vec2(cell->getContentSize().width / 2, 0.0f));
            row->setName("content");
            cell->addChild(row);
        }
        return;
    }
    if (auto* row = cell->getChildByName<LanguageListItem*>("content"))
        row->updateView(entry.type, entry.name);
}

void LanguageSetScene::onBackCallback(Ref* /*sender*/)
{
    SceneManager::getInstance()->popScene();
}
