#pragma once

#include <utility>

#include "engine/base/RefPtr.h"

// Ties a function that a screen stores in a long-lived delegate to that screen: the function
// keeps the screen alive (retained) for as long as the delegate holds it, so a report that
// comes after the screen was left never runs into freed memory. The screen is released when
// the delegate drops the function (it runs and empties itself, or another screen replaces it).
class CScreenCallback {
public:
    template <class Function>
    static auto bind(engine::Ref* screen, Function function)
    {
        engine::RefPtr<engine::Ref> keep(screen);
        return [keep, function = std::move(function)](auto&&... args) mutable {
            function(std::forward<decltype(args)>(args)...);
        };
    }
};
