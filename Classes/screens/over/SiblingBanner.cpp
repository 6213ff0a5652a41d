/*
 * Assembles a clickable banner from layered sprites and a translated line, and hangs it in the
 * scene under the results panel. Every layer is a child of the banner, so scaling the banner to
 * the panel's width scales them all, and their positions use its unscaled size. The burst, star
 * and flash run as separate endless loops of equal length; nothing else keeps them in step.
 */
#include "screens/over/SiblingBanner.h"

#include <string>

#include "common/CStrinCfg.h"
#include "common/MySprite.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/Settings.h"
#include "gui/zemSprites.h"
#include "language/MultiLanguageManager.h"
#include "myad/CPlatformDelegate.h"

using namespace engine;

namespace {
// The invitation's line sits on the plate in the banner's middle, in the banner's own points.
const Size kTextBox(380.0f, 84.0f);
constexpr float kTextSize = 30.0f;
const Color3B kTextColor{255, 255, 255};

// The words that say what the banner offers: a picture alone reads as an empty panel.
void addInvitation(MySprite* banner)
{
    const Size size = banner->getContentSize();
    MultiLanguageManager* languages = MultiLanguageManager::getInstance();
    // The width is fixed and the height left at 0, so the text wraps and grows downward, and its
    // real height can be measured below. A text 126 points high is scaled by 84 / 126, about 0.67,
    // which narrows it by the same factor.
    Label* text = Label::createWithTTF(getLocalString(SiblingBanner::kKeyInvitation), languages->getLanguageBoldFont(),
                                       kTextSize, Size(kTextBox.width, 0), TextHAlignment::CENTER);
    if (text == nullptr)
        return;
    text->setColor(kTextColor);
    text->setPosition(Vec2(size.width / 2, size.height / 2));
    // A long translation shrinks to stay on its plate.
    if (text->getContentSize().height > kTextBox.height)
        text->setScale(kTextBox.height / text->getContentSize().height);
    // The order of 1 keeps the words above the animated sprites, which are added with the default
    // order.
    banner->addChild(text, 1);
}
} // namespace

MySprite* SiblingBanner::show(Node* scene, Sprite* panel)
{
    if (scene == nullptr || panel == nullptr)
        return nullptr;
    const std::string storeId = Settings::get(kStoreIdSetting);
    // Checked before any node is created, so a deployment without the setting leaves the scene
    // untouched.
    if (storeId.empty()) {
        log::info("results", "no sibling game is set (%s); the results show no banner", kStoreIdSetting);
        return nullptr;
    }
    // The click handler keeps its own copy of the identifier, because it runs long after this
    // function has returned.
    MySprite* banner = MySprite::create("img/over/banner/guanggao_1_1.png", [storeId](Ref*) {
        CPlatformDelegate::getInstance()->doEventByName("banner_go");
        CPlatformDelegate::getInstance()->doOpenStoreUrl(storeId);
    }, ClickEffectGray);
    // The width divides the panel's width just below, so an image without a size must be turned
    // away here.
    if (banner == nullptr || banner->getContentSize().width <= 0)
        return nullptr;
    const Size size = banner->getContentSize();
    // A panel 600 wide and a banner image 500 wide give a scale of 1.2, applied to height as well.
    banner->setScale(panel->getContentSize().width / size.width);
    banner->setPosition(Vec2(panel->getPositionX(),
                             panel->getPositionY() - panel->getContentSize().height - size.height / 2 - kGapBelowPanel));
    banner->setName("banner_ads");
    scene->addChild(banner);

    Sprite* corner = zem_CreateSprite("img/over/banner/guanggao_1_2.png");
    corner->setAnchorPoint(Vec2(0.0f, 1.0f));
    corner->setPosition(Vec2(0, size.height));
    banner->addChild(corner);
    Sprite* centre = zem_CreateSprite("img/over/banner/guanggao_2_4.png");
    centre->setPosition(Vec2(size.width / 2, size.height / 2));
    banner->addChild(centre);

    Sprite* burst = zem_CreateSprite("img/over/banner/guanggao_2_1.png");
    burst->setPosition(centre->getPosition());
    burst->setScale(0);
    burst->setOpacity(0);
    banner->addChild(burst);
    // One round lasts 1 + 0.5 + 3.5 = 5 seconds. At its end the burst shrinks to nothing before
    // its opacity returns to 255; the other order could show it at full size.
    burst->runAction(RepeatForever::create(Sequence::create(
        DelayTime::create(1.0f), Spawn::create(ScaleTo::create(0.5f, 1.5f), FadeOut::create(0.5f)),
        DelayTime::create(3.5f), ScaleTo::create(0.0f, 0.0f), FadeTo::create(0.0f, 255))));

    Sprite* star = zem_CreateSprite("img/over/banner/guanggao_4.png");
    star->setPosition(centre->getPosition());
    star->setOpacity(0);
    banner->addChild(star);
    // Also 5 seconds: 1 + 0.5 + 0.4 + 3.1. The star turns once while it grows alongside the burst,
    // then fades and shrinks. Any changed duration needs an opposite change in the delay, or the
    // loops drift apart.
    star->runAction(RepeatForever::create(Sequence::create(
        DelayTime::create(1.0f), FadeTo::create(0.0f, 255),
        Spawn::create(RotateBy::create(0.5f, 360), ScaleTo::create(0.5f, 1.5f)),
        Spawn::create(FadeOut::create(0.4f), ScaleTo::create(0.4f, 0.0f)), DelayTime::create(3.1f))));

    Sprite* flash = zem_CreateSprite("img/over/banner/guanggao_2_3.png");
    flash->setPosition(centre->getPosition());
    flash->setScaleX(0);
    flash->setOpacity(0);
    banner->addChild(flash);
    // The flash starts at 1.5 seconds, just as the star finishes its turn, and 1.5 + 0.2 + 3.3
    // again makes 5. Between rounds it is hidden by its zero width, not its opacity, which stays
    // at 255 after the first.
    flash->runAction(RepeatForever::create(Sequence::create(
        DelayTime::create(1.5f), FadeTo::create(0.0f, 255), ScaleTo::create(0.2f, 1.5f, 1.0f),
        ScaleTo::create(0.0f, 0.0f, 1.0f), DelayTime::create(3.3f))));

    Sprite* button = zem_CreateSprite("img/over/banner/guanggao_3_1.png");
    button->setAnchorPoint(Vec2(1.0f, 0.0f));
    button->setPosition(Vec2(size.width, 0));
    banner->addChild(button);
    addInvitation(banner);
    return banner;
}
