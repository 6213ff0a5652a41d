// Loads every shipped resource through the engine, the way the game reads it.
#include <gtest/gtest.h>

#include <rapidjson/document.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <cstdlib>
#include <vector>

#include <unistd.h>

#include "app/ResourceKey.h"
#include "common/Base64.h"
#include "data/SongManager.h"
#include "engine/storage/KeyValueStore.h"
#include "model/NoteNameTable.h"
#include "model/SongModel.h"
#include "model/SongNoteModel.h"
#include "common/CStrinCfg.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/RefPtr.h"
#include "engine/files/FileUtils.h"
#include "engine/nodes/ParticleSystemQuad.h"
#include "engine/nodes/SpriteFrame.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "engine/render/Texture.h"
#include "engine/render/Image.h"
#include "engine/text/Font.h"
#include "engine/text/FontLibrary.h"
#include "gui/zemDataDecode.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

// Fixed at compile time, so the manifest, the fixtures and the resources are found whatever folder
// the tests are started from.
const std::string kSource = LUMBRASTEL_SOURCE_DIR;
// Samples decode only once the mixer is open; the dummy driver opens everywhere.
const bool kDummyAudioDriver = ::setenv("SDL_AUDIODRIVER", "dummy", 0) == 0;

// Folder names under language/, in the spelling of the shipped folders. They must match the "type"
// values in data/language_support.json, which DataFilesParseWithTheFieldsTheGameReads compares as
// a set, so a new language has to be added in both places.
const char* const kLanguages[] = {"english", "chinese", "chinese_tradition", "french", "italian", "german",
                                  "spanish", "dutch", "russian", "korean", "japanese", "hungrian",
                                  "portuguese", "arabic", "norwegain", "polish", "vietnamese"};

// Gives one entry per line and skips empty lines and those starting with '#'. A file that cannot
// be opened gives an empty list and no error, which is why several tests assert the size before
// they loop.
std::vector<std::string> readLines(const std::string& path)
{
    std::vector<std::string> lines;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line))
        if (!line.empty() && line[0] != '#')
            lines.push_back(line);
    return lines;
}

