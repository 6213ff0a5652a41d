/*
 * Gives each test a local HTTPS server and a settings file that names its address and its CA. The
 * certificates are shared by the suite, while the client, the server and the settings are made
 * anew in SetUp. Replies are handled as frames are stepped, so a test sends its request and then
 * steps until its condition holds.
 */
#pragma once

#include <chrono>
#include <fstream>
#include <functional>
#include <thread>

#include "engine/network/HttpClient.h"
#include "tests/ad/myad/HttpsTestServer.h"
#include "tests/ad/myad/PlatformFixture.h"

namespace platformtest {

// A platform fixture with a local HTTPS server that the deployment's settings point at.
class ServerFixture : public PlatformFixture {
protected:
    // Made once per suite, so openssl does not have to run for each test.
    static void SetUpTestSuite() { certs = new TestCertificates(); }
    static void TearDownTestSuite()
    {
        delete certs;
        certs = nullptr;
    }
    void SetUp() override
    {
        PlatformFixture::SetUp();
        ASSERT_TRUE(certs->made) << "the openssl command could not make the test certificates";
        engine::HttpClient::destroyInstance();
        server = std::make_unique<HttpsTestServer>(*certs);
        // Written after the server is up, since base() contains the port chosen when it was bound.
        writeSettings("LUMBRASTEL_RECORD_HOST=" + server->base() + "\nLUMBRASTEL_CA_BUNDLE=" + certs->path("ca.pem") +
                      "\n");
        runScene();
    }
    void TearDown() override
    {
        // The client goes first, while the server it talks to still exists.
        engine::HttpClient::destroyInstance();
        server.reset();
        PlatformFixture::TearDown();
    }
    void writeSettings(const std::string& lines) { std::ofstream(folder.path() + "settings.conf") << lines; }

    // Steps frames until the condition holds; bounded, so a lost reply fails instead of hanging.
    bool stepUntil(const std::function<bool()>& done)
    {
        // At most 2000 rounds with a 2 ms pause, so it gives up after four seconds or a little
        // more. The condition is asked once more at the end, so one met by the last frame still
        // counts.
        for (int i = 0; i < 2000 && !done(); ++i) {
            step();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return done();
    }
    bool allRepliesHandled()
    {
        return stepUntil([] { return engine::HttpClient::getInstance()->getPendingCount() == 0; });
    }

    std::unique_ptr<HttpsTestServer> server;
    static TestCertificates* certs;
};
// Inline, so that several test sources can include this definition.
inline TestCertificates* ServerFixture::certs = nullptr;

} // namespace platformtest
