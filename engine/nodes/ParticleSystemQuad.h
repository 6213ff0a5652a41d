#pragma once

#include <string>

#include "engine/nodes/ParticleSystem.h"

namespace engine {

// The particle system under the name games create it by: every particle is a textured quad.
class ParticleSystemQuad : public ParticleSystem {
public:
    // Null with a log line when the file cannot make a particle system.
    static ParticleSystemQuad* create(const std::string& plistFile);
    static ParticleSystemQuad* createWithTotalParticles(int numberOfParticles);
};

} // namespace engine
