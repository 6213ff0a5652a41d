#pragma once

#include <string>

// One online parameter.
struct OnlineParamModel {
    std::string key;    // "ParamKey"
    std::string value;  // "ParamValue"
};
