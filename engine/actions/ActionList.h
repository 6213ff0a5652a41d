#pragma once

#include <algorithm>
#include <vector>

#include "engine/actions/FiniteTimeAction.h"
#include "engine/actions/RepeatForever.h"
#include "engine/base/Log.h"
#include "engine/base/RefVector.h"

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
        if (dynamic_cast<RepeatForever*>(actions[i])) {
            log::error("actions", "action %zu of a %s repeats forever and would never end; run it on its own",
                       i + 1, kind);
            return false;
        }
    }
    return true;
}

// Fresh copies of the children, for the clone of a sequence or spawn.
inline std::vector<FiniteTimeAction*> cloneActions(const RefVector<FiniteTimeAction*>& actions)
{
    std::vector<FiniteTimeAction*> copies;
    for (FiniteTimeAction* action : actions)
        copies.push_back(action->clone());
    return copies;
}

// The reverses of the children, last first when `backwards` (a sequence played back);
// empty when one of them has no reverse.
inline std::vector<FiniteTimeAction*> reverseActions(const RefVector<FiniteTimeAction*>& actions, bool backwards)
{
    std::vector<FiniteTimeAction*> reversed;
    for (FiniteTimeAction* action : actions) {
        FiniteTimeAction* back = action->reverse();
        if (!back)
            return {};
        reversed.push_back(back);
    }
    if (backwards)
        std::reverse(reversed.begin(), reversed.end());
    return reversed;
}

} // namespace engine
