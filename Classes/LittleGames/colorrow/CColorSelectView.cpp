/*
 * Lets the player pick the block colour from two lists while a scrolling preview shows the result.
 * A touch writes the colour, the look and an id made of list tag and index to shared settings.
 * onList1CellTouchUpdate, run by a timer and directly after some touches, reads that id back to
 * set the marker and the random flag, saves both scroll offsets and reloads the lists. While the
 * random flag is on, each such run also shows a newly drawn colour in the preview.
 */
#include "LittleGames/colorrow/CColorSelectView.h"

#include "LittleGames/CGameBlockColorConfig.h"
#include "LittleGames/LittleGames_GameData.h"
#include "LittleGames/colorrow/CColorMoveView.h"
#include "LittleGames/colorrow/CGameDataMgr.h"
#include "engine/actions/CallFunc.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/Random.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/TableView.h"
#include "engine/ui/TableViewCell.h"
#include "gui/zemSprites.h"
#include "gui/zemUIButton.h"
#include "gui/zemUITableView.h"
#include "gui/zemUtils.h"

using namespace engine;

namespace {
const char* const kWhite = "whiteBlock.png";
const char* const kBlack = "main_black.png";
const char* const kPlainCell = "ys_pic_1.png";
const char* const kRandomCell = "ysn_pic_3.png";
const char* const kColourCell = "colorBlock.png";
const char* const kMarker = "ysn_pic_1.png";
const char* const kPanel = "ys_bg_1.png";
constexpr float kPanelY = 0.13f;
constexpr float kCellSize = 60.0f;
constexpr float kTopListY = 108.0f;
constexpr float kBottomListY = 40.0f;
constexpr float kBackdropScale = 4.5f;
constexpr int kPreviewZ = 20;
constexpr int kPanelZ = 22;
constexpr int kListZ = 30;
constexpr int kBackZ = 100;

LittleGames_GameData* settings()
{
    return LittleGames_GameData::getInstance();
}
} // namespace

CColorSelectView* CColorSelectView::create()
{
    auto* scene = new CColorSelectView();
    if (!scene->init()) {
        delete scene;
        return nullptr;
    }
    scene->autorelease();
    return scene;
}

void CColorSelectView::setLook(bool tinted)
{
    CGameDataMgr* skin = CGameDataMgr::getInstance();
    skin->setNormalBlockImage(kWhite);
    // With tint on, both images are the white one and only the colour tells the target apart; with
    // tint off, the black image does.
    skin->setTargetBlockImage(tinted ? kWhite : kBlack);
    skin->setIsChangeBlockColor(tinted);
}

const std::vector<Color3B>& CColorSelectView::paletteOf(const zemUITableView* list) const
{
    return list->getTag() == kTopTag ? m_topColors : m_bottomColors;
}

