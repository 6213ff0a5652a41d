#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "common/MySprite.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "language/LanguageType.h"
#include "menus/LanguageListItem.h"
#include "menus/LikeButton.h"
#include "menus/Switcher.h"
#include "menus/TabRankControl.h"
#include "tests/Classes/menus/MenusFixture.h"

using namespace engine;

namespace {

class MissingFramesTest : public menustest::MenusTest {};

// The sprites made from a frame of a sheet: with every sheet gone (its picture did not decode),
// each is made all the same, empty and of no size, and can be put on the screen.
TEST_F(MissingFramesTest, ASpriteMadeFromAMissingFrameIsEmptyNotNull)
{
    SpriteFrameCache::getInstance()->removeSpriteFrames();
    std::string english = "English";
    const struct {
        const char* name;
        std::function<Sprite*()> make;
    } cases[] = {
        {"switch", [] { return Switcher::create(1); }},
        {"like button", [] { return LikeButton::create(true, "challenge/like.png", "challenge/like_disable.png"); }},
        {"rank tabs", [] { return TabRankControl::create(0, true); }},
        {"language row", [&english] { return LanguageListItem::create(LANGUAGE_ENGLISH, english); }},
        {"button", [] { return MySprite::createWithSpriteFrameName("top/play.png", nullptr, ClickEffectShrink); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Sprite* sprite = c.make();
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->getTexture(), nullptr);
        EXPECT_EQ(sprite->getContentSize(), Size::ZERO);
        home()->addChild(sprite);
    }
    harness->step(2);
    EXPECT_NE(home(), nullptr);
}

} // namespace
