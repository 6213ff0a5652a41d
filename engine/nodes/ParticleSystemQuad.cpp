/*
 * Each factory constructs a system, runs one initialiser and returns it autoreleased, or returns
 * null if that fails.
 */
#include "engine/nodes/ParticleSystemQuad.h"

namespace engine {

ParticleSystemQuad* ParticleSystemQuad::create(const std::string& plistFile)
{
    auto* system = new ParticleSystemQuad();
    if (!system->initWithFile(plistFile)) {
        // Deleted directly because the autorelease pool does not hold it yet.
        delete system;
        return nullptr;
    }
    system->autorelease();
    return system;
}

ParticleSystemQuad* ParticleSystemQuad::createWithTotalParticles(int numberOfParticles)
{
    auto* system = new ParticleSystemQuad();
    if (!system->initWithTotalParticles(numberOfParticles)) {
        delete system;
        return nullptr;
    }
    // From here the pool owns the creation reference, so a caller keeping the system must retain
    // it.
    system->autorelease();
    return system;
}

} // namespace engine
