// Feeds arbitrary bytes to the property-list reader as a particle file, with its embedded
// Base64 of gzip'ed texture data, then runs the system it made for a few steps.
#include <cstddef>
#include <cstdint>

#include "FuzzSupport.h"
#include "engine/nodes/ParticleSystemQuad.h"

namespace {
const char* const kParticleFile = "particle/fuzz.plist";
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::setUp();
    fuzz::putResource(kParticleFile, data, size);
    if (engine::ParticleSystemQuad* system = engine::ParticleSystemQuad::create(kParticleFile)) {
        for (int i = 0; i < 8; ++i)
            system->update(0.25f);
    }
    fuzz::drain();
    return 0;
}
