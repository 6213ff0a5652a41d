/*
 * Assembles a settings row from an icon, a title and an optional arrow on a background image, with
 * the touch handling taken from MySprite. create stores the parts first, and initItem then loads
 * the background and places them by its size. Descriptions and new title keys can be applied
 * afterwards.
 */
#include "menus/SettingItem.h"

#include "engine/base/Log.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/nodes/Label.h"
#include "gui/zemSprites.h"
#include "language/MultiLangLabelTTF.h"

using namespace engine;

const Color3B SettingItem::kTitleColor{83, 129, 182};

SettingItem* SettingItem::create(Sprite* icon, const ClickCallback& callback, Label* title, bool hasArrow,
                                 const Color3B& arrowColor)
{
    auto* item = new SettingItem();
    item->setIcon(icon);
    item->setTitleTTF(title);
    item->setHasArraw(hasArrow);
    item->setArrawColor(arrowColor);
    // The settings tab adds rows without a null test, so a row whose background is missing
    // still comes back: empty and of zero size, which no touch can hit.
    if (!item->initItem(callback))
        log::error("menus", "setting row background \"%s\" did not load", kBackground);
    item->autorelease();
    return item;
}

SettingItem::SettingItem() = default;

bool SettingItem::initItem(const ClickCallback& callback)
{
    if (!Sprite::init())
        return false;
    // The result is kept for the end, so a missing background does not stop the listener and the
    // children from being set up. The size read below comes from this image.
    const bool loaded = initWithFile(kBackground);
    setClickEffect(ClickEffectShrink);
    initWithCallback(callback);
    setIsSwallowTouch(false);
    initListener();

    const Size& size = getContentSize();
    const float w = size.width;
    const float h = size.height;
    if (m_Icon != nullptr) {
        m_Icon->setAnchorPoint(Vec2(0.0f, 0.5f));
        m_Icon->setPosition(Vec2(0.0f, h / 2));
        addChild(m_Icon, 0);
    }
    if (m_TitleTTF != nullptr) {
        m_TitleTTF->setAnchorPoint(Vec2(0.0f, 0.5f));
        // Replaces whatever colour the title was created with, and fixes its left edge at 0.205 of
        // the width.
        m_TitleTTF->setPosition(Vec2(0.205f * w, 0.5f * h));
        m_TitleTTF->setColor(kTitleColor);
        addChild(m_TitleTTF, 0);
    }
    if (m_HasArraw) {
        Sprite* arrow = zem_CreateSprite(kArrow);
        arrow->setAnchorPoint(Vec2(1.0f, 0.5f));
        arrow->setPosition(Vec2(0.967f * w, 0.5f * h));
        arrow->setColor(m_ArrawColor);
        addChild(arrow, 0);
    }
    return loaded;
}

void SettingItem::onExit()
{
    // Goes straight to Sprite, passing over MySprite, so that the listener is kept.
    Sprite::onExit();
}

void SettingItem::addDescription(Sprite* description)
{
    if (description == nullptr)
        return;
    const Size& size = getContentSize();
    float x = 0.5f * size.width;
    // Starts 15 after the title's end: in a 600 wide row the title begins at 123, and if it is 200
    // wide the description begins at 338. The place is measured once, so a later title does not
    // move it. Without a title it starts at the middle.
    if (m_TitleTTF != nullptr)
        x = m_TitleTTF->getPositionX() + m_TitleTTF->getContentSize().width + 15;
    description->setAnchorPoint(Vec2(0.0f, 0.5f));
    description->setPosition(Vec2(x, size.height / 2));
    addChild(description);
}

void SettingItem::updateTitleStringKey(const char* key)
{
    // The cast also gives null for a row with no title, which is then left alone.
    if (auto* label = dynamic_cast<MultiLangLabelTTF*>(m_TitleTTF))
        label->updateView(key);
}
