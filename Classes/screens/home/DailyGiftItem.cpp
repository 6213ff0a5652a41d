/*
 * Builds the gift row of the home list and passes a tap on its claim button to the callback. The
 * layout is worked out once, in initView, from the row's width and height and the size of the
 * icon. The row pays nothing itself: the amount is only shown, and the callback does the rest.
 */
#include "screens/home/DailyGiftItem.h"

#include <string>

#include "app/GameConfig.h"
#include "common/MySprite.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "gui/zemSprites.h"
#include "language/MultiLangLabelTTF.h"
#include "language/MultiLanguageManager.h"
#include "screens/home/HomeItemBackground.h"

using namespace engine;

namespace {
const Color3B kTextColor(44, 128, 160);
}

DailyGiftItem* DailyGiftItem::create(float width, float height)
{
    auto* gift = new DailyGiftItem();
    // The size must be set before init, which lays out the row from it; a later setWidth or
    // setHeight changes the number but moves nothing.
    gift->setWidth(width);
    gift->setHeight(height);
    if (!gift->init()) {
        // Deleted directly because the gift has not been handed to autorelease yet.
        delete gift;
        return nullptr;
    }
    gift->autorelease();
    return gift;
}

bool DailyGiftItem::init()
{
    if (!Node::init())
        return false;
    initView();
    return true;
}

void DailyGiftItem::initView()
{
    const float w = m_width;
    const float h = m_height;
    setContentSize(Size(w, h));
    addHomeItemBackground(this, w, h);

    Sprite* icon = zem_CreateSprite("top/dailygift.png");
    const float iconHeight = icon->getContentSize().height;
    // Scales the icon to one unit more than the row's height: a row of 149 and an icon 100 high
    // give 1.5. An icon without height keeps scale 1, which avoids a division by zero.
    const float g = iconHeight > 0 ? (h + 1) / iconHeight : 1.0f;
    icon->setScale(g);
    icon->setAnchorPoint(Vec2(0.0f, 0.5f));
    icon->setPosition(Vec2(0, h / 2));
    // The content size does not include the scale, hence the factor: an icon 80 wide at 1.5 takes
    // 120, so the texts start at 140.
    const float textX = icon->getContentSize().width * g + 20;

    MultiLangLabelTTF* title = MultiLangLabelTTF::create("home_sign_reward", 32, kTextColor);
    if (title != nullptr) {
        title->setAnchorPoint(Vec2(0.0f, 0.5f));
        title->setPosition(Vec2(textX, h * 0.85f));
    }

    Sprite* gold = zem_CreateSprite("home_top_gold.png");
    gold->setAnchorPoint(Vec2(0.0f, 0.5f));
    gold->setPosition(Vec2(textX, h * 0.21f));
    // A number, never a translated text, fills the amount.
    Label* amount = Label::createWithTTF("x " + std::to_string(kShownReward),
                                         MultiLanguageManager::getInstance()->getLanguageFont(), 34);
    if (amount != nullptr) {
        amount->setAlignment(TextHAlignment::CENTER, TextVAlignment::TOP);
        amount->setColor(kTextColor);
        amount->setAnchorPoint(Vec2(0.0f, 0.5f));
        amount->setPosition(perVec(1.1f, 0.5f, gold));
        // As a child of the gold picture, the amount moves with it.
        gold->addChild(amount);
    }

    m_claimButton = MySprite::createWithSpriteFrameName(
        "top/btn_bg.png", [this](Ref* sender) { onClick(sender); }, ClickEffectShrink);
    if (m_claimButton != nullptr) {
        // Half the button's width is taken off so that its right edge, not its centre, lies at
        // 96.5% of the row: width 600 and a button of 100 give x 529 and an edge at 579.
        m_claimButton->setPosition(Vec2(w * 0.965f - m_claimButton->getContentSize().width / 2, h * 0.21f));
        if (MultiLangLabelTTF* label = MultiLangLabelTTF::create("home_sign_get", 30, kTextColor)) {
            label->setAnchorPoint(Vec2(0.5f, 0.5f));
            label->setPosition(perVec(0.5f, 0.5f, m_claimButton));
            m_claimButton->addChild(label);
        }
    }

    addChild(icon);
    if (title != nullptr)
        addChild(title);
    addChild(gold);
    if (m_claimButton != nullptr)
        addChild(m_claimButton);
}

void DailyGiftItem::onClick(Ref* /*sender*/)
{
    // Calling an empty std::function throws, so a tap before setCallback does nothing.
    if (m_callback)
        m_callback(this);
}

void DailyGiftItem::setEnable(bool enable)
{
    // Without a button the request is dropped and not remembered.
    if (m_claimButton != nullptr)
        m_claimButton->setEnabled(enable);
}
