/*
 * Runs the HTTP client against real HTTPS servers on this machine, with certificates made for the
 * run. Each request copies its outcome into a Reply, which the tests read after stepping frames,
 * because the client calls back only during a frame on the engine thread. The fixture gives each
 * test a new client that trusts the test CA and a new writable folder. The tests cover good
 * replies, failures of several kinds, and a client destroyed with work outstanding, even from its
 * own callback.
 */
#include <gtest/gtest.h>

#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include "engine/files/FileUtils.h"
#include "engine/network/HttpClient.h"
#include "tests/engine/files/TempFolder.h"
#include "tests/support/EngineTest.h"

using engine::HttpClient;
using engine::HttpRequest;
using engine::HttpResponse;

namespace {

// Certificates made for this run: a CA the client is told to trust, a server certificate it
// signed for 127.0.0.1, one it signed for another host, and one signed by nobody it trusts.
struct Certificates {
    // The keys and certificates live here and vanish with this object, so it has to outlive the
    // servers and clients that use them.
    enginetest::TempFolder folder;
    bool made = false;

    Certificates()
    {
        const std::string dir = folder.path();
        // The -nodes option leaves the keys without a passphrase, so the server can load them with
        // nobody there to type one.
        const std::string ec = "-newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes";
        // With set -e the script stops at the first command that fails, so its exit status speaks
        // for all of them. The sign function takes a file name and the host names to certify,
        // makes a key and a request, and signs the request with the CA.
        const std::string script =
            "set -e; cd '" + dir + "';"
            "openssl req -x509 " + ec + " -keyout ca.key -out ca.pem -days 2 -subj '/CN=Test CA'"
            " -addext basicConstraints=critical,CA:TRUE -addext keyUsage=critical,keyCertSign,cRLSign;"
            "sign() { openssl req " + ec + " -keyout $1.key -out $1.csr -subj /CN=$1;"
            "  printf 'subjectAltName=%s\\nbasicConstraints=CA:FALSE\\nextendedKeyUsage=serverAuth\\n' \"$2\" > $1.ext;"
            "  openssl x509 -req -in $1.csr -CA ca.pem -CAkey ca.key -CAcreateserial -out $1.pem -days 2 -extfile $1.ext; };"
            "sign good DNS:localhost,IP:127.0.0.1;"
            "sign wronghost DNS:wrong.example;"
            "openssl req -x509 " + ec + " -keyout untrusted.key -out untrusted.pem -days 2 -subj /CN=localhost"
            " -addext subjectAltName=DNS:localhost,IP:127.0.0.1";
        // The outer shell starts bash with the script in double quotes, hence the escaping. Only
        // exit status 0 counts as made, and the output of openssl is thrown away.
        made = std::system(("bash -c \"" + escape(script) + "\" >/dev/null 2>&1").c_str()) == 0;
    }
    // Puts a backslash before the characters that the outer shell would act on inside double
    // quotes. $1 becomes \$1 and reaches bash as $1; left alone, it would be replaced before the
    // sign function existed. The script has no backticks, which pass through here unchanged.
    static std::string escape(const std::string& text)
    {
        std::string out;
        for (char c : text) {
            if (c == '"' || c == '\\' || c == '$')
                out += '\\';
            out += c;
        }
        return out;
    }
    std::string path(const std::string& name) const { return folder.path() + name; }
};

// An HTTPS server on 127.0.0.1 with a few routes that show the cases the client must handle.
class TestServer {
public:
    TestServer(const Certificates& certs, const std::string& name)
        : _server(certs.path(name + ".pem").c_str(), certs.path(name + ".key").c_str())
    {
        // The body holds a zero byte and 0xff, so its length is given, and a client that treats it
        // as text would cut or change it.
        _server.Get("/bytes", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string("a\0b\xff", 4), "application/octet-stream");
        });
        // Sends back the body and one header with a bar between, so a single reply shows that both
        // reached the server.
        _server.Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(req.body + "|" + req.get_header_value("X-Test"), "text/plain");
        });
        _server.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content("nope", "text/plain");
        });
        _server.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            std::unique_lock<std::mutex> lock(_mutex);
            // Holds the reply until the server is being destroyed, or for 10 seconds at most. The
            // condition is tested before waiting too, so a release that came earlier isn't missed.
            _released.wait_for(lock, std::chrono::seconds(10), [this] { return _release; });
            res.set_content("late", "text/plain");
        });
        _server.Get("/cut", [](const httplib::Request&, httplib::Response& res) {
            // The headers promise 1000 bytes and only 7 are sent, so the client gets a status but
            // not the whole body.
            res.set_content_provider(1000, "text/plain", [](size_t, size_t, httplib::DataSink& sink) {
                sink.write("partial", 7);
                return false;  // drops the connection with most of the body unsent
            });
        });
        // One request per connection, so stopping never waits for an idle kept-alive one.
        _server.set_keep_alive_max_count(1);
        // Binding happens before the thread starts, so the port is known when the constructor
        // returns and url() can be used at once. Any free port will do, which lets several servers
        // run side by side.
        _port = _server.bind_to_any_port("127.0.0.1");
        _thread = std::thread([this] { _server.listen_after_bind(); });
    }
    // Handlers stuck in /slow are released first; otherwise the join could wait until their 10
    // seconds ran out.
    ~TestServer()
    {
        {
            std::lock_guard<std::mutex> lock(_mutex);
            _release = true;
        }
        _released.notify_all();
        _server.stop();
        _thread.join();
    }
    std::string url(const std::string& path, const std::string& host = "127.0.0.1") const
    {
        return "https://" + host + ":" + std::to_string(_port) + path;
    }

