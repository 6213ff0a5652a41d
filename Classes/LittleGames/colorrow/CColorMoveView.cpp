/*
 * Scrolls a looping stack of colour rows and reports through two calls when a row leaves at the
 * bottom. After starGame, update moves the rows down each frame, picks at most one that has left,
 * runs the first call, recycles the row to the top and runs the second call. m_cycleRow is set
 * only around those calls, so getCycleTarget has to be asked from inside them. m_rows stays sorted
 * from the bottom up because a recycled row goes to its end.
 */
#include "LittleGames/colorrow/CColorMoveView.h"

#include "LittleGames/colorrow/CColorRow.h"
#include "LittleGames/colorrow/CGameDataMgr.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/MoveBy.h"
#include "engine/ui/ScrollView.h"
#include "gui/zemUISpriteEx.h"

using namespace engine;

CColorMoveView* CColorMoveView::create(int width, int height, int columns, int rows)
{
    auto* view = new CColorMoveView(static_cast<float>(width), static_cast<float>(height), columns, rows);
    if (!view->init()) {
        delete view;
        return nullptr;
    }
    view->autorelease();
    return view;
}

// A row count below 1 becomes 1, since getRowHeight divides by it.
CColorMoveView::CColorMoveView(float width, float height, int columns, int rows)
    : m_width(width), m_height(height), m_columns(columns), m_rowsShown(rows > 0 ? rows : 1)
{
    setContentSize(Size(width, height));
}

CColorMoveView::~CColorMoveView() = default;

bool CColorMoveView::init()
{
    if (!Node::init())
        return false;
    m_container = Node::create();
    m_container->setContentSize(Size(m_width, m_height));
    m_scrollView = ScrollView::create(Size(m_width, m_height), m_container);
    m_scrollView->setTouchEnabled(false);
    addChild(m_scrollView);

    const float rowHeight = getRowHeight();
    // With height 400 and 4 rows shown, six rows of 100 reach from -200 to 400 while the view
    // spans -200 to 200, so a recycled row, put back near 300, lands out of sight.
    for (int i = 0; i < m_rowsShown + 2; ++i) {
        CColorRow* row = CColorRow::create(m_width, rowHeight, m_columns, ColorDirection_Horizontal);
        row->setPosition(-m_width / 2, static_cast<float>(i) * rowHeight - m_height / 2);
        // The counter starts at -1, so the start row gets -1 and the playable rows count up from
        // 0.
        row->setRowIndex(m_rowCounter++);
        row->setUserDataInt(static_cast<unsigned>(i));
        if (i == 0) {
            // The start row, yellow, which is not played.
            for (int c = 0; c < row->getBlockCount(); ++c) {
                zemUISpriteEx* block = row->getItemAtPos(static_cast<unsigned>(c));
                row->showImage(block, kStartRowImage);
                block->setColor(Color3B::WHITE);
            }
            row->setTouchEnable(false);
        } else {
            row->randTarget(false);
        }
        m_container->addChild(row);
        m_rows.pushBack(row);
    }
    m_scrollView->setContentOffset(Vec2(m_width / 2, m_height / 2));
    return true;
}

void CColorMoveView::setOnCycleCall(CallFunc* call) { m_onCycleCall = call; }

void CColorMoveView::setOnCycleFinishedCall(CallFunc* call) { m_onCycleFinishedCall = call; }

void CColorMoveView::starGame()
{
    if (m_isStarted)
        return;
    m_isStarted = true;
    scheduleUpdate();
}

void CColorMoveView::stopGame()
{
    unscheduleUpdate();
    m_isStarted = false;
}

void CColorMoveView::runCall(engine::RefPtr<CallFunc> call)
{
    if (call)
        call->execute();
}

void CColorMoveView::update(float dt)
{
    const float rowHeight = getRowHeight();
    for (size_t i = 0; i < m_rows.size(); ++i) {
        CColorRow* row = m_rows.at(i);
        row->setPositionY(row->getPositionY() - dt * m_speed);
        if (m_cycleRow == nullptr && row->getPositionY() < -(rowHeight + m_height / 2)) {
            m_cycleRow = row;
            // The start row becomes an ordinary row here. With tint on, randTarget changes only
            // colours, so the yellow frames must be replaced first.
            if (row->getRowIndex() == -1)
                for (int c = 0; c < row->getBlockCount(); ++c) {
                    zemUISpriteEx* block = row->getItemAtPos(static_cast<unsigned>(c));
                    row->showImage(block, kWhiteImage);
                    block->setColor(Color3B::WHITE);
                }
        }
    }
    if (m_cycleRow == nullptr)
        return;
    runCall(m_onCycleCall);
    // The flag is read after the first call, so that call can still stop the recycling. While it
    // is set, the row stays below and both calls run again each frame until stopGame.
    if (!m_isStopMove && m_cycleRow != nullptr) {
        CColorRow* row = m_cycleRow;
        row->retain();
        row->setRowIndex(m_rowCounter++);
        row->randTarget(false);
        // Moving by the whole stack keeps the overshoot and so the spacing: of six rows 100 high,
        // one at -305 goes to 295, just above the top row at 195.
        row->setPositionY(row->getPositionY() + static_cast<float>(m_rows.size()) * rowHeight);
        m_rows.eraseObject(row);
        m_rows.pushBack(row);
        row->release();
    }
    runCall(m_onCycleFinishedCall);
    m_cycleRow = nullptr;
}

void CColorMoveView::setCurrentColor(const Color3B& color)
{
    m_currentColor = color;
    const std::string target = CGameDataMgr::getInstance()->getTargetBlockImage();
    for (size_t i = 0; i < m_rows.size(); ++i) {
        CColorRow* row = m_rows.at(i);
        if (zemUISpriteEx* block = row->getTargetNode()) {
            // White goes on first, because with tint off setTargetColor changes only the image and
            // an earlier colour would remain.
            block->setColor(Color3B::WHITE);
            row->showImage(block, target);
        }
        row->setTargetColor(color);
    }
}

void CColorMoveView::doBack()
{
    if (m_rows.empty())
        return;
    const float y = m_rows.at(0)->getPositionY();
    const Vec2 up(0, y + 2 * getRowHeight() + m_height / 2);
    for (size_t i = 0; i < m_rows.size(); ++i)
        m_rows.at(i)->runAction(MoveBy::create(kBackDuration, up));
}

void CColorMoveView::doRandTarget(int i)
{
    if (CColorRow* row = getTargetAtIndex(i))
        row->randTarget(true);
}

CColorRow* CColorMoveView::getTargetAtIndex(int i) const
{
    // The index is a place in the stack counted from the bottom, not a row index.
    return i >= 0 && static_cast<size_t>(i) < m_rows.size() ? m_rows.at(static_cast<size_t>(i)) : nullptr;
}