bool CColorSelectView::init()
{
    if (!Scene::init())
        return false;
    const Size win = SceneManager::getInstance()->getVisibleSize();
    addChild(LayerColor::create(Color4B(20, 20, 20, 255)));
    CGameBlockColorConfig* palettes = CSingleton<CGameBlockColorConfig>::getInstance();
    // The palettes must be filled before makeList, which takes its cell counts from them.
    m_topColors = palettes->getTopColors();
    m_bottomColors = palettes->getBottomColors();

    m_preview = CColorMoveView::create(static_cast<int>(win.width), static_cast<int>(win.height), 4, 4);
    m_preview->setSpeed(kPreviewSpeed);
    m_preview->setPositionY(0);
    m_preview->starGame();
    Sprite* backdrop = zem_CreateSprite(kWhite);
    backdrop->setScale(kBackdropScale);
    zem_ToNodeCenter(backdrop, m_preview);
    m_preview->addChild(backdrop, -1);
    addChild(m_preview, kPreviewZ);

    Sprite* panel = zem_CreateSprite(kPanel);
    panel->setAnchorPoint(Vec2(0.5f, 0.0f));
    panel->setPosition(0.5f * win.width, kPanelY * win.height);
    addChild(panel, kPanelZ);
    m_topList = makeList(panel, kTopTag, kTopListY);
    m_bottomList = makeList(panel, kBottomTag, kBottomListY);

    const Vec2 topOffset(settings()->getSelColorM_colorList1x(), settings()->getSelColorM_colorList1y());
    const Vec2 bottomOffset(settings()->getSelColorM_colorList2x(), settings()->getSelColorM_colorList2y());
    // An offset of (0, 0) counts as nothing saved. Restoring has to come before the first
    // onList1CellTouchUpdate, which writes the current offsets over the saved ones.
    if (topOffset.x != 0 || topOffset.y != 0)
        m_topList->getTableView()->setContentOffset(topOffset, false);
    if (bottomOffset.x != 0 || bottomOffset.y != 0)
        m_bottomList->getTableView()->setContentOffset(bottomOffset, false);

    zemUIButton* back = zemUIButton::create("oto_back_pressed.png", "oto_back_normal.png");
    if (back != nullptr) {
        back->setName("backBtn");
        back->setPosition(50, win.height - 50);
        back->setTouchEndCallback(CallFunc::create([this] { _onReturnBtn(); }));
        addChild(back, kBackZ);
    }

    settings()->setColorSuiji(true);
    // Called directly so that marker and preview match the saved choice before the first tick.
    onList1CellTouchUpdate(0);
    schedule(schedule_selector(CColorSelectView::onList1CellTouchUpdate), kTick);
    return true;
}

zemUITableView* CColorSelectView::makeList(Node* panel, int tag, float y)
{
    const float width = panel->getContentSize().width;
    zemUITableView* list = zemUITableView::create(Size(width - 20, kCellSize), Size(kCellSize, kCellSize), true);
    list->setDirection(true);
    // paletteOf goes by the tag, so it has to be set before the count is taken and before
    // reloadData asks for cells.
    list->setTag(tag);
    list->setPosition(width / 2, y);
    panel->addChild(list, kListZ);
    list->setCellProcessCallback(CallFunc::create([this, list] { onList1Process(list); }));
    list->setCellTouchCallback(CallFunc::create([this, list] { onList1CellTouch(list); }));
    list->setNumberOfCells(static_cast<unsigned>(paletteOf(list).size()));
    list->reloadData();
    return list;
}

void CColorSelectView::onList1Process(zemUITableView* list)
{
    const int i = list->getCurrentIndex();
    const std::vector<Color3B>& palette = paletteOf(list);
    if (i < 0 || static_cast<size_t>(i) >= palette.size())
        return;
    // The first cell of each list is special: plain look in the top one, random colour in the
    // bottom one.
    const char* image = i != 0 ? kColourCell : list->getTag() == kTopTag ? kPlainCell : kRandomCell;
    Node* cell = list->getCurrentCell();
    if (cell == nullptr) {
        cell = list->addCell();
        Sprite* picture = zem_CreateSprite(image);
        picture->setTag(kImageTag);
        picture->setPosition(kCellSize / 2, kCellSize / 2);
        cell->addChild(picture);
        Sprite* marker = Sprite::create(kMarker);
        if (marker != nullptr) {
            marker->setPosition(kCellSize / 2, kCellSize / 2);
            marker->setName(kMarkerName);
            marker->setVisible(false);
            cell->addChild(marker);
        }
        cell->setTag(i);
    }
    // A reused cell may have shown another index, so image, colour and marker are set on every
    // pass, not just on creation.
    if (auto* picture = dynamic_cast<Sprite*>(cell->getChildByTag(kImageTag))) {
        picture->setSpriteFrame(zem_GetSpriteFrame(image));
        picture->setColor(palette[static_cast<size_t>(i)]);
    }
    // The id must match the one stored by onList1CellTouch. Ids of the two lists stay distinct
    // only while neither holds more than kIdPerList entries.
    if (Node* marker = cell->getChildByName(kMarkerName))
        marker->setVisible(list->getTag() * kIdPerList + i == m_selectedId);
    // onList1CellTouch reads this colour back as the player's choice.
    cell->setColor(palette[static_cast<size_t>(i)]);
}