private:
    httplib::SSLServer _server;
    std::thread _thread;
    int _port = 0;
    std::mutex _mutex;
    std::condition_variable _released;
    bool _release = false;
};

// The code starts at -1 because 0 is what a failed transfer reports, so a reply that never came
// can be told from one that failed.
struct Reply {
    bool arrived = false;
    bool succeeded = false;
    long code = -1;
    std::string body;
    std::string error;
    std::string tag;
    std::thread::id thread;
};

class HttpClientTest : public enginetest::EngineTest {
protected:
    // One set of certificates serves the whole suite, so openssl runs once and not before each
    // test.
    static void SetUpTestSuite() { certs = new Certificates(); }
    static void TearDownTestSuite()
    {
        delete certs;
        certs = nullptr;
    }
    void SetUp() override
    {
        EngineTest::SetUp();
        // A failed ASSERT in SetUp also skips the test body, so no server is started with missing
        // certificates.
        ASSERT_TRUE(certs->made) << "the openssl command could not make the test certificates";
        // The client reads its settings from the writable folder: a fresh one, never the player's.
        engine::FileUtils::destroyInstance();
        engine::FileUtils::getInstance()->setWritablePath(writable.path());
        // The old client is dropped only after the new writable folder is set, so the next call to
        // client() makes one that reads its settings from there.
        HttpClient::destroyInstance();
        client()->setCaBundle(certs->path("ca.pem"));
    }
    void TearDown() override
    {
        // The client goes first, while the FileUtils instance and the engine it works with still
        // exist.
        HttpClient::destroyInstance();
        engine::FileUtils::destroyInstance();
        EngineTest::TearDown();
    }
    static HttpClient* client() { return HttpClient::getInstance(); }

