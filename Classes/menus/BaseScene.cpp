/*
 * Assembles the common parts of a list screen as child nodes and routes the table's cell requests.
 * The table gets one cell more than there are rows; its requests go to processCell, which passes
 * real rows to the derived screen's _cellProcess and deals with the trailing spacer itself. A
 * cell's row is recognised by the child name "content", which addRow sets and processCell and
 * cellForNewRow look up. The height returned by addTopLayer can serve as the top edge for
 * addTable.
 */
#include "menus/BaseScene.h"

#include "app/GameConfig.h"
#include "common/BackButton.h"
#include "engine/actions/CallFunc.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/TableView.h"
#include "engine/ui/TableViewCell.h"
#include "gui/zemSprites.h"
#include "gui/zemUITableView.h"
#include "screens/top/TopLayer.h"

using namespace engine;

namespace {
const Color3B kBackBarColor{115, 116, 207};
} // namespace

BaseScene::BaseScene() = default;

void BaseScene::addBackground()
{
    const Size win = SceneManager::getInstance()->getVisibleSize();
    Sprite* background = zem_CreateSprite("img/home_bg.jpg");
    background->setScale(GameConfig::getInstance()->getBgScale());
    background->setPosition(Vec2(win.width / 2, win.height / 2));
    addChild(background, -1);
}

float BaseScene::addTopLayer()
{
    const Size win = SceneManager::getInstance()->getVisibleSize();
    m_topLayer = TopLayer::create();
    m_topLayer->setAnchorPoint(Vec2(0.5f, 1.0f));
    m_topLayer->setPosition(Vec2(win.width / 2, win.height));
    addChild(m_topLayer, 1);
    return win.height - m_topLayer->getContentSize().height;
}

void BaseScene::addTable(const Size& view, const Size& cell, float top, unsigned int cells)
{
    const Size win = SceneManager::getInstance()->getVisibleSize();
    m_tableView = zemUITableView::create(view, cell, true);
    m_tableView->setAnchorPoint(Vec2(0.5f, 1.0f));
    m_tableView->setPosition(Vec2(win.width / 2, top));
    zemUITableView* table = m_tableView;
    m_tableView->setCellProcessCallback(CallFunc::create([this, table, cells]() { processCell(table, cells); }));
    // The back bar takes its height from the same share, so the two stay equal; a window 1000
    // points high gives a spacer of 130.
    const Size spacer(cell.width, win.height * kBackBarShare);
    m_tableView->setTabelViewNonFixCellSizeCallback(
        [cell, spacer, cells](TableView*, int index) { return index < int(cells) ? cell : spacer; });
    addChild(m_tableView, 0);
    // The extra cell is the spacer: with 11 rows the table has 12 cells, and index 11 is the
    // spacer. Both callbacks are set before the reload, which needs them to measure and fill the
    // cells.
    m_tableView->setNumberOfCells(cells + 1);
    m_tableView->reloadData();
}

void BaseScene::processCell(zemUITableView* tableView, unsigned int rows)
{
    if (tableView->getCurrentIndex() < int(rows)) {
        _cellProcess(tableView);
        return;
    }
    // The spacer: a reused cell is emptied of the row it showed.
    if (Node* cell = tableView->getCurrentCell())
        cell->removeChildByName("content");
    else
        tableView->addCell();
}

Node* BaseScene::cellForNewRow(zemUITableView* tableView)
{
    Node* cell = tableView->getCurrentCell();
    if (cell == nullptr)
        return tableView->addCell();
    // The test goes by name alone, so a row added without addRow would pass for an empty cell and
    // get a second row over it.
    return cell->getChildByName("content") == nullptr ? cell : nullptr;
}

void BaseScene::addBackButton()
{
    const Size win = SceneManager::getInstance()->getVisibleSize();
    BackButton* back = BackButton::create([this](Ref* sender) { onBackCallback(sender); }, win.width,
                                          win.height * kBackBarShare, kBackBarColor);
    back->setAnchorPoint(Vec2(0.5f, 0.0f));
    back->setPosition(Vec2(win.width / 2, 0.0f));
    addChild(back, 1);
}

void BaseScene::addRow(Node* cell, Node* row)
{
    row->setTag(0);
    row->setAnchorPoint(Vec2(0.5f, 0.0f));
    row->setPosition(Vec2(cell->getContentSize().width / 2, 0.0f));
    row->setName("content");
    cell->addChild(row);
}

void BaseScene::onBackCallback(Ref* /*sender*/)
{
    SceneManager::getInstance()->popScene();
}
