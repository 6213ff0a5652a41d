/*
 * Tests the catalogue of promoted games: choosing a language folder at start-up, turning replies
 * into games with icons on disk, keeping odd image addresses inside the icon folder, and sending
 * event requests. A game becomes ready when its icon file is there, whether downloaded or already
 * on disk, and an accepted reply that leaves nothing to download runs the finished call. Replies
 * come from the local server or are handed straight to onFullScreenFinished(). The catalogue, the
 * HTTP client, the language list and the search paths are shared by the process, so the fixture
 * resets them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "engine/actions/CallFunc.h"
#include "engine/platform/Device.h"
#include "engine/storage/KeyValueStore.h"
#include "myad/CAdPopView.h"
#include "myad/CHttpServer.h"
#include "myad/CMyGamesManager.h"
#include "tests/ad/myad/ServerFixture.h"

namespace {

const std::string kStr = "()Ljava/lang/String;";

class CMyGamesManagerTest : public platformtest::ServerFixture {
protected:
    void SetUp() override
    {
        ServerFixture::SetUp();
        // Making the catalogue can add a folder to the global search paths, so the old list is
        // kept here and put back in TearDown().
        savedPaths = engine::FileUtils::getInstance()->getSearchPaths();
        // The language list is static and can be filled before an instance exists, so it is
        // cleared separately from releaseInstance().
        CMyGamesManager::clearLanguages();
        setDevice("en", "US");
    }
    void TearDown() override
    {
        CMyGamesManager::releaseInstance();
        CHttpServer::releaseInstance();
        CMyGamesManager::clearLanguages();
        engine::FileUtils::getInstance()->setSearchPaths(savedPaths);
        ServerFixture::TearDown();
    }
    void setDevice(const std::string& language, const std::string& country)
    {
        // Captured by copy, because the function stays registered after this call returns. Tests
        // call setDevice() again to switch the language halfway.
        engine::JniHelper::registerStaticMethod(engine::Device::HELPER_CLASS, "getCurrentLanguage", kStr,
                                                [language] { return language; });
        engine::JniHelper::registerStaticMethod(engine::Device::HELPER_CLASS, "getCurrentCountry", kStr,
                                                [country] { return country; });
    }
    CMyGamesManager* catalogue() { return CMyGamesManager::getInstance(); }
    // Creates the catalogue if there is none, as getInstance() does, and hands on a reference, not
    // a copy.
    std::vector<sGamesInfo*>& fullScreen() { return catalogue()->getGamesInfoByType(CMyGamesManager::kTypeFullScreen); }
    bool iconsDone() { return stepUntil([this] { return catalogue()->getTransferCount() == 0; }); }

    std::vector<std::string> savedPaths;
};

TEST_F(CMyGamesManagerTest, StartUpAddsTheDeviceLanguagesFolderAfterTheSearchPaths)
{
    // With 1 and 0 listed, a French device falls back to english, and a Korean one does so even
    // with just 2 listed. Chinese with country TW and 2 listed gets no folder, so one search path
    // is expected there instead of two.
    const struct {
        std::vector<int> listed;
        const char* language;
        const char* country;
        const char* folder;
    } cases[] = {
        {{1, 0}, "fr", "FR", "english"},   {{1, 0}, "zh", "CN", "chinese"}, {{1, 0}, "en", "GB", "english"},
        {{2}, "zh", "TW", ""},             {{2}, "ko", "KR", "english"},    {{12}, "pt", "BR", "portuguess"},
    };
    for (const auto& c : cases) {
        // The folder is chosen while the instance is being made, so the order matters: release the
        // old one, list the languages, set the paths and the device, and then call catalogue().
        CMyGamesManager::releaseInstance();
        CMyGamesManager::clearLanguages();
        for (int language : c.listed)
            CMyGamesManager::addLanguage(language);
        engine::FileUtils::getInstance()->setSearchPaths({"first"});
        setDevice(c.language, c.country);
        catalogue();
        std::vector<std::string> expected{"first"};
        if (*c.folder)
            expected.push_back(c.folder);
        const std::vector<std::string> paths = engine::FileUtils::getInstance()->getSearchPaths();
        ASSERT_GE(paths.size(), 1u);
        EXPECT_EQ(catalogue()->getLanguageFolder(), c.folder) << c.language;
        EXPECT_EQ(paths.size(), expected.size()) << c.language;
        if (paths.size() == expected.size() && expected.size() == 2) {
            // The entry has to contain the folder name, not equal it, so a longer form of the path
            // passes too.
            EXPECT_NE(paths.back().find(c.folder), std::string::npos) << paths.back();
        }
    }
    catalogue()->setFilterString("Lumbrastel");
    // Setting the same filter again must still leave a single Android_ prefix in the serial.
    catalogue()->setFilterString("Lumbrastel");
    EXPECT_EQ(catalogue()->getSerial(), "Android_Lumbrastel");
    EXPECT_EQ(catalogue()->getInstalledList(), "null");  // no Java side: no installed apps
}

TEST_F(CMyGamesManagerTest, AFullScreenCatalogueFromTheServerBecomesReadyGamesWithTheirIcons)
{
    // The serial in the catalogue request comes from the HTTP client, so the filter is set there
    // and not on the catalogue.
    CHttpServer::getInstance()->setFilterIdAutoPlatform("Lumbrastel");
    // Of these three entries the first alone is usable: the second has no image address and the
    // third has a number for its name.
    server->answer("/api/Promotion",
                   200, R"({"Code":200,"Message":"","Data":[{"SN":"Android_Other","Name":"别的游戏;Other Game",)"
                        R"("StoreUrl":"market://details?id=other","ImgUrlSmall":"/img/other.png"},)"
                        R"({"Name":"No Icon","StoreUrl":"x"},{"Name":7,"StoreUrl":"x","ImgUrlSmall":"/a.png"}]})");
    server->answer("/img/other.png", 200, "icon bytes");
    catalogue()->doReauestGamesInfoByType(CMyGamesManager::kTypeFullScreen);
    // Waiting for the transfers alone would end at once, as none has begun before the reply is in.
    ASSERT_TRUE(stepUntil([this] { return !fullScreen().empty(); }));
    ASSERT_TRUE(iconsDone());

    ASSERT_EQ(fullScreen().size(), 1u);
    const sGamesInfo* game = fullScreen()[0];
    // The name holds two languages around a semicolon, and the device is set to en, which picks
    // the second part.
    EXPECT_EQ(game->name, "Other Game");
    EXPECT_EQ(game->serial, "Android_Other");
    EXPECT_EQ(game->storeUrl, "market://details?id=other");
    // The reply gave a path, and the server's base address is put in front of it.
    EXPECT_EQ(game->imageUrl, server->base() + "/img/other.png");
    // Searching backwards from position 0 can match just at the start, so a result of 0 means the
    // path begins with the icon folder.
    EXPECT_EQ(game->localPath.rfind(folder.path() + CMyGamesManager::kIconFolder, 0), 0u) << game->localPath;
    std::ifstream icon(game->localPath);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(icon), {}), "icon bytes");
    EXPECT_EQ(server->requests().front(), "GET /api/Promotion?type=2&sn=Android_Lumbrastel");

    // On a Chinese device the same reply gives the Chinese name.
    setDevice("zh", "CN");
    catalogue()->onFullScreenFinished(
        R"({"Data":[{"Name":"别的游戏;Other Game","StoreUrl":"s","ImgUrlSmall":"/img/other.png"}]})");
    ASSERT_EQ(fullScreen().size(), 1u);  // the icon is on disk already: ready at once, no download
    EXPECT_EQ(fullScreen()[0]->name, "别的游戏");
    EXPECT_EQ(catalogue()->getTransferCount(), 0u);
}

TEST_F(CMyGamesManagerTest, RefusedRepliesEmptyTheTypeAndAnEmptyQueueRunsTheFinishedCall)
{
    int finished = 0;
    catalogue()->setDownFinishedCall(engine::CallFunc::create([&] { ++finished; }));
    std::filesystem::create_directories(folder.path() + CMyGamesManager::kIconFolder);
    const std::string image = server->base() + "/img/a.png";
    std::ofstream(CMyGamesManager::localPathFor(image)) << "on disk";

    // The icon is on disk, so nothing needs downloading and the finished call runs inside this
    // call, without a step.
    catalogue()->onFullScreenFinished(R"({"Data":[{"Name":"A","StoreUrl":"s","ImgUrlSmall":"/img/a.png"}]})");
    ASSERT_EQ(fullScreen().size(), 1u);
    EXPECT_EQ(finished, 1);
    // Kept across the refused reply below, to show that the object outlives its place in the list.
    sGamesInfo* shown = fullScreen()[0];

    catalogue()->onFullScreenFinished(CHttpServer::kHttpError);  // a failed request changes nothing
    EXPECT_EQ(fullScreen().size(), 1u);
    // A code other than 200 empties the list without running the finished call, so the count is
    // still 1 until the next accepted reply makes it 2. Replies with no code at all, like the one
    // above, are accepted.
    catalogue()->onFullScreenFinished(R"({"Code":500,"Data":[{"Name":"A","StoreUrl":"s","ImgUrlSmall":"/img/a.png"}]})");
    EXPECT_TRUE(fullScreen().empty());
    EXPECT_EQ(shown->name, "A");  // parked, not deleted: a popup may still show it
    catalogue()->onFullScreenFinished(R"({"Data":[{"Name":"Whole","StoreUrl":"s","ImgUrlSmall":"/img/a.png"}]})");
    ASSERT_EQ(fullScreen().size(), 1u);
    EXPECT_EQ(fullScreen()[0]->name, "Whole");  // no ";": the name stays whole
    EXPECT_EQ(finished, 2);
    catalogue()->onFullScreenFinished(R"({"Code":200,"Data":{"Name":"A"}})");  // not a list: no games, queue runs
    EXPECT_TRUE(fullScreen().empty());
    EXPECT_EQ(finished, 3);
    // The call refers to the local finished, so it is taken out before that variable goes.
    catalogue()->setDownFinishedCall(nullptr);
}

TEST_F(CMyGamesManagerTest, HostileImageAddressesStayInsideTheIconFolder)
{
    // Storing a value gives the database a file whose size and content can be compared afterwards;
    // one of the image addresses below carries its name.
    engine::KeyValueStore::getInstance()->setStringForKey("golds", "1200");
    const std::string store = engine::KeyValueStore::getInstance()->getDatabasePath();
    const auto storeSize = std::filesystem::file_size(store);
    server->answer("/..", 200, "dots");
    server->answer("/", 200, "root");
    server->answer("/keyvalues.sqlite", 200, "not a database");
    // The last address starts with @: joined directly to the base, it would turn the server's name
    // into user info and the name after the @ into the host. The imageUrl check below therefore
    // asks for a slash right behind the base.
    catalogue()->onFullScreenFinished(
        R"({"Data":[{"Name":"a","StoreUrl":"s","ImgUrlSmall":".."},{"Name":"b","StoreUrl":"s","ImgUrlSmall":"/"},)"
        R"({"Name":"c","StoreUrl":"s","ImgUrlSmall":"/keyvalues.sqlite"},)"
        R"({"Name":"d","StoreUrl":"s","ImgUrlSmall":"@elsewhere.example/x.png"}]})");
    // Pending games and running transfers are counted separately, and both must be at zero before
    // the files are looked at.
    ASSERT_TRUE(stepUntil([this] { return catalogue()->getPendingCount(2) == 0 && catalogue()->getTransferCount() == 0; }));

    // How many of the four become ready is left open; those that do must keep both their file and
    // their address within bounds.
    for (const sGamesInfo* game : fullScreen()) {
        EXPECT_EQ(game->localPath.rfind(folder.path() + CMyGamesManager::kIconFolder, 0), 0u) << game->localPath;
        EXPECT_EQ(game->imageUrl.rfind(server->base() + "/", 0), 0u) << game->imageUrl;
    }
    EXPECT_EQ(std::filesystem::file_size(store), storeSize);
    EXPECT_EQ(engine::KeyValueStore::getInstance()->getStringForKey("golds"), "1200");
    // An icon saved beside the icon folder would show up here as an extra entry. Comparing just
    // the start of the database name also admits the side files SQLite keeps next to it.
    for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
        const std::string name = entry.path().filename().string();
        EXPECT_TRUE(name == "promotion_icons" || name.rfind("keyvalues.sqlite", 0) == 0 || name == "settings.conf")
            << name;
    }
}

TEST_F(CMyGamesManagerTest, EventRequestsCarryTheEncodedSerial)
{
    catalogue()->setFilterString("Lumbrastel");
    // Unescaped, the & would end the serial at Android_X and make y a parameter of its own.
    catalogue()->doRecommendGameShow("Android_X&y");
    catalogue()->doRecommendGameClisk("Android_X");
    // This request uses the catalogue's own serial and its installed list, which is the text null
    // without a Java side. It also turns on the popup's show events, checked next.
    catalogue()->doReauestRecommendGames();
    EXPECT_TRUE(CAdPopView::getEnableShowEvent());
    ASSERT_TRUE(allRepliesHandled());
    std::vector<std::string> sent = server->requests();
    std::sort(sent.begin(), sent.end());
    EXPECT_EQ(sent, (std::vector<std::string>{"POST /api/MyAdClickEvent?sn=Android_X",
                                              "POST /api/MyAdRequestEvent?sn=Android_Lumbrastel&installed=null",
                                              "POST /api/MyAdShowEvent?sn=Android_X%26y"}));
}

} // namespace
