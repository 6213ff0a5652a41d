// Feeds arbitrary bytes to the challenge-list reader as "data/challenge_list.json", then sorts
// and picks from what it read the way the challenge screens do.
#include <cstddef>
#include <cstdint>

#include "FuzzSupport.h"
#include "challenge/ChallengesManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::setUp();
    fuzz::putResource(ChallengesManager::CHALLENGE_LIST_FILE, data, size);
    ChallengesManager::destroyInstance();
    ChallengesManager* challenges = ChallengesManager::getInstance();
    challenges->sortByLike();
    challenges->sortByID();
    (void)challenges->getHomeTop();
    ChallengesManager::destroyInstance();
    fuzz::drain();
    return 0;
}
