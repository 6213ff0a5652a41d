/*
 * Builds a row of dot sprites and swaps the pictures of two of them when the page changes. create
 * stores the settings and then calls init, which clears the dot table and makes one child sprite
 * per dot from those settings. setCurrentIndex changes only the frames of the old and the new dot,
 * while updateTotalCount throws the whole row away and builds it again.
 */
#include "common/PageIndicator.h"

#include "engine/base/Log.h"
#include "engine/nodes/Sprite.h"
#include "gui/zemSprites.h"

using namespace engine;

PageIndicator* PageIndicator::create(int count, const std::string& selectFile, const std::string& unselectFile,
                                     float distance)
{
    PageIndicator* indicator = new PageIndicator();
    // The settings come before init, because initView builds the dots from them.
    indicator->setTotalCount(count);
    indicator->setSelectDotFile(selectFile);
    indicator->setUnselectDotFile(unselectFile);
    indicator->setDotDistance(distance);
    if (!indicator->init()) {
        delete indicator;
        return nullptr;
    }
    indicator->autorelease();
    return indicator;
}

bool PageIndicator::init()
{
    if (!Node::init())
        return false;
    initData();
    initView();
    return true;
}

void PageIndicator::setTotalCount(int count)
{
    if (count > kMaxDots) {
        log::warn("PageIndicator", "%d pages asked for; showing the first %d", count, kMaxDots);
        count = kMaxDots;
    }
    m_totalCount = count < 0 ? 0 : count;
}

void PageIndicator::initData()
{
    for (int i = 0; i < m_totalCount; ++i)
        m_dots[i] = nullptr;
}

void PageIndicator::initView()
{
    for (int i = 0; i < m_totalCount; ++i) {
        Sprite* dot = zem_CreateSprite(i == m_currentIndex ? m_selectDotFile : m_unselectDotFile);
        m_dots[i] = dot;
        dot->setPosition(i * m_dotDistance, 0);
        dot->setName("dot");
        addChild(dot);
    }
    // The width runs between the centres of the first and last dot: 5 dots at distance 20 give 80.
    // With no dots there is no first sprite to measure.
    if (m_totalCount >= 1)
        setContentSize(Size((m_totalCount - 1) * m_dotDistance, m_dots[0]->getContentSize().height));
}

void PageIndicator::updateTotalCount(int n)
{
    setTotalCount(n);
    m_currentIndex = 0;
    removeAllChildren();
    for (Sprite*& dot : m_dots)
        dot = nullptr;
    initView();
}

void PageIndicator::setCurrentIndex(int index)
{
    if (Sprite* dot = getDot(m_currentIndex))
        dot->setSpriteFrame(getSpriteFrame(m_unselectDotFile));
    if (index < 0)
        index = 0;
    if (index >= m_totalCount)
        index = m_totalCount - 1;
    // With no dots the clamp above gives -1, which becomes 0 here.
    m_currentIndex = index < 0 ? 0 : index;
    if (Sprite* dot = m_currentIndex < m_totalCount ? getDot(m_currentIndex) : nullptr)
        dot->setSpriteFrame(getSpriteFrame(m_selectDotFile));
}

SpriteFrame* PageIndicator::getSpriteFrame(const std::string& name)
{
    return zem_GetSpriteFrame(name);
}
