/*
 * Tests the promotion popup from a ready game to its install and close buttons, and the menu
 * button that opens it. Where a game is needed, readyGame() puts the icon on disk and hands the
 * catalogue a reply directly, so no download is involved; the last test goes through the local
 * server instead. The catalogue, the HTTP client and the show-event switch are shared by the whole
 * process, so TearDown() resets them before the server fixture goes down.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/actions/CallFunc.h"
#include "engine/nodes/Label.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "gui/zemUiGlobalData.h"
#include "myad/CAdMenuButton.h"
#include "myad/CAdPopView.h"
#include "myad/CHttpServer.h"
#include "myad/CMyGamesManager.h"
#include "tests/ad/myad/ServerFixture.h"

namespace {

const std::string kLib = "cn/quendrix/toolkit/FunctionLibrary";
const std::string kStr = "Ljava/lang/String;";

class CAdPopViewTest : public platformtest::ServerFixture {
protected:
    void SetUp() override
    {
        ServerFixture::SetUp();
        // The switch is static and doReauestRecommendGames() turns it on, so it may still be set
        // from a test that ran earlier in the process.
        CAdPopView::setEnableShowEvent(false);
        recordVoid<std::string>(kLib, "doOpenStoreUrl", "(" + kStr + ")V");
        recordVoid<std::string>(kLib, "doEventByName", "(" + kStr + ")V");
        scene = manager()->getRunningScene();
    }
    void TearDown() override
    {
        CMyGamesManager::releaseInstance();
        CHttpServer::releaseInstance();
        CAdPopView::setEnableShowEvent(false);
        ServerFixture::TearDown();
    }
    CMyGamesManager* catalogue() { return CMyGamesManager::getInstance(); }
    // A ready full-screen game whose icon file already holds `icon`.
    void readyGame(const std::string& store, const std::string& icon)
    {
        std::filesystem::create_directories(folder.path() + CMyGamesManager::kIconFolder);
        // The icon must lie under the name the catalogue derives from the full image address
        // before the reply is handled, since the game then counts as ready at once. The temporary
        // stream closes at the end of this statement, so the content is written by then.
        std::ofstream(CMyGamesManager::localPathFor(server->base() + "/img/g.png")) << icon;
        catalogue()->onFullScreenFinished(R"({"Data":[{"SN":"Android_G","Name":"Game G","StoreUrl":")" + store +
                                          R"(","ImgUrlSmall":"/img/g.png"}]})");
        ASSERT_EQ(catalogue()->getGamesInfoByType(2).size(), 1u);
    }
    size_t popupsOn(engine::Node* node)
    {
        size_t count = 0;
        // The cast yields null for children of another type, so the sum counts just the popups
        // directly under the node.
        for (engine::Node* child : node->getChildren())
            count += dynamic_cast<CAdPopView*>(child) != nullptr;
        return count;
    }
    engine::Scene* scene = nullptr;
};

TEST_F(CAdPopViewTest, WithoutAReadyGameNothingOpens)
{
    // Creation succeeds even with an empty catalogue; it is show() that declines, by not adding
    // the popup to the scene.
    CAdPopView* popup = CAdPopView::create();
    ASSERT_NE(popup, nullptr);
    popup->show(scene);
    EXPECT_EQ(popupsOn(scene), 0u);
    EXPECT_TRUE(calls.empty());
}

TEST_F(CAdPopViewTest, ShowingNamesTheGameDeletesAnIconThatDoesNotLoadAndLeavesTheToolkitFontAlone)
{
    // The file exists, so the game is ready, but its text cannot be loaded as a picture.
    readyGame("market://details?id=g", "not an image");
    // The path is copied now because showing the popup deletes the file, and the check below needs
    // to know where it was.
    const std::string icon = catalogue()->getGamesInfoByType(2)[0]->localPath;
    const float fontSize = zemUiGlobalData::getInstance()->getFontSize();
    CAdPopView* popup = CAdPopView::create();
    popup->show(scene);
    EXPECT_EQ(popupsOn(scene), 1u);
    ASSERT_NE(popup->getNameLabel(), nullptr);
    EXPECT_EQ(popup->getNameLabel()->getString(), "Game G");
    EXPECT_FALSE(std::filesystem::exists(icon));
    EXPECT_FLOAT_EQ(zemUiGlobalData::getInstance()->getFontSize(), fontSize);
    step(30);
}

TEST_F(CAdPopViewTest, InstallOpensTheStoreOnlyWithAnAddressAndAlwaysRunsItsCallback)
{
    for (const std::string store : {"market://details?id=g", ""}) {
        calls.clear();
        // A new catalogue for each round, so the popup can show just the game with this round's
        // store address.
        CMyGamesManager::releaseInstance();
        readyGame(store, "icon");
        int installs = 0;
        CAdPopView* popup = CAdPopView::create();
        popup->setInstallCall(engine::CallFunc::create([&] { ++installs; }));
        popup->show(scene);
        popup->_onInstallBtn();
        EXPECT_EQ(installs, 1);
        if (store.empty())
            EXPECT_TRUE(calls.empty());
        else
            EXPECT_EQ(calls, (std::vector<std::string>{"doOpenStoreUrl(\"" + store + "\")",
                                                       "doEventByName(\"RecommentInstall\")"}));
        // The install callback refers to the local installs, so these steps run inside the loop
        // body while it still exists.
        step(30);
    }
}

TEST_F(CAdPopViewTest, CloseRunsItsCallbackAndSendsTheCancelEvent)
{
    readyGame("s", "icon");
    int closes = 0;
    CAdPopView* popup = CAdPopView::create();
    popup->setCloseCall(engine::CallFunc::create([&] { ++closes; }));
    popup->show(scene);
    popup->_onCloseBtn();
    // The popup does not have to vanish at once: its removal is checked after 30 steps, half a
    // second at 1/60 s each.
    step(30);
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(calls, std::vector<std::string>{"doEventByName(\"RecommentCancel\")"});
    EXPECT_EQ(popupsOn(scene), 0u);
}

TEST_F(CAdPopViewTest, TheMenuButtonsFirstTapAsksAndThePopupOpensOnceTheIconsAreIn)
{
    server->answer("/api/Promotion", 200,
                   R"({"Code":200,"Data":[{"SN":"Android_G","Name":"G","StoreUrl":"s","ImgUrlSmall":"/img/g.png"}]})");
    server->answer("/img/g.png", 200, "icon");
    CAdMenuButton* button = CAdMenuButton::create("menu.png", "");
    scene->addChild(button);
    button->_onAdDownFinished();  // a tap: nothing ready yet, so it only asks
    EXPECT_EQ(popupsOn(scene), 0u);
    // The catalogue reply and then the icon have to arrive first, which takes an unknown number of
    // steps, so the wait is for the popup itself.
    ASSERT_TRUE(stepUntil([&] { return popupsOn(scene) == 1; }));
    EXPECT_NE(scene->getChildByTag(CAdMenuButton::kPopupTag), nullptr);
    EXPECT_EQ(catalogue()->getDownFinishedCall(), nullptr);  // it opens once
    // A late reply or transfer could open a second popup, so both are drained before the popups
    // are counted again.
    ASSERT_TRUE(allRepliesHandled());
    ASSERT_TRUE(stepUntil([&] { return catalogue()->getTransferCount() == 0; }));
    EXPECT_EQ(popupsOn(scene), 1u);
    button->removeFromParent();
}

} // namespace