bool endsWith(const std::string& s, const std::string& tail)
{
    // The length is compared first, because the subtraction would wrap for a string shorter than
    // the tail.
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// Takes its paths from the manifest and not from the folder, in manifest order. The match is
// case-sensitive, so ".png" does not find ".PNG".
std::vector<std::string> shipped(const std::string& tail)
{
    std::vector<std::string> found;
    for (const std::string& path : readLines(kSource + "/tools/manifest.txt"))
        if (endsWith(path, tail))
            found.push_back(path);
    return found;
}

// UTF-8 to code points; the tables are ours, so malformed text is a fault worth seeing.
std::vector<uint32_t> codePoints(const std::string& text, bool& ok)
{
    // The result and the flag go together: at a bad lead byte or a cut sequence the flag turns
    // false, and the code points decoded up to there are still returned.
    std::vector<uint32_t> out;
    ok = true;
    for (size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        // The high bits of the lead byte tell how many bytes follow: 0xxxxxxx none, 110xxxxx one,
        // 1110xxxx two, 11110xxx three. Other patterns, such as a continuation byte in lead
        // position, give -1.
        const int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        // The negative case is tested first, before extra enters unsigned arithmetic. A longer
        // sequence must end inside the text: C3 A9 alone gives 0 + 1 = 1, below the size of 2, and
        // passes, while a lone C3 gives 1 against a size of 1 and is refused.
        if (extra < 0 || i + extra >= text.size() + (extra == 0 ? 1 : 0)) {
            ok = false;
            return out;
        }
        // The mask strips the length bits from the lead byte, and each further byte adds six bits.
        // For C3 A9 this is C3 & 1F = 3, then (3 << 6) | 29 = E9, in hexadecimal.
        uint32_t cp = extra == 0 ? c : c & (0x3F >> extra);
        for (int k = 1; k <= extra; ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        out.push_back(cp);
        i += extra + 1;
    }
    return out;
}

// Points the engine's file lookup at the Resources folder of the source tree and installs the
// picture decoder, so that tests name files by the paths the manifest lists. Tear-down drops the
// singletons that the tests fill, which keeps the hook, the fonts and the chosen language from
// reaching the next test.
class ManifestTest : public enginetest::EngineTest {
protected:
    void SetUp() override
    {
        // The base fixture is set up first and torn down last, so the engine is there for as long
        // as the file hooks and fonts are.
        EngineTest::SetUp();
        FileUtils* files = FileUtils::getInstance();
        files->setResourceRoot(kSource + "/Resources");
        // The same hook the application installs at launch.
        files->setDataDecodeFun(zem_DataDecodeFun);
        // Decoding is switched on by file extension, so both picture types need their own call
        // with the key.
        files->setEnableDataCrypto("png", kResourceKey);
        files->setEnableDataCrypto("jpg", kResourceKey);
    }
    void TearDown() override
    {
        // Some tests switch the string table to a single language. Releasing the instance and
        // restoring the default file are both needed, or the last language would stay in force.
        CStrinCfg::releaseInstance();
        CStrinCfg::setStringFile(CStrinCfg::kDefaultStringFile);
        FontLibrary::destroyInstance();
        FileUtils::destroyInstance();
        EngineTest::TearDown();
    }

    // A parse error is not reported here. The fresh document then stays null, so callers check
    // IsArray or IsObject before they reach for a member.
    static rapidjson::Document parseJson(const std::string& text)
    {
        rapidjson::Document doc;
        doc.Parse(text.c_str(), text.size());
        return doc;
    }
};

TEST_F(ManifestTest, ListsExactlyTheFilesUnderResources)
{
    const std::vector<std::string> paths = readLines(kSource + "/tools/manifest.txt");
    // A missing manifest reads as an empty list, and without this assertion the loop below would
    // pass having checked nothing.
    ASSERT_GT(paths.size(), 0u) << "tools/manifest.txt is missing: run tools/build-resources";
    // The order is that of std::string, byte by byte, so a list sorted by locale rules can fail
    // here.
    EXPECT_TRUE(std::is_sorted(paths.begin(), paths.end()));
    for (const std::string& path : paths)
        EXPECT_TRUE(FileUtils::getInstance()->isFileExist(path)) << path;
}

TEST_F(ManifestTest, EveryFileTheGameNamesIsShipped)
{
    const std::vector<std::string> paths = readLines(kSource + "/tools/manifest.txt");
    // Names are looked up in the manifest and not on disk, so a file that lies in the folder but
    // is not listed still counts as not shipped.
    const std::set<std::string> have(paths.begin(), paths.end());
    const std::vector<std::string> named = readLines(kSource + "/tests/fixtures/resources/named_files.txt");
    ASSERT_GT(named.size(), 0u);
    for (const std::string& path : named)
        EXPECT_TRUE(have.count(path)) << "not shipped: " << path;
}

TEST_F(ManifestTest, EveryPictureIsScrambledAndDecodes)
{
    std::vector<std::string> pictures = shipped(".png");
    const std::vector<std::string> photos = shipped(".jpg");
    ASSERT_GT(pictures.size(), 0u);
    ASSERT_GT(photos.size(), 0u);
    pictures.insert(pictures.end(), photos.begin(), photos.end());
    for (const std::string& path : pictures) {
        // Read with a plain stream, past the engine's decode hook, so that the bytes checked for
        // the marker are the ones on disk. The image load further down then has to cope with the
        // same file through the engine.
        std::ifstream in(kSource + "/Resources/" + path, std::ios::binary);
        const std::vector<char> raw((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // Must stay fatal: for a file shorter than the marker, the subtraction below would wrap
        // and the comparison would read outside the buffer.
        ASSERT_GE(raw.size(), static_cast<size_t>(kDataCryptoMarkerLength)) << path;
        EXPECT_EQ(0, std::memcmp(raw.data() + raw.size() - kDataCryptoMarkerLength, kDataCryptoMarker,
                                 kDataCryptoMarkerLength))
            << "not scrambled: " << path;
        Image image;
        EXPECT_TRUE(image.initWithImageFile(path)) << path;
    }
}

TEST_F(ManifestTest, SheetsHoldEveryFrameTheGameLooksUp)
{
    SpriteFrameCache* cache = SpriteFrameCache::getInstance();
    // A sheet that fails to load stops the test here, instead of reporting each of its frames as
    // absent later on.
    for (const char* sheet : {"img/home.plist", "img/challenge.plist", "img/effects.plist", "img/game.plist"})
        ASSERT_TRUE(cache->addSpriteFramesWithFile(sheet)) << sheet;
    for (const std::string& name : readLines(kSource + "/tests/fixtures/resources/named_frames.txt"))
        EXPECT_NE(cache->getSpriteFrameByName(name), nullptr) << "no frame " << name;
    // Nine-slice insets of the level bar's fill and of the menu card need room around them.
    const Rect front = cache->getSpriteFrameByName("level_progress/front.png")->getRect();
    EXPECT_GE(front.size.width, 136);
    EXPECT_GE(front.size.height, 28);
    const Rect card = cache->getSpriteFrameByName("item_bg.png")->getRect();
    EXPECT_GT(card.size.width, 153);
    EXPECT_GT(card.size.height, 153);
    // The cache is a shared singleton, so the frames are dropped to keep later tests from finding
    // them there.
    cache->removeSpriteFrames();
}

TEST_F(ManifestTest, EveryLanguageSheetHoldsTheSameWordedFrames)
{
    SpriteFrameCache* cache = SpriteFrameCache::getInstance();
    for (const char* language : kLanguages) {
        const std::string sheet = std::string("language/") + language + "/multilanguage.plist";
        ASSERT_TRUE(cache->addSpriteFramesWithFile(sheet)) << sheet;
        for (const char* name : {"game_start.png", "relive_dialog_title.png", "tips_accept_relive_ads.png",
                                 "bk_t_1112.png", "bk_t_1121.png", "challenge_fail.png"}) {
            // A null frame has to end the test at the next line, since its rectangle and texture
            // are read right after.
            SpriteFrame* frame = cache->getSpriteFrameByName(name);
            ASSERT_NE(frame, nullptr) << language << ": " << name;
            // The rectangle comes from the list file and the size from the picture, so this
            // catches a sheet whose two halves do not belong together, for instance after only one
            // of them was rebuilt.
            const Rect r = frame->getRect();
            EXPECT_LE(r.origin.x + r.size.width, frame->getTexture()->getPixelsWide()) << language << name;
            EXPECT_LE(r.origin.y + r.size.height, frame->getTexture()->getPixelsHigh()) << language << name;
        }
        // The sheets use the same frame names, so the cache must be emptied between languages.
        // Otherwise a frame left from one language could stand in for one that the next sheet
        // lacks.
        cache->removeSpriteFrames();
    }
}

TEST_F(ManifestTest, DigitStripsHaveTheirCellsAndSizes)
{
    // The cell count tells where a strip begins. Ten cells run from '0' to '9'; the thirteen of
    // num_blue.png start three characters earlier, at '-', followed by '.' and '/'.
    struct Strip {
        const char* path;
        int cellWidth, cellHeight, cells;
    };
    // Cells run in character order from the strip's first character to '9'; the results' score
    // strip has one more, its minus after the '9'.
    const Strip strips[] = {
        {"img/number/level_progress.png", 18, 25, 10},      {"merge/shuzimerge.png", 17, 24, 10},
        {"num_blue.png", 17, 25, 13},                       {"img/number/game_long_tile_score.png", 51, 87, 11},
        {"img/number/game_score.png", 54, 68, 10},          {"img/number/song_info_best_score.png", 36, 54, 10},
        {"img/number/dialog_confirm_val.png", 23, 34, 10},  {"img/number/relive_counter.png", 56, 80, 10},
        {"img/number/home_top_diamond_gold.png", 17, 27, 10}, {"img/number/person_info_ads.png", 26, 32, 11},
        {"img/number/home_num.png", 31, 55, 13},            {"img/number/song_index.png", 18, 24, 10},
        {"img/number/over_score.png", 80, 139, 11},         {"img/number/over_classic_mode_score.png", 80, 139, 12},
        {"img/number/level_val.png", 22, 28, 10},           {"img/number/video_reward.png", 42, 59, 10},
    };
    for (const Strip& s : strips) {
        Image image;
        ASSERT_TRUE(image.initWithImageFile(s.path)) << s.path;
        // The cells lie side by side in one row without gaps, so the width must be an exact
        // multiple: 18 * 10 = 180 for the first strip and 17 * 13 = 221 for num_blue.png. One
        // stray column of pixels is enough to fail.
        EXPECT_EQ(image.getWidth(), s.cellWidth * s.cells) << s.path;
        EXPECT_EQ(image.getHeight(), s.cellHeight) << s.path;
    }
}

TEST_F(ManifestTest, SizesTheLayoutsRelyOn)
{
    struct MinSize {
        const char* path;
        int width, height;
    };
    const MinSize sizes[] = {
        {"img/game_songinfo_bg.png", 720, 320},  // read with the rectangle (0, 0, 720, 320)
        {"img/game_bg.jpg", 720, 1280},
        {"img/home_bg.jpg", 720, 1280},
    };
    for (const MinSize& s : sizes) {
        Image image;
        ASSERT_TRUE(image.initWithImageFile(s.path)) << s.path;
        // These are lower bounds, so a larger picture passes; a smaller one would not cover the
        // area the layout takes from it.
        EXPECT_GE(image.getWidth(), s.width) << s.path;
        EXPECT_GE(image.getHeight(), s.height) << s.path;
    }
    // This pair is held to each other and not to fixed numbers, so both can be redrawn at a new
    // size as long as it is done together.
    Image enabled, disabled;
    ASSERT_TRUE(enabled.initWithImageFile("img/setting_item_bg.png"));
    ASSERT_TRUE(disabled.initWithImageFile("img/setting_item_bg_disable.png"));
    EXPECT_EQ(enabled.getWidth(), disabled.getWidth());
    EXPECT_EQ(enabled.getHeight(), disabled.getHeight());
}

TEST_F(ManifestTest, ParticleListsMakeEmittersWithTheirTextures)
{
    const std::vector<std::string> lists = shipped(".plist");
    int emitters = 0;
    for (const std::string& path : lists) {
        // The manifest's .plist files include the sprite sheets too, so only paths whose first
        // nine characters are "particle/" go on. A shorter path simply compares as different.
        if (path.compare(0, 9, "particle/") != 0)
            continue;
        ++emitters;
        // The smart pointer holds a reference while the checks below read the emitter, and gives
        // it up at the end of each pass.
        RefPtr<ParticleSystemQuad> system(ParticleSystemQuad::create(path));
        ASSERT_TRUE(system) << path;
        EXPECT_GT(system->getTotalParticles(), 0) << path;
        EXPECT_NE(system->getTexture(), nullptr) << path;
    }
    // The exact count catches a list that was lost or added, and also a filter that matches
    // nothing, in which case the loop would pass without a single check. It has to change along
    // with the shipped effects.
    EXPECT_EQ(emitters, 7);
}

TEST_F(ManifestTest, EveryPianoKeyAndEffectSoundLoads)
{
    AudioEngine* audio = AudioEngine::getInstance();
    ASSERT_TRUE(audio->isDeviceOpen()) << "the tests run with SDL's dummy audio driver";
    // Gathers the expected sounds in three groups: one sample for each note name, the "empty"
    // sample, and the listed files of two folders. The first two are built from names, so an
    // absent sample shows up as a failed load.
    std::vector<std::string> sounds;
    // The sample player asks for "music/<name>.mp3" with the note table's own names, "#" included,
    // and "empty" is a name like any other there.
    for (int i = 0; i < NoteNameTable::KEY_COUNT; ++i)
        sounds.push_back(std::string("music/") + NoteNameTable::nameAt(i) + ".mp3");
    sounds.push_back("music/empty.mp3");
    // Moon shooting keeps its songs, laugh and hit sounds beside its pictures.
    for (const std::string& path : shipped(".mp3"))
        if (path.compare(0, 6, "audio/") == 0 || path.compare(0, 25, "img/challenge/shoot_moon/") == 0)
            sounds.push_back(path);
    // The note samples plus the two folders must account for each listed .mp3. A file put anywhere
    // else, such as an extra sample under music/ that no note name asks for, makes the left side
    // larger.
    EXPECT_EQ(shipped(".mp3").size(), sounds.size()) << "a sound that nothing plays is shipped";
    for (const std::string& path : sounds)
        EXPECT_TRUE(audio->preloadEffect(path)) << path;
    // Unloading waits until the whole set has been tried, and leaves the shared audio engine
    // without these sounds for the tests that follow.
    for (const std::string& path : sounds)
        audio->unloadEffect(path);
}

TEST_F(ManifestTest, SongListAndEverySongDecodeToNotesTheGameReads)
{
    FileUtils* files = FileUtils::getInstance();
    const std::string listText = files->getStringFromFile("data/song_list.data");
    // The decoder stops at the first character outside the alphabet, so a line break would cut it.
    ASSERT_FALSE(listText.empty());
    EXPECT_TRUE(std::all_of(listText.begin(), listText.end(), [](char c) { return isBase64Char(c) || c == '='; }));
    // The list and the songs share one format: the text is decoded first and the result is then
    // parsed as JSON. Bad data at either stage shows up as a document that is not an object.
    rapidjson::Document list = parseJson(peloParseData(listText));
    ASSERT_TRUE(list.IsObject() && list["song_list"].IsArray());
    const auto& songs = list["song_list"];
    EXPECT_GE(songs.Size(), 30u);
    EXPECT_LE(songs.Size(), 100u);
    // insert reports false for a value already present, which is how a repeated id is caught. Lock
    // types are only collected here and compared after the loop.
    std::set<int> ids;
    std::set<int> lockTypes;
    for (const auto& song : songs.GetArray()) {
        const std::string name = song["name"].GetString();
        EXPECT_TRUE(ids.insert(song["id"].GetInt()).second) << name;
        for (const char* title : {"nameEN", "nameCN", "nameTW", "nameAR", "nameRU"})
            EXPECT_GT(song[title].GetStringLength(), 0u) << name << " " << title;
        lockTypes.insert(song["lock_type"].GetInt());
        EXPECT_GT(song["tiles"].GetInt(), 0) << name;
        EXPECT_GE(song["score"].GetInt(), song["tiles"].GetInt()) << name;

        // The song's file is named by its "name" field, so that field has to match the file and
        // not just be a readable title.
        const std::string text = files->getStringFromFile("song/" + name);
        ASSERT_FALSE(text.empty()) << name;
        rapidjson::Document doc = parseJson(peloParseData(text));
        ASSERT_TRUE(doc.IsObject() && doc["chapters"].IsArray()) << name;
        ASSERT_GE(doc["chapters"].Size(), 1u);
        EXPECT_LE(doc["chapters"].Size(), 10u);
        for (const auto& chapter : doc["chapters"].GetArray()) {
            EXPECT_GT(chapter["bpm"].GetInt(), 0) << name;
            EXPECT_GT(chapter["baseBeats"].GetDouble(), 0.0) << name;
            ASSERT_LE(chapter["periods"].Size(), 100u) << name;
            for (const auto& period : chapter["periods"].GetArray()) {
                // Slot 0 sums the beats of "main" and slot 1 those of "second". Both start again
                // at zero for each period, so the voices must agree period by period: notes of 4
                // and 4 beats match a single note of 8, but a surplus in one period cannot make up
                // for a gap in the next.
                int beats[2] = {0, 0};
                int voice = 0;
                for (const char* part : {"main", "second"}) {
                    std::stringstream tokens(period[part].GetString());
                    std::string token;
                    int count = 0;
                    // Splitting this way gives no extra token for a comma at the end, while two
                    // commas in a row give an empty one, which is skipped and not counted.
                    while (std::getline(tokens, token, ',')) {
                        if (token.empty())
                            continue;
                        // The reader hands the note over with one reference, the caller's.
                        SongNoteModel* note = SongNoteModel::create(token);
                        ASSERT_TRUE(note) << name << ": " << token;
                        EXPECT_GT(note->getNoteBeats(), 0) << name << ": " << token;
                        EXPECT_GE(note->getLength(), 1.0f) << name << ": " << token;
                        beats[voice] += note->getNoteBeats();
                        note->release();
                        ++count;
                    }
                    EXPECT_LE(count, 200) << name;
                    ++voice;
                }
                // The accompaniment fills the same time as the melody, so no second note is skipped.
                EXPECT_EQ(beats[0], beats[1]) << name;
            }
        }
    }
    // Compared over the whole list, so each of the three lock types must occur at least once and
    // no other may.
    EXPECT_EQ(lockTypes, (std::set<int>{0, 1, 2}));
}

TEST_F(ManifestTest, CatalogueScoresAreWhatTheGameCountsForEachSong)
{
    const std::filesystem::path writable =
        std::filesystem::temp_directory_path() / ("manifest-" + std::to_string(::getpid()));
    std::filesystem::create_directories(writable);
    // Set before the song manager is first asked for, so that what gets saved during the test
    // lands in the folder removed at the end.
    FileUtils::getInstance()->setWritablePath(writable.string());
    SongManager* songs = SongManager::getInstance();
    ASSERT_GE(songs->getSongCount(), 30);
    // The catalogue's numbers have to be copied out now, because calculateTilesScores replaces
    // them in the same song objects. Read afterwards, they would be compared with themselves.
    std::map<int, std::pair<int, int>> listed;
    for (int i = 0; i < songs->getSongCount(); ++i) {
        SongModel* song = songs->getSongByPosition(i);
        listed[song->getID()] = {song->getMaxScore(), song->getMaxTiles()};
    }
    songs->calculateTilesScores();
    for (int i = 0; i < songs->getSongCount(); ++i) {
        SongModel* song = songs->getSongByPosition(i);
        EXPECT_TRUE(song->getIsSongLoaded()) << song->getFileName();
        // Matching goes by song id and not by position, and the pair compares score and tiles in
        // one step.
        EXPECT_EQ(listed[song->getID()], std::make_pair(song->getMaxScore(), song->getMaxTiles()))
            << song->getFileName() << ": the catalogue's score and tiles differ from the song's";
        EXPECT_GT(song->getPlayTime(), 20.0f) << song->getFileName();
    }
    // Both singletons go before the folder is deleted, so neither is left working on files that no
    // longer exist, and later tests start with new ones.
    SongManager::destroyInstance();
    KeyValueStore::destroyInstance();
    std::filesystem::remove_all(writable);
}

TEST_F(ManifestTest, DataFilesParseWithTheFieldsTheGameReads)
{
    FileUtils* files = FileUtils::getInstance();
    rapidjson::Document instruments = parseJson(files->getStringFromFile("data/instrument.json"));
    ASSERT_TRUE(instruments.IsArray());
    // Compared for equality below, so a new instrument type must be added here as well as to the
    // data file. A type may occur on several entries, since only the set of names counts.
    const std::set<std::string> types = {"piano", "piano_bright", "piano_electric", "piano_honky", "musicbox",
                                         "tinklebel", "guitar", "bass", "taiko"};
    std::set<std::string> seen;
    for (const auto& item : instruments.GetArray()) {
        // Presence is tested before the value is read, because RapidJSON asserts when operator[]
        // is given a name that the object does not have.
        ASSERT_TRUE(item.HasMember("type") && item["type"].IsString() && item.HasMember("level") && item["level"].IsInt());
        seen.insert(item["type"].GetString());
        ASSERT_TRUE(item["color"].IsArray() && item["color"].Size() == 3);
    }
    EXPECT_EQ(seen, types);

    rapidjson::Document challenges = parseJson(files->getStringFromFile("data/challenge_list.json"));
    ASSERT_TRUE(challenges.IsObject() && challenges["challenge_list"].IsArray());
    // The spelling, including the one "CM_" entry, has to match the data exactly. Several
    // challenges may share a mode, but each mode must be used by at least one.
    const std::set<std::string> modes = {"GM_Vellico", "GM_JieTi", "GM_PinIt", "GM_Pyramid", "GM_FLYSKY", "GM_Move",
                                         "GM_Rotate", "GM_Orbits", "GM_DaYueLiang", "GM_JinGuBang", "GM_JingDian",
                                         "GM_Endless", "GM_Relay", "GM_Candle", "GM_BlockTen", "GM_Merge", "GM_Timed",
                                         "GM_Lightning", "GM_CircleJump", "CM_Crossing", "GM_Hidden", "GM_Flap",
                                         "GM_Frozen", "GM_Swing"};
    std::set<std::string> seenModes;
    std::set<int> ids;
    for (const auto& c : challenges["challenge_list"].GetArray()) {
        // Ids run from 0 to 35 without repeats, which leaves room for 36 challenges at most; gaps
        // are allowed.
        const int id = c["id"].GetInt();
        EXPECT_TRUE(id >= 0 && id <= 35) << id;
        EXPECT_TRUE(ids.insert(id).second) << "duplicate id " << id;
        for (const char* name : {"nameEN", "nameCN", "nameTW", "gameMode"})
            EXPECT_TRUE(c[name].IsString() && c[name].GetStringLength() > 0) << name;
        seenModes.insert(c["gameMode"].GetString());
        EXPECT_TRUE(c["leaderboard"]["android"].IsString());
        // Icons are named by "index" and not by "id": an index of 7 needs both
        // img/challenge_icon/7.png and img/challenge_icon/home_7.png.
        const int index = c["index"].GetInt();
        for (const char* icon : {"img/challenge_icon/%d.png", "img/challenge_icon/home_%d.png"}) {
            // The longer pattern has 28 fixed characters, an int takes up to 11 and the terminator
            // one, so 40 of the 64 bytes are the most that is used.
            char path[64];
            std::snprintf(path, sizeof path, icon, index);
            EXPECT_TRUE(files->isFileExist(path)) << path;
        }
    }
    EXPECT_EQ(seenModes, modes);

    rapidjson::Document languages = parseJson(files->getStringFromFile("data/language_support.json"));
    ASSERT_TRUE(languages.IsArray());
    std::set<std::string> folders;
    for (const auto& l : languages.GetArray()) {
        folders.insert(l["type"].GetString());
        EXPECT_GT(l["name"].GetStringLength(), 0u);
    }
    // Set equality works both ways: a language offered without an entry in kLanguages fails, and
    // so does an entry that the data file does not offer.
    EXPECT_EQ(folders, std::set<std::string>(std::begin(kLanguages), std::end(kLanguages)));
}

TEST_F(ManifestTest, EveryKeyResolvesInEveryLanguage)
{
    // The default table is read first as the reference: its size is what the languages are
    // measured against, and its texts are kept to spot entries that were never translated.
    CStrinCfg::setStringFile("config/strMap.xml");
    CStrinCfg::releaseInstance();
    const size_t keyCount = CStrinCfg::getInstance()->size();
    const std::vector<std::string> keys = readLines(kSource + "/tests/fixtures/resources/string_keys.txt");
    ASSERT_GT(keys.size(), 0u);
    std::map<std::string, std::string> english;
    for (const std::string& key : keys)
        english[key] = getLocalString(key);

    for (const char* language : kLanguages) {
        // The loaded table is dropped so that the next getInstance reads the file set below.
        // Without the release, the table of the language before would be checked again.
        CStrinCfg::releaseInstance();
        CStrinCfg::setStringFile(std::string("language/") + language + "/config/strMap.xml");
        EXPECT_EQ(CStrinCfg::getInstance()->size(), keyCount) << language;
        int untranslated = 0;
        for (const std::string& key : keys) {
            const std::string text = getLocalString(key);
            // A lookup that fails is recognised by getting the key itself back, so no text may be
            // identical to its key.
            EXPECT_NE(text, key) << language << ": " << key;
            if (std::string(language) != "english" && text == english[key])
                ++untranslated;
            // Formats take exactly one integer, whatever the language.
            if (key == "level_unlock" || key == "level_up_title") {
                // The second search starts just past the first percent sign, so no other may
                // follow it. "Level %d" passes, while "%d of %d" fails, and so does "%d%%".
                const size_t first = text.find("%d");
                EXPECT_NE(first, std::string::npos) << language << ": " << key;
                EXPECT_EQ(text.find('%', first + 1), std::string::npos) << language << ": " << key;
            }
        }
        // A few words are the same across languages ("Piano", "Bass"), but never most of a table.
        EXPECT_LT(untranslated, static_cast<int>(keys.size()) / 4) << language;
    }
}

TEST_F(ManifestTest, FontsOpenAndTheChainDrawsEveryLanguage)
{
    FontLibrary* fonts = FontLibrary::getInstance();
    for (const char* path : {"fonts/arial.ttf", "fonts/fradm.ttf", "fonts/jianti.ttf"})
        EXPECT_NE(fonts->getFont(path, 24), nullptr) << path;
    // Filled from the shipped fallback list, so the test covers the fonts named there and not the
    // three opened above, unless they are listed too.
    std::vector<Font*> chain;
    for (const std::string& path : readLines(kSource + "/Resources/fonts/fallback.txt")) {
        Font* font = fonts->getFont(path, 24);
        ASSERT_NE(font, nullptr) << path;
        chain.push_back(font);
    }
    const std::vector<std::string> keys = readLines(kSource + "/tests/fixtures/resources/string_keys.txt");
    for (const char* language : kLanguages) {
        CStrinCfg::releaseInstance();
        CStrinCfg::setStringFile(std::string("language/") + language + "/config/strMap.xml");
        std::vector<std::string> texts;
        for (const std::string& key : keys)
            texts.push_back(getLocalString(key));
        // The whole JSON text is checked as one string, because it holds the names under which the
        // languages are offered. Its punctuation has to be drawable as well.
        std::string names = FileUtils::getInstance()->getStringFromFile("data/language_support.json");
        texts.push_back(names);
        for (const std::string& text : texts) {
            bool ok = false;
            // codePoints runs once, before the first pass, and sets the flag then. For malformed
            // text the characters before the fault are still looked up, and the check after the
            // loop reports the text itself.
            for (uint32_t cp : codePoints(text, ok)) {
                // Control characters such as line breaks are not drawn, so no glyph is asked for.
                if (cp < 0x20)
                    continue;
                // One font that has the glyph is enough, so the order of the chain plays no part
                // in this check.
                const bool drawn = std::any_of(chain.begin(), chain.end(), [cp](Font* f) { return f->hasGlyph(cp); });
                EXPECT_TRUE(drawn) << language << ": no font draws U+" << std::hex << cp << " in \"" << text << "\"";
            }
            EXPECT_TRUE(ok) << language << ": not UTF-8: " << text;
        }
    }
}

} // namespace
