/*
 * Runs CWorldBestRecordManager against a local test server and checks both directions: the
 * requests as the server received them, and what the list callback is given for different replies.
 * A test sets the server's answer first, then makes the request, then waits in allRepliesHandled
 * before looking at results, because replies are handled asynchronously. The settings file decides
 * which host is used, so tests that need a bad host rewrite it. Signatures are compared with a
 * SHA-1 from libcrypto.
 */
#include <gtest/gtest.h>

#include <openssl/evp.h>

#include <algorithm>
#include <optional>

#include "engine/scene/Scene.h"
#include "myad/CScreenCallback.h"
#include "myad/CWorldBestRecordManager.h"
#include "tests/ad/myad/ServerFixture.h"

namespace {

const char* const kListPath = "/api/WorldBestRecord/List";
const char* const kSerial = "Android_Lumbrastel";
const char* const kKey = "k3yFromTheDeployment";

// Held in a std::optional by the tests: an empty optional means the callback never ran, which
// differs from a run with success false.
struct Outcome {
    bool success = false;
    std::list<WorldBestRecordModel> records;
};

// Gives an expected value that doesn't depend on the manager's own hashing. The 20 digest bytes
// become 40 lowercase hex characters; "%02x" keeps the leading zero, so byte 10 gives "0a", and
// pair has room for two digits and the terminator.
std::string libcryptoSha1(const std::string& text)
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    EVP_Digest(text.data(), text.size(), digest, &size, EVP_sha1(), nullptr);
    std::string hex;
    char pair[3];
    for (unsigned int i = 0; i < size; ++i) {
        std::snprintf(pair, sizeof(pair), "%02x", digest[i]);
        hex += pair;
    }
    return hex;
}

class CWorldBestRecordManagerTest : public platformtest::ServerFixture {
protected:
    CWorldBestRecordManager* records() { return CWorldBestRecordManager::getInstance(); }

    // Serves `body` as the list reply, asks for the list and waits for the reply to be handled.
    std::optional<Outcome> list(const std::string& body, int status = 200)
    {
        server->answer(kListPath, status, body);
        std::optional<Outcome> outcome;
        // Captures a local by reference, which holds because the wait below comes before the
        // return.
        records()->listBestRecords(kSerial, [&outcome](bool success, std::list<WorldBestRecordModel> list) {
            outcome = Outcome{success, std::move(list)};
        });
        EXPECT_TRUE(allRepliesHandled());
        return outcome;
    }
};

TEST_F(CWorldBestRecordManagerTest, TheListReplyGivesTheCompleteRecordsInOrder)
{
    // Two of the four entries are dropped: type 4 has no BestRecord, and "8" is a string where an
    // integer is needed. The negative record -2 is kept.
    auto outcome = list(R"({"Code":200,"Message":"","Data":[{"Type":3,"BestRecord":120},{"Type":4},)"
                        R"({"Type":7,"BestRecord":-2},{"Type":"8","BestRecord":5}]})");
    ASSERT_TRUE(outcome);
    EXPECT_TRUE(outcome->success);
    ASSERT_EQ(outcome->records.size(), 2u);
    EXPECT_EQ(outcome->records.front().type, 3);
    EXPECT_EQ(outcome->records.front().bestRecord, 120);
    EXPECT_EQ(outcome->records.back().type, 7);
    EXPECT_EQ(outcome->records.back().bestRecord, -2);
    EXPECT_EQ(server->requests(), std::vector<std::string>{"GET /api/WorldBestRecord/List?sn=Android_Lumbrastel"});
}

TEST_F(CWorldBestRecordManagerTest, RefusedAndMalformedRepliesAreToldApart)
{
    // Three outcomes are told apart. A well-formed reply whose Code isn't the integer 200 calls
    // back with failure; a reply that can't be read, lacks Message or comes with status 503
    // doesn't call back; a Data that is an object rather than an array still counts as success,
    // with no records.
    const struct {
        const char* body;
        int status;
        bool called;
        bool success;
    } cases[] = {
        {R"({"Code":500,"Message":"x","Data":[{"Type":3,"BestRecord":120}]})", 200, true, false},
        {R"({"Code":"200","Message":"x","Data":[]})", 200, true, false},  // a Code that is no integer
        {R"({"Code":200,"Message":"x","Data":{"Type":3,"BestRecord":1}})", 200, true, true},
        {R"({"Code":200,"Data":[{"Type":3,"BestRecord":120}]})", 200, false, false},  // no Message
        {R"([{"Code":200}])", 200, false, false},
        {"not json", 200, false, false},
        {"", 200, false, false},
        {R"({"Code":200,"Message":"","Data":[]})", 503, false, false},  // a failed transfer
    };
    for (const auto& c : cases) {
        auto outcome = list(c.body, c.status);
        // Stops the test on a mismatch, so the body below it runs only for cases where a callback
        // was expected.
        ASSERT_EQ(outcome.has_value(), c.called) << c.body;
        if (outcome) {
            EXPECT_EQ(outcome->success, c.success) << c.body;
            EXPECT_TRUE(outcome->records.empty()) << c.body;
        }
    }
}

