/*
 * Tests single file downloads against a local HTTPS server: when a transfer starts, when it
 * reports, what it leaves on disk and how it ends once its owner has let go. makeTransfer() wires
 * both callbacks to outcomes, so that list shows success, failure or silence. Transfers advance
 * while frames are stepped, so the tests wait with stepUntil() and step further where they must
 * show that nothing more happens.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/actions/CallFunc.h"
#include "myad/CFileDown.h"
#include "tests/ad/myad/ServerFixture.h"

namespace {

std::string readFile(const std::string& path)
{
    // Binary mode and a copy of the whole stream buffer keep NUL bytes and line ends as they are
    // on disk.
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

class CFileDownTest : public platformtest::ServerFixture {
protected:
    void TearDown() override
    {
        // The new in makeTransfer() leaves the fixture with one reference per transfer, which is
        // given back here while the server is still up.
        for (CFileDown* transfer : transfers)
            transfer->release();
        ServerFixture::TearDown();
    }
    // A transfer whose two callbacks note the outcome in `outcomes`.
    CFileDown* makeTransfer()
    {
        CFileDown* transfer = new CFileDown();
        transfers.push_back(transfer);
        transfer->setFinishedCallback(engine::CallFunc::create([this] { outcomes.push_back("finished"); }));
        transfer->setErrorCallback(engine::CallFunc::create([this] { outcomes.push_back("error"); }));
        return transfer;
    }
    // A transfer stops running on success and on failure alike, so callers look at outcomes to
    // tell the two apart.
    bool waitFor(CFileDown* transfer) { return stepUntil([transfer] { return !transfer->isRunning(); }); }

    std::vector<CFileDown*> transfers;
    std::vector<std::string> outcomes;
};

TEST_F(CFileDownTest, AFetchedFileIsReportedAboutASecondAfterTheTransfer)
{
    // The length is given because the text holds a NUL: 3 + 1 + 4 = 8 bytes, whereas a plain
    // literal would end after PNG.
    server->answer("/icon.png", 200, std::string("PNG\0data", 8));
    CFileDown* transfer = makeTransfer();
    const std::string path = folder.path() + "icon.png";
    // With false the address and path are just noted, and nothing is requested until
    // startDownload().
    transfer->download(server->base() + "/icon.png", path, false);
    EXPECT_EQ(transfer->getDownUrl(), server->base() + "/icon.png");
    step(5);
    EXPECT_TRUE(server->requests().empty());  // not started yet
    transfer->startDownload();
    ASSERT_TRUE(stepUntil([&] { return std::filesystem::exists(path); }));
    // Half a second at 1/60 s a step, still inside the second that the report waits.
    step(30);
    EXPECT_TRUE(outcomes.empty());  // the report waits its second
    ASSERT_TRUE(waitFor(transfer));
    EXPECT_EQ(outcomes, std::vector<std::string>{"finished"});
    EXPECT_EQ(readFile(path), std::string("PNG\0data", 8));
    EXPECT_EQ(transfer->getCurDownSize(), 8);
    EXPECT_FALSE(std::filesystem::exists(path + CFileDown::kPartSuffix));
}

TEST_F(CFileDownTest, FailuresReportAnErrorAndLeaveTheSavePathAlone)
{
    platformtest::HttpsTestServer untrusted(*certs, "self");
    // This server has a good answer for the icon, so its certificate is what must make the
    // transfer fail.
    untrusted.answer("/icon.png", 200, "image");
    server->answer("/gone.png", 404, "<html>not found</html>");
    // Two of the cases below save to this path, so its text after the loop shows whether a failed
    // transfer touched the old file.
    const std::string kept = folder.write("kept.png", "the old icon");
    const struct {
        std::string url;
        std::string path;
    } cases[] = {
        {server->base() + "/gone.png", kept},                          // an error page is no icon
        {untrusted.base() + "/icon.png", kept},                        // a certificate nobody trusts
        {server->base() + "/gone.png", folder.path() + "no/such/dir/x.png"},  // no folder to write in
        {"http://127.0.0.1:1/icon.png", folder.path() + "plain.png"},  // no TLS
    };
    for (const auto& c : cases) {
        outcomes.clear();
        CFileDown* transfer = makeTransfer();
        transfer->download(c.url, c.path, true);
        ASSERT_TRUE(waitFor(transfer)) << c.url;
        EXPECT_EQ(outcomes, std::vector<std::string>{"error"}) << c.url;
        EXPECT_FALSE(std::filesystem::exists(c.path + CFileDown::kPartSuffix)) << c.url;
    }
    EXPECT_EQ(readFile(kept), "the old icon");
    EXPECT_FALSE(std::filesystem::exists(folder.path() + "plain.png"));
}

TEST_F(CFileDownTest, ATransferLetGoOfAndCancelledByItsOwnerEndsQuietly)
{
    server->answer("/icon.png", 200, "image");
    CFileDown* transfer = new CFileDown();
    transfer->setFinishedCallback(engine::CallFunc::create([this] { outcomes.push_back("finished"); }));
    transfer->download(server->base() + "/icon.png", folder.path() + "icon.png", true);
    // Cancelling silences the report but does not stop the fetch: the file still appears below.
    transfer->cancel();
    transfer->release();  // the owner is gone; the transfer holds itself until it is done
    ASSERT_TRUE(stepUntil([&] { return std::filesystem::exists(folder.path() + "icon.png"); }));
    // 90 steps are one and a half seconds, longer than the wait before a report, so one that was
    // still pending would show up here.
    step(90);
    EXPECT_TRUE(outcomes.empty());

    // Null callbacks are allowed: the transfer runs to its end and tells nobody.
    CFileDown* silent = makeTransfer();
    silent->setFinishedCallback(nullptr);
    silent->setErrorCallback(nullptr);
    silent->download(server->base() + "/icon.png", folder.path() + "again.png", true);
    ASSERT_TRUE(waitFor(silent));
    EXPECT_TRUE(outcomes.empty());
}

} // namespace
