// Feeds arbitrary bytes to the physics-shape reader as a shape plist, then builds every body
// it read and steps them in a physics world, as the mini-games do.
#include <cstddef>
#include <cstdint>

#include "FuzzSupport.h"
#include "LittleGames/PhysicsShapeCache.h"
#include "engine/files/FileUtils.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Scene.h"

namespace {
const char* const kShapeFile = "shape.plist";
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::setUp();
    fuzz::putResource(kShapeFile, data, size);
    PhysicsShapeCache* shapes = PhysicsShapeCache::getInstance();
    if (shapes->addShapesWithFile(kShapeFile, 1.0f + static_cast<float>(size % 3))) {
        engine::Scene* scene = engine::Scene::createWithPhysics();
        // The body names are the keys of the file's "bodies"; the reader keeps no list of them.
        const engine::ValueMap root = engine::FileUtils::getInstance()->getValueMapFromFile(kShapeFile);
        auto bodies = root.find("bodies");
        if (scene != nullptr && bodies != root.end() && bodies->second.getType() == engine::Value::Type::MAP) {
            for (const auto& named : bodies->second.asValueMap())
                if (engine::PhysicsBody* body = shapes->createBodyWithName(named.first))
                    scene->getPhysicsWorld()->addBody(body);
            scene->getPhysicsWorld()->step(1.0f / 60.0f);
        }
    }
    shapes->removeAllShapes();
    fuzz::drain();
    return 0;
}
