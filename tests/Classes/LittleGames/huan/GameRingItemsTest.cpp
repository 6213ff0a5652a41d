// Hazards and pickups: their picture, their side and their in-use flag.
#include <functional>
#include <string>

#include "LittleGames/huan/Enemy.h"
#include "LittleGames/huan/GadSprite.h"
#include "LittleGames/huan/PowerSprite.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "tests/Classes/LittleGames/huan/GameFixture.h"

namespace {

class GameRingItemsTest : public ringtest::GameFixture {};

// Reaches the side and the flag of any of the three items.
struct Item {
    std::string frame;
    engine::Sprite* sprite;
    // The side and the flag are reached through closures, so one loop can drive three classes
    // while needing nothing more from them in common than engine::Sprite.
    std::function<void(bool)> setSide;
    std::function<bool()> isActive;
};

TEST_F(GameRingItemsTest, EveryItemStartsInUseStandingOnTheLineAndHangsOutsideFromNinetyPercent)
{
    Enemy* enemy = Enemy::create(Enemy_Fix);
    GadSprite* gad = GadSprite::create();
    PowerSprite* power = PowerSprite::create();
    const Item items[] = {
        {"youxijiemian_1.png", enemy, [enemy](bool s) { enemy->setIsRunInCircle(s); }, [enemy] { return enemy->getIsActive(); }},
        {"youxijiemian_5_2.png", gad, [gad](bool s) { gad->setIsRunInCircle(s); }, [gad] { return gad->getIsActive(); }},
        {"youxijiemian_2.png", power, [power](bool s) { power->setIsRunInCircle(s); }, [power] { return power->getIsActive(); }},
    };
    for (const Item& item : items) {
        SCOPED_TRACE(item.frame);
        EXPECT_TRUE(item.sprite->isFrameDisplayed(engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(item.frame)));
        EXPECT_TRUE(item.isActive()) << "in use before any ring places it";
        // An anchor at the bottom edge puts the item's feet on its position, so on a ring it
        // stands on the line.
        EXPECT_EQ(item.sprite->getAnchorPoint(), engine::Vec2(0.5f, 0.0f));
        EXPECT_FALSE(item.sprite->isFlippedY());
        // Outside, the picture is turned upside down and the anchor moves to 0.9 of the height.
        // Nine tenths of the image then hang below the position and one tenth overlaps it.
        item.setSide(false);
        EXPECT_EQ(item.sprite->getAnchorPoint(), engine::Vec2(0.5f, 0.9f));
        EXPECT_TRUE(item.sprite->isFlippedY());
        // Going back inside must undo both the anchor and the flip; restoring just one would leave
        // the item misplaced or upside down.
        item.setSide(true);
        EXPECT_EQ(item.sprite->getAnchorPoint(), engine::Vec2(0.5f, 0.0f));
        EXPECT_FALSE(item.sprite->isFlippedY());
    }
    EXPECT_TRUE(enemy->getIsRunInCircle());
    EXPECT_FLOAT_EQ(enemy->getLineSpeed(), 0.0f);
    enemy->setIsActive(false);
    EXPECT_FALSE(enemy->getIsActive());
}

TEST_F(GameRingItemsTest, TheEnemyTypeIsStoredBeforeInitialisationAndChangesNothingElse)
{
    // An enemy of the fixed type serves as the reference for picture, size and anchor.
    Enemy* still = Enemy::create(Enemy_Fix);
    for (Enemy_Type type : {Enemy_Speed, Enemy_Stealth}) {
        Enemy* enemy = Enemy::create(type);
        // The type passed to create must survive initialisation.
        EXPECT_EQ(enemy->getEnemy_Type(), type);
        EXPECT_EQ(enemy->getSpriteFrame(), still->getSpriteFrame());
        EXPECT_EQ(enemy->getContentSize(), still->getContentSize());
        EXPECT_EQ(enemy->getAnchorPoint(), still->getAnchorPoint());
    }
}

} // namespace
