/*
 * Shows a row of page dots, one sprite per page, with the selected image on the current one.
 * create builds the sprites once; afterwards setShowIndex swaps their frames and updatePosition
 * respaces them.
 */
#include "gui/CPagePoint.h"

#include <algorithm>

#include "engine/nodes/Sprite.h"
#include "gui/zemSprites.h"

using namespace engine;

CPagePoint* CPagePoint::create(const std::string& selectedImage, const std::string& normalImage, short count,
                               short selected)
{
    CPagePoint* dots = new CPagePoint();
    dots->m_selectedImage = selectedImage;
    dots->m_normalImage = normalImage;
    // A negative count becomes 0, which gives a row without dots.
    dots->m_count = std::max<short>(count, 0);
    dots->build(selected);
    if (!dots->init()) {
        delete dots;
        return nullptr;
    }
    dots->autorelease();
    return dots;
}

void CPagePoint::build(short selected)
{
    for (short i = 0; i < m_count; ++i) {
        Sprite* dot = zem_CreateSprite(i == selected ? m_selectedImage : m_normalImage);
        const float w = dot->getContentSize().width;
        // Half the row's width, cut to a whole number: 5 dots 15 wide give 75 / 2 = 37, so they
        // sit at -37, -22, -7, 8 and 23.
        const int half = static_cast<int>(m_count * w) / 2;
        dot->setPositionX(i * w - half);
        addChild(dot);
        m_dots.push_back(dot);
    }
}

void CPagePoint::setShowIndex(short index)
{
    // An index outside the row matches no dot, leaving them all with the normal image.
    for (short i = 0; i < static_cast<short>(m_dots.size()); ++i)
        m_dots[i]->setSpriteFrame(zem_GetSpriteFrame(i == index ? m_selectedImage : m_normalImage));
}

void CPagePoint::updatePosition(float gap)
{
    const int n = static_cast<int>(m_dots.size());
    for (int i = 0; i < n; ++i) {
        const float w = m_dots[i]->getContentSize().width;
        const int half = static_cast<int>(n * (w + gap)) / 2;
        m_dots[i]->setPositionX(i * (w + gap) - half);
    }
}
