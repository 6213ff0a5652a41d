/*
 * Lays out the language screen on entry: background, two particle effects, top layer, language
 * table and back button, in that order. The table then asks _cellProcess to fill each cell from
 * the manager's list of display names. A row handles its own taps, so the scene takes no part in
 * changing the language.
 */
#include "menus/LanguageSetScene.h"

#include "engine/nodes/ParticleSystemQuad.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/TableViewCell.h"
#include "gui/zemSprites.h"
#include "gui/zemUITableView.h"
#include "language/MultiLanguageManager.h"
#include "menus/LanguageListItem.h"

using namespace engine;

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

    addBackground();
    // Both effects are optional: if a particle file fails to load, the screen is built without it.
    if (ParticleSystemQuad* stars = ParticleSystemQuad::create("particle/home_bg_1.plist")) {
        stars->setPosition(Vec2(W / 2, H / 2));
        addChild(stars, 0);
    }
    if (ParticleSystemQuad* hearts = ParticleSystemQuad::create("particle/heart.plist")) {
        hearts->setPosition(Vec2(W / 2, 0.1f * H));
        // Under the table, which comes later at the same z-order, so that the rising hearts never
        // cover a language's name.
        addChild(hearts, 0);
    }

    // The top layer's return value, less 5 points, serves as both the table's height and its top,
    // so the top layer has to be added before the table.
    const float T = addTopLayer() - 5;
    addTable(Size(0.925f * W, T), Size(0.925f * W, 0.0883f * H), T,
             static_cast<unsigned int>(MultiLanguageManager::getInstance()->getSupportLanguageCount()));
    addBackButton();
}

void LanguageSetScene::_cellProcess(zemUITableView* tableView)
{
    Node* cell = tableView->getCurrentCell();
    const int i = tableView->getCurrentIndex();
    MultiLanguageManager* languages = MultiLanguageManager::getInstance();
    // The table asks only for its cells, one per offered language; any other index has no row.
    if (i < 0 || i >= languages->getSupportLanguageCount())
        return;
    // A local copy, taken only after the range check above. The row's create() and updateView()
    // want a modifiable string reference, and the row stores its own copy of the name.
    LanguageDisplayName entry = languages->getDisplayNameList()[i];
    if (Node* empty = cellForNewRow(tableView)) {
        if (LanguageListItem* row = LanguageListItem::create(entry.type, entry.name))
            addRow(empty, row);
        return;
    }
    if (auto* row = cell->getChildByName<LanguageListItem*>("content"))
        row->updateView(entry.type, entry.name);
}
