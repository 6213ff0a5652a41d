/*
 * Lays out equally wide tab buttons and switches between pages that it positions but does not add
 * to itself. The tab array links the parts: a button's tag is its index there, so a click leads
 * through onTabClickCallback() to ActiveTab(), which moves the pages, tells the owner and shifts
 * the highlight. A tab may lack a button or a page; the loops skip what is null.
 */
#include "screens/home/TabUiControl.h"

#include "data/SongManager.h"
#include "engine/base/Log.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"

using namespace engine;

namespace {
// The colour of the background picture, behind the buttons when it did not load.
const Color4B kPlainBackground(34, 28, 71, 255);
} // namespace

// Size and sprites have to be set before init(), which lays the bar out from them. If that fails,
// deleting the bar also frees the data array, so the caller must not free it in either case.
TabUiControl* TabUiControl::create(STabBtnData* data, int count, float width, float height, Sprite* tabBg,
                                   Sprite* highlight)
{
    auto* bar = new TabUiControl(data, count);
    bar->setContentSize(Size(width, height));
    bar->setTabBg(tabBg);
    bar->setTabHighlight(highlight);
    if (!bar->init()) {
        delete bar;
        return nullptr;
    }
    bar->autorelease();
    return bar;
}

TabUiControl::TabUiControl(STabBtnData* data, int count) : m_tabCount(count), m_tabData(data) {}

TabUiControl::~TabUiControl()
{
    // Frees the array alone; the buttons are children of the bar, and the pages belong to the node
    // they were added to.
    delete[] m_tabData;
}

bool TabUiControl::init()
{
    return Node::init() && initView();
}

bool TabUiControl::initView()
{
    const Size size = getContentSize();
    if (m_tabCount <= 0 || m_tabData == nullptr) {
        log::error("tabs", "a tab bar needs at least one tab");
        return false;
    }
    // The count was checked above, so this cannot divide by zero; a bar 600 wide with three tabs
    // gives 200 each.
    m_tabWidth = size.width / m_tabCount;

    // The background's width sets the bar's scale. A background whose picture did not load is
    // left out for a plain fill, and the highlight then spans one tab: the buttons and the
    // pages they switch never depend on a picture.
    float scale = 1.0f;
    if (m_tabBg != nullptr && m_tabBg->getContentSize().width > 0) {
        // Only the width is stretched: a picture 800 wide in a bar of 640 gives 0.8. The highlight
        // takes the same factor, which keeps the two pictures in proportion.
        scale = size.width / m_tabBg->getContentSize().width;
        m_tabBg->setAnchorPoint(Vec2(0.5f, 0.0f));
        m_tabBg->setScaleX(scale);
        m_tabBg->setPosition(Vec2(size.width / 2, 0));
        addChild(m_tabBg, -2);
    } else {
        log::error("tabs", "the tab bar's background has no picture; the bar is drawn without it");
        // Not owned, and not kept by the bar either.
        m_tabBg = nullptr;
        if (LayerColor* fill = LayerColor::create(kPlainBackground, size.width, size.height))
            addChild(fill, -2);
        // With four tabs in a bar of 640, each is 160 wide, and a highlight of 200 gets 0.8.
        if (m_highlight != nullptr && m_highlight->getContentSize().width > 0)
            scale = m_tabWidth / m_highlight->getContentSize().width;
    }

    if (m_highlight != nullptr) {
        m_highlight->setAnchorPoint(Vec2(0.5f, 0.0f));
        m_highlight->setScaleX(scale);
        addChild(m_highlight, -1);
    }

    for (int i = 0; i < m_tabCount; ++i) {
        Button* button = m_tabData[i].button;
        if (button == nullptr)
            continue;
        button->setAnchorPoint(Vec2(0.5f, 0.5f));
        // The half places the button in the middle of its tab: with tabs 200 wide, index 1 lands
        // at 300.
        button->setPosition(Vec2(m_tabWidth * (i + 0.5f), size.height / 2));
        button->addClickEventListener([this](Ref* sender) { onTabClickCallback(sender); });
        // The click handler reads the tab index back from this tag, so it must stay equal to the
        // array index.
        button->setTag(i);
        addChild(button, 0);
    }
    return true;
}

void TabUiControl::onTabClickCallback(Ref* sender)
{
    auto* button = dynamic_cast<Node*>(sender);
    if (button == nullptr)
        return;
    SongManager::getInstance()->playClickEffect();
    ActiveTab(button->getTag(), false);
}

void TabUiControl::ActiveTab(int index, bool /*animated*/)
{
    m_activeIndex = index;
    if (index < 0 || index >= m_tabCount)
        return;
    // Inactive pages are hidden and also parked three window widths to the right, at 1920 for a
    // window of 640.
    const float offscreen = 3 * SceneManager::getInstance()->getVisibleSize().width;
    for (int i = 0; i < m_tabCount; ++i) {
        Node* page = m_tabData[i].page;
        if (page == nullptr)
            continue;
        const bool active = i == index;
        page->setVisible(active);
        page->setLocalZOrder(active ? 1 : 0);
        page->setPosition(Vec2(active ? 0.0f : offscreen, 0.0f));
    }
    // Called once the new page is visible and in place, but before the highlight moves.
    if (m_activeCallback)
        m_activeCallback(index);
    // Both are anchored at their horizontal centre, so sharing x centres the highlight under the
    // button. A tab without a button leaves the highlight where it was.
    if (m_highlight != nullptr && m_tabData[index].button != nullptr)
        m_highlight->setPosition(Vec2(m_tabData[index].button->getPositionX(), 0));
}