    // Builds and sends a request, and returns at once with a Reply that is filled in during some
    // later frame.
    std::shared_ptr<Reply> send(const std::string& url, HttpRequest::Type type = HttpRequest::Type::GET,
                                double timeout = 0.0, const std::string& body = std::string())
    {
        auto reply = std::make_shared<Reply>();
        HttpRequest* request = HttpRequest::create();
        request->setUrl(url);
        request->setRequestType(type);
        request->setTag("tag:" + url);
        request->setTimeout(timeout);
        request->setHeaders({"X-Test: header-value"});
        if (!body.empty())
            request->setRequestData(body.data(), body.size());
        // The callback holds its own share of the reply, so it has somewhere valid to write even
        // if the test has let go of its share. It copies the values out, so the tests never need
        // the response itself.
        request->setResponseCallback([reply](HttpClient*, HttpResponse* response) {
            reply->arrived = true;
            reply->succeeded = response->isSucceed();
            reply->code = response->getResponseCode();
            reply->body = response->getResponseDataString();
            reply->error = response->getErrorBuffer();
            reply->tag = response->getTag();
            reply->thread = std::this_thread::get_id();
        });
        client()->send(request);
        return reply;
    }
    // Steps frames until the condition holds; bounded, so a lost reply fails instead of hanging.
    bool stepUntil(const std::function<bool()>& done)
    {
        // At most 2000 rounds with a pause of 5 ms each, so it gives up after a little over 10
        // seconds.
        for (int i = 0; i < 2000 && !done(); ++i) {
            step();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        // Asks once more, since the last step may have been the one that met the condition.
        return done();
    }

    enginetest::TempFolder writable;
    static Certificates* certs;
};
Certificates* HttpClientTest::certs = nullptr;

} // namespace

TEST_F(HttpClientTest, RepliesArriveOnTheEngineThreadDuringATick)
{
    runScene();
    TestServer server(*certs, "good");
    auto get = send(server.url("/bytes"));
    // The POST goes to localhost to try the certificate's other name. Its body has a zero byte in
    // the middle, so the length is given.
    auto post = send(server.url("/echo", "localhost"), HttpRequest::Type::POST, 0.0, std::string("b\0dy", 4));
    auto emptyPost = send(server.url("/echo"), HttpRequest::Type::POST);
    // This count is exact even if a server has already answered, because a request stays pending
    // until its reply is delivered in a frame.
    EXPECT_EQ(client()->getPendingCount(), 3u);

    // Nothing is delivered outside a frame, even once the replies are in.
    ASSERT_TRUE(stepUntil([&] { return get->arrived && post->arrived && emptyPost->arrived; }));
    EXPECT_TRUE(get->succeeded) << get->error;
    EXPECT_EQ(get->code, 200);
    EXPECT_EQ(get->body, std::string("a\0b\xff", 4));
    EXPECT_EQ(get->tag, "tag:" + server.url("/bytes"));
    EXPECT_EQ(get->thread, std::this_thread::get_id());
    EXPECT_TRUE(post->succeeded) << post->error;
    // The length is 4 bytes of body, the bar, and 12 of the header value: 17.
    EXPECT_EQ(post->body, std::string("b\0dy|header-value", 17));
    EXPECT_EQ(emptyPost->body, "|header-value");
    EXPECT_EQ(client()->getPendingCount(), 0u);
}

