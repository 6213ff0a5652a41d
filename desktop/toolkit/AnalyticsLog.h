#pragma once

#include <string>

// The desktop's analytics: one JSON object per line, {"name", "value", "time"}, appended to
// "analytics.jsonl" in the writable folder. Engine thread only.
class AnalyticsLog {
public:
    static constexpr const char* FILE_NAME = "analytics.jsonl";

    // `value` is written only when `hasValue` is true.
    static void append(const std::string& name, bool hasValue, int value);
    static std::string getPath();
};
