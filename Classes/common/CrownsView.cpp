/*
 * Builds a row of crown slots once and then switches their pictures and visibility to match a
 * count. The pictures, the flag and the count are stored first; init then measures the earned
 * picture, makes the slots and hands the count to updateCrownView, which can be called again for a
 * new count.
 */
#include "common/CrownsView.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/nodes/SpriteFrame.h"

using namespace engine;

CrownsView* CrownsView::create(SpriteFrame* enabled, SpriteFrame* disabled, int count)
{
    CrownsView* view = new CrownsView();
    // These values must be set before init, which lays out the slots from them.
    view->setEnableCrown(enabled);
    view->setDisableCrown(disabled);
    view->setIsDisableCrownShow(disabled != nullptr);
    view->setEnableCrownCount(count);
    if (!view->init()) {
        delete view;
        return nullptr;
    }
    view->autorelease();
    return view;
}

bool CrownsView::init()
{
    if (!Sprite::init())
        return false;
    intView();
    return true;
}

void CrownsView::setOpacity(uint8_t opacity)
{
    Sprite::setOpacity(opacity);
    // The slots are null until intView has made them, and an opacity may be set before that.
    for (Sprite* crown : m_crowns)
        if (crown != nullptr)
            crown->setOpacity(opacity);
}

float CrownsView::slotCentreX(int i) const
{
    // With crowns 40 wide and spacing 10 the centres lie at 25, 75 and 125: half the gap falls on
    // each side of a crown.
    return static_cast<float>((double(m_crownWidth) + m_spacing) * (i + 0.5));
}

void CrownsView::intView()
{
    if (m_enableCrown == nullptr)
        log::error("CrownsView", "no earned-crown picture: the crowns are empty and take no room");
    else {
        m_crownWidth = m_enableCrown->getOriginalSize().width;
        m_crownHeight = m_enableCrown->getOriginalSize().height;
    }
    setContentSize(Size((m_crownWidth + m_spacing) * kCrownSlots, m_crownHeight));
    for (int i = 0; i < kCrownSlots; ++i) {
        m_crowns[i] = Sprite::create();
        m_crowns[i]->setPositionY(m_crownHeight / 2);
        m_crowns[i]->setPositionX(slotCentreX(i));
        addChild(m_crowns[i]);
    }
    updateCrownView(m_enableCrownCount);
}

void CrownsView::updateCrownView(int n)
{
    m_enableCrownCount = n;
    // Two earned crowns of width 40 with spacing 10 give a width of 100 instead of the full 150.
    if (!m_isDisableCrownShow)
        setContentSize(Size((m_crownWidth + m_spacing) * std::max(n, 0), m_crownHeight)); // never negative
    for (int i = 0; i < kCrownSlots; ++i) {
        Sprite* crown = m_crowns[i];
        SpriteFrame* frame = i < n ? m_enableCrown : m_isDisableCrownShow ? m_disableCrown : nullptr;
        // Only an unearned slot is hidden for want of a picture; an earned one stays visible and
        // keeps the picture it had.
        if (frame == nullptr && !(i < n)) {
            crown->setVisible(false);
            continue;
        }
        if (frame != nullptr)
            crown->setSpriteFrame(frame);
        crown->setPositionX(slotCentreX(i));
        crown->setVisible(true);
    }
}
