/*
 * Puts the shared background picture and two particle systems behind a scene's field; a picture or
 * effect that cannot be created is left out and the scene goes on without it.
 */
#include "game/GameBackdrop.h"

#include "app/GameConfig.h"
#include "engine/nodes/ParticleSystemQuad.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/SceneManager.h"

using namespace engine;

void addGameBackground(Node* scene)
{
    const Size win = SceneManager::getInstance()->getVisibleSize();
    if (Sprite* bg = Sprite::create("img/game_bg.jpg")) {
        bg->setScale(GameConfig::getInstance()->getBgScale());
        bg->setPosition(Vec2(win.width / 2, win.height / 2));
        scene->addChild(bg, -1);
    }
}

void addGameBgParticles(Node* scene)
{
    const char* particles[] = {"particle/game_bg_1.plist", "particle/game_bg_2.plist"};
    for (int i = 0; i < 2; ++i) {
        if (ParticleSystemQuad* p = ParticleSystemQuad::create(particles[i])) {
            p->setScale(2);
            // i serves as the horizontal fraction: 0 is the left edge, 1 the right.
            p->setPosition(perVec(static_cast<float>(i), 0));
            scene->addChild(p, -1);
        }
    }
}