TEST_F(CWorldBestRecordManagerTest, ASubmitIsSignedWithTheSha1OfItsValuesAndTheKey)
{
    server->answer("/api/WorldBestRecord/Set", 200, R"({"Code":200,"Message":"","Data":null})");
    records()->setBestRecord(kSerial, kKey, 5, 1234);
    records()->setBestRecord(kSerial, kKey, 9, -7);
    ASSERT_TRUE(allRepliesHandled());

    // The signed text has the same names and order as the query, with the key appended last.
    // Changing the order or the decimal form of a value changes the signature.
    const std::string sign5 = libcryptoSha1(std::string("sn=Android_Lumbrastel&type=5&record=1234&key=") + kKey);
    const std::string sign9 = libcryptoSha1(std::string("sn=Android_Lumbrastel&type=9&record=-7&key=") + kKey);
    EXPECT_EQ(CWorldBestRecordManager::sign(kSerial, 5, 1234, kKey), sign5);
    std::vector<std::string> sent = server->requests();
    std::sort(sent.begin(), sent.end());  // both are in flight at once: any arrival order
    ASSERT_EQ(sent.size(), 2u);
    // After sorting, the type=5 request comes first, since the two texts first differ at that
    // digit.
    EXPECT_EQ(sent[0], "POST /api/WorldBestRecord/Set?sn=Android_Lumbrastel&type=5&record=1234&sign=" + sign5);
    EXPECT_EQ(sent[1], "POST /api/WorldBestRecord/Set?sn=Android_Lumbrastel&type=9&record=-7&sign=" + sign9);
    EXPECT_EQ(sent[0].find(kKey), std::string::npos);  // the key never travels
}

TEST_F(CWorldBestRecordManagerTest, NothingIsSentWithoutAKeyOrAHost)
{
    // The host is still the working server here, so the empty key alone must stop the submit.
    records()->setBestRecord(kSerial, "", 5, 1234);
    writeSettings("LUMBRASTEL_RECORD_HOST=\n");
    records()->setBestRecord(kSerial, kKey, 5, 1234);
    records()->listBestRecords(kSerial, [](bool, std::list<WorldBestRecordModel>) {});
    writeSettings("LUMBRASTEL_RECORD_HOST=http://127.0.0.1:1\n");  // no TLS: refused
    records()->setBestRecord(kSerial, kKey, 5, 1234);
    // The server's base would work by itself; the added path is what makes it unusable.
    writeSettings("LUMBRASTEL_RECORD_HOST=" + server->base() + "/records\n");  // a path: refused
    records()->setBestRecord(kSerial, kKey, 5, 1234);
    records()->listBestRecords(kSerial, [](bool, std::list<WorldBestRecordModel>) {});
    // Nothing may even be queued; the steps and the server's log below then confirm that nothing
    // went out.
    EXPECT_EQ(engine::HttpClient::getInstance()->getPendingCount(), 0u);
    step(5);
    EXPECT_TRUE(server->requests().empty());
}

TEST_F(CWorldBestRecordManagerTest, AScreensListFunctionIsLetGoOnceItHasRun)
{
    server->answer(kListPath, 200, R"({"Code":200,"Message":"","Data":[]})");
    engine::Scene* loading = engine::Scene::create();
    // Keeps the scene alive after the pool drops its reference, so that its count can still be
    // read at the end.
    loading->retain();
    step();  // the pool lets go of its reference
    // The baseline is taken after the pool has let go; taken earlier, it would be one too high for
    // the last comparison.
    const unsigned int alone = loading->getReferenceCount();
    int calls = 0;
    records()->listBestRecords(kSerial, CScreenCallback::bind(loading, [&calls](bool, std::list<WorldBestRecordModel>) {
                                   ++calls;
                               }));
    EXPECT_EQ(loading->getReferenceCount(), alone + 1);  // held while the reply is awaited
    ASSERT_TRUE(allRepliesHandled());
    EXPECT_EQ(calls, 1);
    // Back to the baseline: a reference left behind would keep a closed screen in memory.
    EXPECT_EQ(loading->getReferenceCount(), alone);
    loading->release();
}

TEST_F(CWorldBestRecordManagerTest, QueryValuesArePercentEncoded)
{
    server->answer(kListPath, 200, R"({"Code":200,"Message":"","Data":[]})");
    // Unencoded, the & would begin a second parameter and the # would end the query. They arrive
    // as %26 and %23, with = as %3D and the space as %20.
    records()->listBestRecords("Android_A&type=1 #x", [](bool, std::list<WorldBestRecordModel>) {});
    ASSERT_TRUE(allRepliesHandled());
    EXPECT_EQ(server->requests(),
              std::vector<std::string>{"GET /api/WorldBestRecord/List?sn=Android_A%26type%3D1%20%23x"});
}

} // namespace
