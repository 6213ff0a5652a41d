/*
 * Turns one analytics event into a line of JSON and appends it to the log, opening and closing the
 * file for each event.
 */
#include "desktop/toolkit/AnalyticsLog.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <chrono>
#include <cstdio>

#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"

std::string AnalyticsLog::getPath() { return engine::FileUtils::getInstance()->getWritablePath() + FILE_NAME; }

void AnalyticsLog::append(const std::string& name, bool hasValue, int value)
{
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    writer.StartObject();
    writer.Key("name");
    // The writer escapes quotes and line breaks in the name, so an event stays on one line
    // whatever it is called.
    writer.String(name.c_str(), static_cast<rapidjson::SizeType>(name.size()));
    writer.Key("value");
    if (hasValue)
        writer.Int(value);
    else
        writer.Null();
    writer.Key("time");
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    writer.Int64(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
    writer.EndObject();

    const std::string path = getPath();
    // Append mode creates a missing file but not a missing folder; binary mode keeps the newline a
    // single byte on Windows.
    std::FILE* file = std::fopen(path.c_str(), "ab");
    if (!file) {
        engine::log::warn("analytics", "cannot append to %s; event '%s' dropped", path.c_str(), name.c_str());
        return;
    }
    std::fwrite(buffer.GetString(), 1, buffer.GetSize(), file);
    std::fputc('\n', file);
    std::fclose(file);
}
