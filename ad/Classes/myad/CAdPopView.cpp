/*
 * Shows one ready game from the catalogue with its icon, name, install button and close button.
 * init builds the fixed parts and scales them to the window; show then picks the first full-screen
 * game and fills in its icon and name. The buttons report events, run the caller's optional calls
 * and hide the popup. Installing acts on the game that show picked, so it does nothing for the
 * store before that.
 */
#include "myad/CAdPopView.h"

#include "engine/actions/CallFunc.h"
#include "engine/files/FileUtils.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Scale9Sprite.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/SceneManager.h"
#include "gui/zemSprites.h"
#include "gui/zemUIButton.h"
#include "gui/zemUiGlobalData.h"
#include "myad/CMyGamesManager.h"
#include "myad/CPlatformDelegate.h"

namespace {

// Held by value while it runs: the call may replace itself or close the view.
void runCall(engine::RefPtr<engine::CallFunc> action)
{
    if (action)
        action->execute();
}

} // namespace

CAdPopView* CAdPopView::create() { return engine::createAutoreleased<CAdPopView>(); }

CAdPopView::~CAdPopView()
{
    // Only the popup's own four images are dropped here; the game's icon is not among them.
    for (const char* image : {m_bgImage, m_closeImage, m_titleImage, m_installImage})
        zem_RemoveTexture(image, true);
}

bool CAdPopView::init()
{
    if (!initWithBackground(m_bgImage, engine::Color4B(0, 0, 0, 170)))
        return false;
    m_isCleanupOnHide = true;

    const engine::Size win = engine::SceneManager::getInstance()->getWinSize();
    const engine::Size bg = getBackground()->getContentSize();
    // The shorter window side decides: width in portrait, height in landscape or a square. A
    // portrait window 640 wide with a background 800 wide gives 0.8 times kWindowShare. A
    // background of zero size keeps the scale at 1 and avoids a division by zero.
    float scale = 1.0f;
    if (win.width < win.height && bg.width > 0.0f)
        scale = win.width / bg.width * kWindowShare;
    else if (win.width >= win.height && bg.height > 0.0f)
        scale = win.height / bg.height * kWindowShare;
    m_baseScale = scale;
    getBackground()->setScale(scale);

    // The parts are children of the background, so their positions are in its unscaled coordinates
    // and they shrink or grow with it.
    m_icon = engine::Sprite::create();
    m_icon->setPosition(m_iconPos);
    getBackground()->addChild(m_icon);

    m_closeBtn = zemUIButton::create(m_closeImage, m_closeImage);
    if (!m_closeBtn)
        return false;
    m_closeBtn->setPosition(m_closeBtnPos);
    m_closeBtn->setScale(kCloseButtonScale);
    m_closeBtn->setEndTouchCallback(engine::CallFunc::create([this] { _onCloseBtn(); }));
    getBackground()->addChild(m_closeBtn);

    m_installBtn = zemUIButton::create(m_installImage, m_installImage);
    if (!m_installBtn)
        return false;
    m_installBtn->setPosition(m_installBtnPos);
    m_installBtn->setEndTouchCallback(engine::CallFunc::create([this] { _onInstallBtn(); }));
    getBackground()->addChild(m_installBtn);

    m_title = zem_CreateSprite(m_titleImage);
    m_title->setPosition(m_titlePos);
    getBackground()->addChild(m_title);
    return true;
}

// Null is allowed for either call, since runCall skips it.
void CAdPopView::setCloseCall(engine::CallFunc* action) { m_closeCall = action; }
void CAdPopView::setInstallCall(engine::CallFunc* action) { m_installCall = action; }

void CAdPopView::show(engine::Node* parent)
{
    std::vector<sGamesInfo*>& ready = CMyGamesManager::getInstance()->getGamesInfoByType(CMyGamesManager::kTypeFullScreen);
    // With no game ready the popup is never added to the parent, so a fresh one that nobody
    // retains goes with the autorelease pool.
    if (ready.empty())
        return;
    m_game = ready.front();

    engine::Sprite* picture = zem_CreateSprite(m_game->localPath);
    if (picture) {
        m_icon->setVisible(true);
        // The loaded sprite only lends its frame; m_icon stays in place as the child that shows
        // it.
        m_icon->setSpriteFrame(picture->getSpriteFrame());
        // An icon that does not load is deleted, so the next catalogue fetches it again.
        if (picture->getName().empty())
            CMyGamesManager::removeIcon(m_game->localPath);
    } else {
        m_icon->setVisible(false);
        CMyGamesManager::removeIcon(m_game->localPath);
    }

    // A popup shown again drops its former label first, or two names would overlap.
    if (m_nameLabel) {
        m_nameLabel->removeFromParent();
        m_nameLabel = nullptr;
    }
    // The name gets its own font and size; the toolkit's are put back afterwards, both of them,
    // so the popup leaves no trace on the labels made after it.
    zemUiGlobalData* ui = zemUiGlobalData::getInstance();
    const std::string savedFont = ui->getFontName();
    const float savedSize = ui->getFontSize();
    // If the font file is missing, the toolkit's current font stays and only the size changes.
    if (engine::FileUtils::getInstance()->isFileExist(kNameFont))
        ui->setFontName(kNameFont);
    ui->setFontSize(kNameFontSize);
    m_nameLabel = zem_CreateLabel(m_game->name);
    ui->setFontName(savedFont);
    ui->setFontSize(savedSize);
    if (m_nameLabel) {
        m_nameLabel->setDimensions(m_nameDim.width, m_nameDim.height);
        m_nameLabel->setTextColor(engine::Color4B(255, 255, 255, 255));
        m_nameLabel->setAlignment(engine::TextHAlignment::CENTER, engine::TextVAlignment::CENTER);
        m_nameLabel->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        m_nameLabel->setPosition(m_namePos);
        getBackground()->addChild(m_nameLabel);
    }

    zemUIDialog::show(parent);
    if (!m_game->serial.empty() && m_enableShowEvent)
        CMyGamesManager::getInstance()->doRecommendGameShow(m_game->serial);
}

void CAdPopView::hide() { zemUIDialog::hide(); }

void CAdPopView::_onCloseBtn()
{
    retain();  // hiding removes the popup
    // The caller's call runs while the popup is still showing; on install it comes last, after
    // hide.
    runCall(m_closeCall);
    CPlatformDelegate::getInstance()->doEventByName("RecommentCancel");
    hide();
    release();
}

void CAdPopView::_onInstallBtn()
{
    // hide can drop the last other reference, yet m_installCall is read after it, so the popup
    // holds itself until the end.
    retain();
    // Without a store address the popup stays open, but the install call below still runs.
    if (m_game && !m_game->storeUrl.empty()) {
        CPlatformDelegate::getInstance()->doOpenStoreUrl(m_game->storeUrl);
        CPlatformDelegate::getInstance()->doEventByName("RecommentInstall");
        if (m_enableShowEvent)
            CMyGamesManager::getInstance()->doRecommendGameClisk(m_game->serial);
        hide();
    }
    runCall(m_installCall);
    release();
}
