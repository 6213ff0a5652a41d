#pragma once

namespace engine {
class Node;
}

// What every tile-game scene draws behind its field, at z-order -1.

// The background picture "img/game_bg.jpg", scaled by the fitter's background scale and centred.
void addGameBackground(engine::Node* scene);

// The two drifting particle systems, at scale 2, in the window's bottom-left and bottom-right.
void addGameBgParticles(engine::Node* scene);
