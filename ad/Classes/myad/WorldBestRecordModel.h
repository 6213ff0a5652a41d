#pragma once

#include <cstdint>

// One challenge's world best record, as the record server lists it.
struct WorldBestRecordModel {
    int32_t type = 0;        // the challenge id ("Type")
    int32_t bestRecord = 0;  // that challenge's world best record ("BestRecord")
};