void CColorSelectView::onList1CellTouch(zemUITableView* list)
{
    TableViewCell* cell = list->getLastTouchCell();
    if (cell == nullptr)
        return;
    const Color3B colour = cell->getColor();
    const int i = static_cast<int>(cell->getIdx());
    const bool top = list->getTag() == kTopTag;
    setConfigColor(colour);
    // The first top cell gives the untinted look, the first bottom cell turns random colours on,
    // and every other cell gives the tinted look with random off.
    if (top && i == 0) {
        setLook(false);
        settings()->setColorSuiji(false);
    } else if (!top && i == 0) {
        if (!settings()->getColorSuiji()) {
            settings()->setColorSuiji(true);
            onList1CellTouchUpdate(0);
        }
    } else {
        setLook(true);
        settings()->setColorSuiji(false);
    }
    settings()->setSelColorIndex(list->getTag() * kIdPerList + i);
    // The look and the id are set before this point because setCurrentColor reads the skin and the
    // update takes marker and random flag from the id. The first bottom cell is left out, as
    // random colours come from the update itself.
    if (top || i != 0) {
        m_preview->setCurrentColor(colour);
        onList1CellTouchUpdate(0);
    }
}

void CColorSelectView::onList1CellTouchUpdate(float)
{
    const bool fromTop = Random::randomInt(0, 1) == 0;
    const std::vector<Color3B>& palette = fromTop ? m_topColors : m_bottomColors;
    const int last = static_cast<int>(palette.size()) - 1;
    // Index 0 of the bottom list is the random cell and no colour to draw. With 10 entries in each
    // list, the top gives 0 to 9 and the bottom 1 to 9. A list of one entry gives 0, and an empty
    // one gives white.
    const int index = last < 1 ? 0 : Random::randomInt(fromTop ? 0 : 1, last);
    const Color3B drawn = palette.empty() ? Color3B::WHITE : palette[static_cast<size_t>(index)];

    // An id of -1 means no choice yet. The first top colour is then applied on every run, since
    // the id stays -1 until a cell is touched.
    if (settings()->getSelColorIndex() == -1) {
        m_selectedId = kTopTag * kIdPerList;
        settings()->setColorSuiji(false);
        if (!m_topColors.empty()) {
            setConfigColor(m_topColors[0]);
            setLook(false);
            m_preview->setCurrentColor(m_topColors[0]);
        }
    } else {
        m_selectedId = settings()->getSelColorIndex();
        settings()->setColorSuiji(false);
        if (m_selectedId == kRandomId)
            settings()->setColorSuiji(true);
    }

    for (zemUITableView* list : {m_topList, m_bottomList}) {
        // The offset is saved for the next visit and set again after the reload, so that the
        // refresh does not move a list the player has scrolled. The reload redraws the markers, so
        // m_selectedId has to be current by now.
        const Vec2 offset = list->getTableView()->getContentOffset();
        if (list == m_topList) {
            settings()->setSelColorM_colorList1x(offset.x);
            settings()->setSelColorM_colorList1y(offset.y);
        } else {
            settings()->setSelColorM_colorList2x(offset.x);
            settings()->setSelColorM_colorList2y(offset.y);
        }
        list->reloadData();
        list->getTableView()->setContentOffset(offset, false);
    }

    if (settings()->getColorSuiji()) {
        // Only the first top colour uses the untinted look, as when it is touched. The draw
        // reaches the skin and the preview, while the stored colour and id stay as they are.
        setLook(!(fromTop && index == 0));
        m_preview->setCurrentColor(drawn);
    }
}

void CColorSelectView::_onReturnBtn()
{
    // Nothing is saved here: a touch stores the choice at once, and the offsets are those of the
    // last update.
    SceneManager::getInstance()->popScene();
}
