#pragma once

#include "LittleGames/huan/ObjectManager.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "tests/Classes/LittleGames/common/MiniGameFixture.h"

namespace ringtest {

// The mini-games' fixture with the ring game's sheets in the frame cache; the ring pool and
// the frame cache start empty in every test, so no ring outlives the engine it was made under.
class GameFixture : public minitest::MiniGameFixture {
protected:
    void SetUp() override
    {
        MiniGameFixture::SetUp();
        ObjectManager::destroyInstance();
        engine::SpriteFrameCache::destroyInstance();
        for (const char* sheet : {"huan/items.plist", "huan/roles.plist", "huan/circles.plist", "helpLayer.plist"})
            engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet);
    }
    void TearDown() override
    {
        ObjectManager::destroyInstance();
        engine::SpriteFrameCache::destroyInstance();
        MiniGameFixture::TearDown();
    }
};

} // namespace ringtest
