/*
 * Decides for a range of small song files whether the song they produce has something to play.
 * Each case goes through the real reader, SongManager::readSongText, and the resulting SongModel
 * is then given to SongOpenCheck. The answer depends on the first chapter that the reader keeps
 * and on that chapter's first period.
 */
#include <gtest/gtest.h>

#include <string>

#include "challenge/SongOpenCheck.h"
#include "common/Base64.h"
#include "data/SongManager.h"
#include "model/SongModel.h"

namespace {

std::string base64(const std::string& text)
{
    // The reader expects song text in Base64, so the plain JSON of a case is wrapped first.
    return peloSaveData(reinterpret_cast<const unsigned char*>(text.data()), static_cast<unsigned int>(text.size()));
}

// Song files that read, and whether the song they make can be played to its end.
TEST(SongOpenCheck, ASongHoldsSomethingToPlayOnlyFromAFirstTile)
{
    const std::string tune = "{\"bpm\":120,\"baseBeats\":32,\"periods\":[{\"main\":\"c1[K],d1[K]\"}]}";
    // A chapter without a positive bpm or without baseBeats is dropped, so a tune behind it
    // becomes the first chapter and plays. A chapter that only lacks periods is kept, stays first,
    // and makes the song unplayable even with a tune behind it.
    const struct {
        const char* name;
        std::string json;
        bool playable;
    } cases[] = {
        {"a tune", "{\"chapters\":[" + tune + "]}", true},
        {"an empty object", "{}", false},
        {"no chapters", "{\"chapters\":[]}", false},
        {"chapters that are no list", "{\"chapters\":7}", false},
        {"only a chapter without a tempo", "{\"chapters\":[{\"bpm\":0,\"baseBeats\":32,\"periods\":[{\"main\":\"c1[K]\"}]}]}",
         false},
        {"only a chapter without base beats", "{\"chapters\":[{\"bpm\":120,\"periods\":[{\"main\":\"c1[K]\"}]}]}", false},
        {"a refused chapter before a tune", "{\"chapters\":[{\"bpm\":-4,\"baseBeats\":32}," + tune + "]}", true},
        {"a chapter without periods", "{\"chapters\":[{\"bpm\":120,\"baseBeats\":32,\"periods\":[]}]}", false},
        {"a chapter without periods before a tune", "{\"chapters\":[{\"bpm\":120,\"baseBeats\":32}," + tune + "]}",
         false},
        {"a first period with an empty main voice",
         "{\"chapters\":[{\"bpm\":120,\"baseBeats\":32,\"periods\":[{\"main\":\"\",\"second\":\"c1[K]\"},"
         "{\"main\":\"c1[K]\"}]}]}",
         false},
        {"a first period of commas", "{\"chapters\":[{\"bpm\":120,\"baseBeats\":32,\"periods\":[{\"main\":\",,\"}]}]}",
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SongModel song;
        song.setFileName("case.json");
        // All these files must be read successfully, so a false answer below comes from the check
        // and not from a failed read.
        ASSERT_TRUE(SongManager::readSongText(&song, base64(c.json)));
        EXPECT_EQ(SongOpenCheck::holdsSomethingToPlay(&song), c.playable);
        // The model is a local variable, and the content that the reader gave it is released here
        // before the next case.
        SongManager::releaseSongContent(&song);
    }
    EXPECT_FALSE(SongOpenCheck::holdsSomethingToPlay(nullptr));
}

} // namespace