TEST_F(HttpClientTest, RepliesWaitForTheNextFrame)
{
    runScene();
    TestServer server(*certs, "good");
    auto reply = send(server.url("/bytes"));
    // Waits without stepping a frame, so the reply can come in but can't be delivered.
    for (int i = 0; i < 2000 && client()->getWaitingReplyCount() == 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_EQ(client()->getWaitingReplyCount(), 1u);
    EXPECT_FALSE(reply->arrived);
    step();
    EXPECT_TRUE(reply->arrived);
}

TEST_F(HttpClientTest, FailuresArriveAsUnsucceededReplies)
{
    runScene();
    TestServer good(*certs, "good");
    TestServer wrongHost(*certs, "wronghost");
    TestServer untrusted(*certs, "untrusted");
    // A code of 0 means that no HTTP status came back. The errorPart has to occur in the error
    // text, and an empty one matches any text.
    struct Case {
        const char* name;
        std::string url;
        double timeout;
        long code;
        const char* errorPart;
    };
    // The cut reply still has code 200, since its headers arrived before the connection closed.
    // Callers therefore have to look at isSucceed and not at the code alone.
    const Case cases[] = {
        {"error status", good.url("/missing"), 0.0, 404, "404"},
        {"certificate for another host", wrongHost.url("/bytes"), 0.0, 0, "certificate"},
        {"certificate from an unknown CA", untrusted.url("/bytes"), 0.0, 0, "certificate"},
        {"timeout", good.url("/slow"), 0.3, 0, "timed out"},
        {"closed mid-reply", good.url("/cut"), 0.0, 200, ""},
        {"plain file scheme refused", "file:///etc/hostname", 0.0, 0, ""},
        {"no address", "", 0.0, 0, ""},
    };
    std::vector<std::shared_ptr<Reply>> replies;
    // All requests are sent before any waiting, so the replies may come in any order; they are
    // matched to their cases by index.
    for (const Case& c : cases)
        replies.push_back(send(c.url, HttpRequest::Type::GET, c.timeout));
    ASSERT_TRUE(stepUntil([&] {
        for (auto& reply : replies)
            if (!reply->arrived)
                return false;
        return true;
    }));
    for (size_t i = 0; i < replies.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        EXPECT_FALSE(replies[i]->succeeded);
        EXPECT_EQ(replies[i]->code, cases[i].code);
        // Each failure has to bring some error text, even where the case doesn't say which.
        EXPECT_FALSE(replies[i]->error.empty());
        EXPECT_NE(replies[i]->error.find(cases[i].errorPart), std::string::npos) << replies[i]->error;
    }
    EXPECT_EQ(replies[0]->body, "nope");  // an error page still comes with its body
}

TEST_F(HttpClientTest, DestroyingTheClientCancelsAndSilencesEverything)
{
    runScene();
    TestServer server(*certs, "good");
    // One reply is in and waiting for the engine thread, one transfer is still in flight.
    auto done = send(server.url("/bytes"));
    auto inFlight = send(server.url("/slow"));
    // The slow route is still held by the server, so the one reply that comes in is the one from
    // /bytes.
    for (int i = 0; i < 2000 && client()->getWaitingReplyCount() == 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_EQ(client()->getWaitingReplyCount(), 1u);

    HttpClient::destroyInstance();
    // Several frames give a stray delivery the chance to show itself before the flags are checked.
    step(5);
    EXPECT_FALSE(done->arrived);
    EXPECT_FALSE(inFlight->arrived);

    // A new client works as before.
    client()->setCaBundle(certs->path("ca.pem"));
    // The CA bundle was set again above because it belonged to the destroyed client; without it
    // this server wouldn't be trusted.
    auto again = send(server.url("/bytes"));
    ASSERT_TRUE(stepUntil([&] { return again->arrived; }));
    EXPECT_TRUE(again->succeeded);
}

TEST_F(HttpClientTest, ACallbackMayDestroyTheClient)
{
    runScene();
    TestServer server(*certs, "good");
    int calls = 0;
    for (int i = 0; i < 3; ++i) {
        HttpRequest* request = HttpRequest::create();
        request->setUrl(server.url("/bytes"));
        request->setResponseCallback([&calls](HttpClient*, HttpResponse*) {
            ++calls;
            // This destroys the client in the middle of its own delivery, so the code that called
            // back must not use the client afterwards.
            HttpClient::destroyInstance();
        });
        client()->send(request);
    }
    // All three replies have to be waiting before the first frame; otherwise a count of 1 could
    // just mean that the others hadn't arrived yet.
    for (int i = 0; i < 2000 && client()->getWaitingReplyCount() < 3; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    step(3);
    // The first callback removes the client, and the two replies behind it are dropped without a
    // call.
    EXPECT_EQ(calls, 1);
}
