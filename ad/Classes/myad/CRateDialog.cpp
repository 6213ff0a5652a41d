/*
 * Builds the rate dialog over a dimmed background and handles its one button. A tap closes the
 * dialog, asks the platform to rate and stores the flag under CRateButton's key, and the
 * destructor gives back both textures.
 */
#include "myad/CRateDialog.h"

#include "engine/actions/CallFunc.h"
#include "engine/nodes/Scale9Sprite.h"
#include "engine/storage/KeyValueStore.h"
#include "gui/zemSprites.h"
#include "gui/zemUISpriteEx.h"
#include "myad/CPlatformDelegate.h"
#include "myad/CRateButton.h"

CRateDialog* CRateDialog::create() { return engine::createAutoreleased<CRateDialog>(); }

CRateDialog::~CRateDialog()
{
    zem_RemoveTexture(kBackgroundImage, false);
    zem_RemoveTexture(kRateImage, false);
}

bool CRateDialog::init()
{
    if (!initWithBackground(kBackgroundImage, engine::Color4B(0, 0, 0, 170)))
        return false;
    m_isCloseOnTouch = true;
    m_rateButton = zemUISpriteEx::create(kRateImage);
    if (!m_rateButton)
        return false;
    const engine::Size size = getBackground()->getContentSize();
    // The button is centred across the background; with a background 1000 high, its y is 447.
    m_rateButton->setPosition(engine::Vec2(size.width / 2.0f, size.height * kRateButtonHeightShare));
    m_rateButton->setEndTouchCallback(engine::CallFunc::create([this] { onRate(); }));
    getBackground()->addChild(m_rateButton);
    return true;
}

void CRateDialog::onRate()
{
    retain();  // hiding may remove the dialog while this runs
    hide();
    CPlatformDelegate::getInstance()->doRate();
    CPlatformDelegate::getInstance()->doEventByName("rating-last");
    CRateButton::m_isCallRate = true;
    engine::KeyValueStore::getInstance()->setBoolForKey(CRateButton::kNoShowAgainKey, true);
    // Balances the retain above and may destroy the dialog, so no member may be used after it.
    release();
}
