/*
 * Appends chapters to a song and writes the loaded song out as JSON. toJson walks the chapters and
 * their periods, and writes each period as two strings, in which voiceText joins the tokens that
 * the notes produce for themselves.
 */
#include "model/SongModel.h"

#include <cstdio>

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "model/SongChapterModel.h"
#include "model/SongName.h"
#include "model/SongNoteModel.h"
#include "model/SongPeriodModel.h"

namespace {

// The tokens of one voice joined with ",".
std::string voiceText(const SongPeriodModel& period, bool mainVoice)
{
    std::string text;
    const int length = mainVoice ? period.getMainLength() : period.getSecondLength();
    for (int i = 0; i < length; ++i) {
        if (i > 0)
            text += ',';
        // A null note adds no text but keeps its comma, so later tokens hold their places: A,
        // null, B gives "A,,B".
        const SongNoteModel* note = mainVoice ? period.getMainNote(i) : period.getSecondNote(i);
        if (note != nullptr)
            text += note->toJson();
    }
    return text;
}

// The "beats" text "n/n" with n = 128 / baseBeats, cut to 3 characters. A chapter without a
// positive base beat writes 0 instead of dividing by it.
std::string beatsText(float baseBeats)
{
    int n = 0;
    // Zero, a negative value and NaN all fail this test and give "0/0"; a base beat of 32 gives
    // 128 / 32 = 4, so "4/4".
    if (baseBeats > 0.0f) {
        float quotient = 128.0f / baseBeats;
        // A tiny base beat makes the quotient too large for an int, and converting it would be
        // undefined, so it is capped first.
        n = quotient < 1e6f ? static_cast<int>(quotient) : 999999;
    }
    char text[32];
    std::snprintf(text, sizeof text, "%d/%d", n, n);
    return std::string(text).substr(0, 3);
}

} // namespace

bool SongModel::addChapter(SongChapterModel* chapter)
{
    // The length is both the count and the next free index. It has a public setter, so a negative
    // value is refused as well.
    if (m_ChapterLength < 0 || m_ChapterLength >= MAX_CHAPTERS)
        return false;
    m_chapters[m_ChapterLength++] = chapter;
    return true;
}

std::string SongModel::toJson() const
{
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    writer.StartObject();
    writer.Key("id");
    writer.Int(m_ID);
    writer.Key("name");
    // A song without titles is written with an empty name.
    const std::string englishName = m_SongLanguage != nullptr ? m_SongLanguage->getNameEN() : std::string();
    writer.String(englishName.c_str(), static_cast<rapidjson::SizeType>(englishName.size()));
    writer.Key("author");
    writer.String(m_Author.c_str(), static_cast<rapidjson::SizeType>(m_Author.size()));
    writer.Key("chapters");
    writer.StartArray();
    for (int c = 0; c < m_ChapterLength; ++c) {
        const SongChapterModel* chapter = getChapter(c);
        // A skipped chapter leaves no gap in the array, so later chapters move up one position in
        // the output.
        if (chapter == nullptr)
            continue;
        writer.StartObject();
        writer.Key("bpm");
        writer.Int(chapter->getBPM());
        writer.Key("beats");
        const std::string beats = beatsText(chapter->getBaseBeats());
        writer.String(beats.c_str(), static_cast<rapidjson::SizeType>(beats.size()));
        writer.Key("baseBeats");
        // Widening the float shows its rounding: 0.1f is written as 0.10000000149011612.
        writer.Double(chapter->getBaseBeats());
        writer.Key("periods");
        writer.StartArray();
        for (int p = 0; p < chapter->getPeriodLength(); ++p) {
            const SongPeriodModel* period = chapter->getPeriod(p);
            if (period == nullptr)
                continue;
            writer.StartObject();
            const std::string mainText = voiceText(*period, true);
            const std::string secondText = voiceText(*period, false);
            writer.Key("main");
            writer.String(mainText.c_str(), static_cast<rapidjson::SizeType>(mainText.size()));
            writer.Key("second");
            writer.String(secondText.c_str(), static_cast<rapidjson::SizeType>(secondText.size()));
            writer.EndObject();
        }
        writer.EndArray();
        writer.EndObject();
    }
    writer.EndArray();
    writer.EndObject();
    // The pointer belongs to the local buffer; the returned string takes its own copy.
    return buffer.GetString();
}
