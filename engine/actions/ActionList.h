#pragma once

#include <vector>

#include "engine/actions/FiniteTimeAction.h"
#include "engine/base/Log.h"

namespace engine {

// Checks the children given to a sequence or spawn: trailing nulls end the list (callers may
// close it with nullptr), any other null means an action failed to build, which is an error.
inline bool takeActionList(const char* kind, const std::vector<FiniteTimeAction*>& given,
                           std::vector<FiniteTimeAction*>& actions)
{
    actions = given;
    while (!actions.empty() && !actions.back())
        actions.pop_back();
    if (actions.empty()) {
        log::error("actions", "a %s needs at least one action", kind);
        return false;
    }
    for (size_t i = 0; i < actions.size(); ++i) {
        if (!actions[i]) {
            log::error("actions", "action %zu of a %s is null (did it fail to build?)", i + 1, kind);
            return false;
        }
    }
    return true;
}

} // namespace engine
