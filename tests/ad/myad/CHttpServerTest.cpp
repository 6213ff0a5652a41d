/*
 * Tests the HTTP client of the promotion service: the exact requests it sends and how replies find
 * their handlers. A handler is registered under the request type written as text, so a reply to
 * send(2, ...) goes to the handler of "2", and Receiver notes what it is given.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "myad/CHttpServer.h"
#include "tests/ad/myad/ServerFixture.h"

namespace {

// Notes what each of its handlers received.
class Receiver {
public:
    // The prefix records which of the two handlers was reached.
    void first(const std::string& message) { got.push_back("first:" + message); }
    void second(const std::string& message) { got.push_back("second:" + message); }
    std::vector<std::string> got;
};

class CHttpServerTest : public platformtest::ServerFixture {
protected:
    void SetUp() override
    {
        ServerFixture::SetUp();
        CHttpServer::releaseInstance();  // it reads the server's address when it is made
    }
    void TearDown() override
    {
        CHttpServer::releaseInstance();
        ServerFixture::TearDown();
    }
    CHttpServer* client() { return CHttpServer::getInstance(); }
    Receiver receiver;
};

TEST_F(CHttpServerTest, CatalogueRequestsCarryTheTypeTheSerialAndTheEncodedInstalledList)
{
    // The 17 bytes are 12 of JSON, one NUL and four of tail; the expected text below has 23, six
    // more for the handler's prefix.
    server->answer("/api/Promotion", 200, std::string("{\"Code\":200}\0tail", 17));
    client()->setFilterIdAutoPlatform("Lumbrastel");
    client()->regHandler("2", &receiver, &Receiver::first);
    client()->send(2, true, "");
    // The false makes this a POST that carries the installed list. Its comma, & and = must be
    // escaped, or x=1 would be read as a parameter of its own.
    client()->send(2, false, "cn.quendrix.a,cn.quendrix.b&x=1");
    ASSERT_TRUE(allRepliesHandled());
    std::vector<std::string> sent = server->requests();
    std::sort(sent.begin(), sent.end());  // both are in flight at once: any arrival order
    EXPECT_EQ(sent,
              (std::vector<std::string>{"GET /api/Promotion?type=2&sn=Android_Lumbrastel",
                                        "POST /api/Promotion?type=2&sn=Android_Lumbrastel&installed="
                                        "cn.quendrix.a%2Ccn.quendrix.b%26x%3D1"}));
    const std::string whole = std::string("first:{\"Code\":200}\0tail", 23);  // NUL bytes and all
    EXPECT_EQ(receiver.got, (std::vector<std::string>{whole, whole}));
}

TEST_F(CHttpServerTest, FailuresReachTheHandlerAsHttpErrorAndTheLaterRegistrationWins)
{
    client()->regHandler("3", &receiver, &Receiver::first);
    client()->regHandler("3", &receiver, &Receiver::second);
    client()->send(3, true, "");                                 // 404 on this server
    client()->send(server->base() + "/api/MyAdShowEvent", "SN-9", false);  // no handler: dropped
    ASSERT_TRUE(allRepliesHandled());
    // The second registration under the same key replaced the first, and the handler gets a fixed
    // marker instead of the body of the 404.
    EXPECT_EQ(receiver.got, std::vector<std::string>{"second:HttpError"});
}

TEST_F(CHttpServerTest, WithoutAServerNothingIsSentAndAReleasedClientHearsNothing)
{
    client()->regHandler("1", &receiver, &Receiver::first);
    client()->send(1, true, "");
    CHttpServer::releaseInstance();  // shutdown with a request in flight
    step(30);
    EXPECT_TRUE(receiver.got.empty());

    // The old client is gone, so the next line makes a new one, which reads this empty host and
    // queues no request.
    writeSettings("LUMBRASTEL_RECORD_HOST=\n");
    client()->send(1, true, "");
    EXPECT_EQ(engine::HttpClient::getInstance()->getPendingCount(), 0u);
}

} // namespace
