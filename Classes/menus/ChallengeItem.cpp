/*
 * Builds a tappable challenge tile from a model and keeps it in step with the player's actions.
 * The background is loaded first because its size places the other parts. A tap goes through
 * onClickCallback to the callback set by the owner of the tile, while a change of the like button
 * goes straight to ChallengesManager under the challenge's ID. The tile observes the language
 * notification for its whole life and then renews its name label in place.
 */
#include "menus/ChallengeItem.h"

#include "challenge/ChallengeModel.h"
#include "challenge/ChallengesManager.h"
#include "engine/base/Log.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/events/NotificationCenter.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "gui/zemSprites.h"
#include "language/MultiLanguageManager.h"
#include "menus/LikeButton.h"

using namespace engine;

namespace {
const Color3B kNameColor{45, 178, 229};
} // namespace

ChallengeItem* ChallengeItem::create(ChallengeModel* model)
{
    auto* item = new ChallengeItem();
    // The model must be set before initItem, because initView reads the name, icon, liked and new
    // states from it once, while building.
    item->setChallengeModel(model);
    if (!item->initItem()) {
        delete item;
        return nullptr;
    }
    item->autorelease();
    return item;
}

ChallengeItem::ChallengeItem()
{
    NotificationCenter::getInstance()->addObserver(this, callfuncO_selector(ChallengeItem::onLanguageNotified),
                                                   MultiLanguageManager::NOTIFY_LANGUAGE);
}

ChallengeItem::~ChallengeItem()
{
    // Pairs with the constructor's addObserver; without it the notification centre would keep a
    // pointer to a destroyed tile. A tile deleted by create after a failed initItem passes here
    // too.
    NotificationCenter::getInstance()->removeObserver(this, MultiLanguageManager::NOTIFY_LANGUAGE);
}

bool ChallengeItem::initItem()
{
    if (!Sprite::init() || !initWithFile(kBackground)) {
        log::error("menus", "challenge tile background \"%s\" did not load", kBackground);
        return false;
    }
    initView();
    initWithCallback([this](Ref* sender) { onClickCallback(sender); });
    setClickEffect(ClickEffectShrink);
    setIsSwallowTouch(false);
    initListener();
    return true;
}

void ChallengeItem::initView()
{
    // Without a model the tile is only its background: the label, like button and badge stay null,
    // and the handlers below test for that.
    if (m_ChallengeModel == nullptr)
        return;
    const Size& size = getContentSize();
    const float w = size.width;
    const float h = size.height;

    Sprite* top = zem_CreateSprite("medal/item_top_bg.png");
    top->setAnchorPoint(Vec2(0.5f, 1.0f));
    top->setPosition(Vec2(w / 2, h));
    addChild(top, 0);

    m_nameLabel = Label::createWithTTF(m_ChallengeModel->getName(), MultiLanguageManager::getInstance()->getLanguageFont(), 26);
    m_nameLabel->setAlignment(TextHAlignment::CENTER, TextVAlignment::TOP);
    m_nameLabel->setColor(kNameColor);
    m_nameLabel->setPosition(Vec2(w / 2, h * 0.105f));
    addChild(m_nameLabel, 0);

    m_icon = zem_CreateSprite(m_ChallengeModel->getIcon());
    m_icon->setAnchorPoint(Vec2(0.5f, 1.0f));
    m_icon->setPosition(Vec2(w / 2, h));
    addChild(m_icon, 0);

    m_likeButton = LikeButton::create(m_ChallengeModel->getIsLiked(), "challenge/like.png", "challenge/like_disable.png");
    // The like button is optional, so getLikeButton can return null even on a tile that was built
    // successfully.
    if (m_likeButton != nullptr) {
        m_likeButton->setPosition(Vec2(w * 0.826f, h * 0.875f));
        m_likeButton->setIsLikeUpdateCallback([this](Ref* sender, bool liked) { onLikeUpdated(sender, liked); });
        addChild(m_likeButton, 0);
    }

    m_newBadge = Sprite::createWithSpriteFrameName("song/new_left.png");
    // A missing frame gives an empty sprite instead, so the badge can be placed and shown or
    // hidden without further null checks.
    if (m_newBadge == nullptr)
        m_newBadge = Sprite::create();
    m_newBadge->setAnchorPoint(Vec2(0.0f, 1.0f));
    m_newBadge->setPosition(Vec2(0.0f, h));
    m_newBadge->setVisible(m_ChallengeModel->getIsNew());
    addChild(m_newBadge, 0);
}

void ChallengeItem::onClickCallback(Ref* /*sender*/)
{
    if (m_selectCallback && m_ChallengeModel != nullptr)
        m_selectCallback(this, m_ChallengeModel);
}

void ChallengeItem::onLikeUpdated(Ref* /*sender*/, bool liked)
{
    if (m_ChallengeModel != nullptr)
        ChallengesManager::getInstance()->saveIsLiked(m_ChallengeModel->getID(), liked);
}

void ChallengeItem::onLanguageNotified(Ref* /*sender*/)
{
    if (m_nameLabel == nullptr || m_ChallengeModel == nullptr)
        return;
    // The font depends on the language as well as the text, so both are renewed; the size repeats
    // the 26 used in initView.
    m_nameLabel->setTTFConfig(TTFConfig(MultiLanguageManager::getInstance()->getLanguageFont(), 26));
    m_nameLabel->setString(m_ChallengeModel->getName());
}
