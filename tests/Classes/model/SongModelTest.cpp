/*
 * Checks the song tree and the instrument names. A song holds chapters, a chapter holds periods,
 * and a period holds main and second notes, all given as pointers to objects the test makes. The
 * tables are filled to their limits to see the next add refused, then a small tree is exported as
 * nested JSON text. Instrument names are checked apart from the tree, against their enumerators.
 */
#include <gtest/gtest.h>

#include <memory>

#include "model/MusicInstrumentModel.h"
#include "model/SongChapterModel.h"
#include "model/SongModel.h"
#include "model/SongName.h"
#include "model/SongNoteModel.h"
#include "model/SongPeriodModel.h"

namespace {

TEST(SongModel, TablesRefuseWhatDoesNotFit)
{
    SongModel song;
    // One chapter more than fits. The refused add returns false and leaves the length unchanged,
    // so the result is how a caller learns that its chapter was not taken.
    SongChapterModel chapters[SongModel::MAX_CHAPTERS + 1];
    for (int i = 0; i < SongModel::MAX_CHAPTERS; ++i)
        EXPECT_TRUE(song.addChapter(&chapters[i]));
    EXPECT_FALSE(song.addChapter(&chapters[SongModel::MAX_CHAPTERS]));
    EXPECT_EQ(song.getChapterLength(), SongModel::MAX_CHAPTERS);
    EXPECT_EQ(song.getChapter(SongModel::MAX_CHAPTERS), nullptr);
    EXPECT_EQ(song.getChapter(-1), nullptr);

    SongChapterModel chapter;
    SongPeriodModel period;
    // The same period is added each time: a repeat is not filtered out, so each add uses up a
    // place.
    for (int i = 0; i < SongChapterModel::MAX_PERIODS; ++i)
        EXPECT_TRUE(chapter.addPeriod(&period));
    EXPECT_FALSE(chapter.addPeriod(&period));
    EXPECT_EQ(chapter.getPeriodLength(), SongChapterModel::MAX_PERIODS);

    SongNoteModel note;
    for (int i = 0; i < SongPeriodModel::MAX_NOTES; ++i) {
        EXPECT_TRUE(period.addMainNote(&note));
        EXPECT_TRUE(period.addSecondNote(&note));
    }
    EXPECT_FALSE(period.addMainNote(&note));
    EXPECT_FALSE(period.addSecondNote(&note));
    EXPECT_EQ(period.getMainLength(), SongPeriodModel::MAX_NOTES);
    EXPECT_EQ(period.getMainNote(SongPeriodModel::MAX_NOTES), nullptr);
    // A length set past the table through its setter still never reads past it.
    period.setMainLength(500);
    EXPECT_EQ(period.getMainNote(300), nullptr);
}

TEST(SongModel, ExportsChaptersPeriodsAndTokens)
{
    SongName names;
    names.setNameEN("Ode");
    SongModel song;
    song.setID(7);
    song.setAuthor("anon");
    song.setSongLanguage(&names);
    SongChapterModel chapter;
    chapter.setBPM(120);
    // 128 / 32 = 4, which the export writes as "4/4".
    chapter.setBaseBeats(32.0f);
    song.addChapter(&chapter);
    SongPeriodModel period;
    chapter.addPeriod(&period);
    std::unique_ptr<SongNoteModel> a(SongNoteModel::create("c1[L]"));
    std::unique_ptr<SongNoteModel> b(SongNoteModel::create("(c1&e1)[KL]"));
    // "O" is read as the name "mute", so the export below has "mute[J]" and not the token as
    // given.
    std::unique_ptr<SongNoteModel> rest(SongNoteModel::create("O[J]"));
    period.addMainNote(a.get());
    period.addMainNote(b.get());
    period.addSecondNote(rest.get());

    EXPECT_EQ(song.toJson(),
              "{\"id\":7,\"name\":\"Ode\",\"author\":\"anon\",\"chapters\":[{\"bpm\":120,\"beats\":\"4/4\","
              "\"baseBeats\":32.0,\"periods\":[{\"main\":\"c1[L],(c1&e1)[KL]\",\"second\":\"mute[J]\"}]}]}");

    // 128 / 1 gives 128/128, cut to three characters; no base beat writes 0 rather than dividing.
    chapter.setBaseBeats(1.0f);
    // The closing quote matters: an uncut "128/128" would not match this text.
    EXPECT_NE(song.toJson().find("\"beats\":\"128\""), std::string::npos);
    chapter.setBaseBeats(0.0f);
    EXPECT_NE(song.toJson().find("\"beats\":\"0/0\""), std::string::npos);
    song.setSongLanguage(nullptr);
    EXPECT_NE(song.toJson().find("\"name\":\"\""), std::string::npos);
}

TEST(MusicInstrumentModel, NamesGiveTheirPrograms)
{
    const struct {
        const char* name;
        MUSIC_INSTRUMENTS_TYPE type;
    } cases[] = {
        {"piano", MUSIC_INSTRUMENTS_PIANO},     {"piano_bright", MUSIC_INSTRUMENTS_PIANO_BRIGHT},
        {"piano_electric", MUSIC_INSTRUMENTS_PIANO_ELECTRIC}, {"piano_honky", MUSIC_INSTRUMENTS_PIANO_HONKY},
        {"musicbox", MUSIC_INSTRUMENTS_MUSICBOX}, {"tinklebel", MUSIC_INSTRUMENTS_TINKLEBEL},
        {"guitar", MUSIC_INSTRUMENTS_GUITAR},   {"bass", MUSIC_INSTRUMENTS_BASS},
        {"taiko", MUSIC_INSTRUMENTS_TAIKO},     {"violin", MUSIC_INSTRUMENTS_PIANO},
        {"", MUSIC_INSTRUMENTS_PIANO},          {nullptr, MUSIC_INSTRUMENTS_PIANO},
    };
    // "violin" is not among the known names and falls back to piano, as a null name does, so the
    // parser gives no sign of a failed lookup.
    for (const auto& c : cases)
        EXPECT_EQ(parseMusicInstrument(c.name), c.type) << (c.name ? c.name : "(null)");
    // The numeric values are pinned too, so reordering or renumbering the enumerators fails here.
    EXPECT_EQ(MUSIC_INSTRUMENTS_GUITAR, 27);
    EXPECT_EQ(MUSIC_INSTRUMENTS_TAIKO, 116);
    EXPECT_EQ(MusicInstrumentModel().getColor(), engine::Color3B(0, 0, 0));
}

} // namespace
