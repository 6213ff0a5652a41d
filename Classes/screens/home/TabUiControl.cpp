#include "screens/home/TabUiControl.h"

#include "data/SongManager.h"
#include "engine/base/Log.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"

using namespace engine;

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
    delete[] m_tabData;
}

bool TabUiControl::init()
{
    return Node::init() && initView();
}

bool TabUiControl::initView()
{
    const Size size = getContentSize();
    if (m_tabBg == nullptr || m_tabBg->getContentSize().width <= 0 || m_tabCount <= 0 || m_tabData == nullptr) {
        log::error("tabs", "a tab bar needs a background image with a width and at least one tab");
        return false;
    }
    const float scale = size.width / m_tabBg->getContentSize().width;
    m_tabWidth = size.width / m_tabCount;

    m_tabBg->setAnchorPoint(Vec2(0.5f, 0.0f));
    m_tabBg->setScaleX(scale);
    m_tabBg->setPosition(Vec2(size.width / 2, 0));
    addChild(m_tabBg, -2);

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
        button->setPosition(Vec2(m_tabWidth * (i + 0.5f), size.height / 2));
        button->addClickEventListener([this](Ref* sender) { onTabClickCallback(sender); });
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
    if (m_activeCallback)
        m_activeCallback(index);
    if (m_highlight != nullptr && m_tabData[index].button != nullptr)
        m_highlight->setPosition(Vec2(m_tabData[index].button->getPositionX(), 0));
}
