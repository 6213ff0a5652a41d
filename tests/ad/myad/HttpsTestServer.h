/*
 * Makes short-lived TLS certificates with the openssl command and serves HTTPS with them on a free
 * local port, so that a test can drive a client through a real handshake. A test first builds the
 * certificates and checks `made`, then hands them to the server, which loads the PEM files while
 * it is constructed and listens on a thread of its own. Answers are set and noted requests are
 * read while that thread serves, so both are shared under one mutex.
 */
#pragma once

#include <httplib.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "tests/engine/files/TempFolder.h"

namespace platformtest {

// A CA made for this run and a server certificate it signed for 127.0.0.1.
struct TestCertificates {
    enginetest::TempFolder folder;
    bool made = false;

    // Because of `set -e` the script ends at the first command that fails with a non-zero status,
    // which leaves `made` false. The caller has to look at `made`, as nothing is thrown for a
    // failed script.
    TestCertificates()
    {
        const std::string ec = "-newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes";
        const std::string script =
            "set -e; cd '" + folder.path() + "';"
            "openssl req -x509 " + ec + " -keyout ca.key -out ca.pem -days 2 -subj '/CN=Test CA'"
            " -addext basicConstraints=critical,CA:TRUE -addext keyUsage=critical,keyCertSign,cRLSign;"
            "openssl req " + ec + " -keyout good.key -out good.csr -subj /CN=localhost;"
            "printf 'subjectAltName=DNS:localhost,IP:127.0.0.1\\nbasicConstraints=CA:FALSE\\nextendedKeyUsage=serverAuth\\n' > good.ext;"
            "openssl x509 -req -in good.csr -CA ca.pem -CAkey ca.key -CAcreateserial -out good.pem -days 2 -extfile good.ext;"
            "openssl req -x509 " + ec + " -keyout self.key -out self.pem -days 2 -subj /CN=localhost"
            " -addext subjectAltName=DNS:localhost,IP:127.0.0.1";
        // std::system hands the line to a shell, which must pass the script to bash as one word. A
        // single quote cannot stand inside single quotes, so it is written as close, escaped
        // quote, reopen: cd 'x' turns into cd '\''x'\''.
        const std::string quoted = "'" + replaceAll(script, "'", "'\\''") + "'";
        made = std::system(("bash -c " + quoted + " >/dev/null 2>&1").c_str()) == 0;
    }
    static std::string replaceAll(std::string text, const std::string& from, const std::string& to)
    {
        // The search goes on behind the inserted text. The replacement used above contains the
        // quote it replaces, so searching from `at` again would find it forever.
        for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
            text.replace(at, from.size(), to);
        return text;
    }
    // Joins without a separator, so folder.path() has to end in a slash.
    std::string path(const std::string& name) const { return folder.path() + name; }
};

// An HTTPS server on 127.0.0.1 that answers each path with a set status and body, and notes
// every request it gets as "METHOD /path?query".
class HttpsTestServer {
public:
    struct Answer {
        int status = 200;
        std::string body;
    };

    // `certificate` is "good" (signed by the test CA) or "self" (trusted by nobody).
    HttpsTestServer(const TestCertificates& certs, const std::string& certificate = "good")
        : _server(certs.path(certificate + ".pem").c_str(), certs.path(certificate + ".key").c_str())
    {
        auto handler = [this](const httplib::Request& req, httplib::Response& res) {
            // The raw target, as the client sent it (httplib's params are decoded).
            const std::string target = req.method + " " + req.target;
            Answer answer;
            {
                // The lock covers the noting and the lookup. The answer is copied out, so the
                // response is built without holding up a test that calls answer() or requests().
                std::lock_guard<std::mutex> lock(_mutex);
                _requests.push_back(target);
                // The lookup leaves out the query: "/a?x=1" gets the answer set for "/a", while
                // the noted line keeps "?x=1".
                auto found = _answers.find(req.path);
                if (found == _answers.end()) {
                    answer.status = 404;
                    answer.body = "missing";
                } else {
                    answer = found->second;
                }
            }
            res.status = answer.status;
            res.set_content(answer.body, "application/octet-stream");
        };
        _server.Get(".*", handler);
        _server.Post(".*", handler);
        // One request per connection, so no idle connection stays open to delay the stop.
        _server.set_keep_alive_max_count(1);
        // Binding before the thread starts settles the port, so base() is right once the
        // constructor returns.
        _port = _server.bind_to_any_port("127.0.0.1");
        _thread = std::thread([this] { _server.listen_after_bind(); });
        // Waits for the accept loop for up to 500 rounds of 2 ms, about a second, then goes on
        // either way.
        for (int i = 0; i < 500 && !_server.is_running(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ~HttpsTestServer()
    {
        // stop() ends listen_after_bind(), which the join waits for. The thread must be joined
        // before the members it uses are destroyed.
        _server.stop();
        _thread.join();
    }
    void answer(const std::string& path, int status, const std::string& body)
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _answers[path] = Answer{status, body};
    }
    std::vector<std::string> requests() const
    {
        // The result is a copy, since the server may append to the list as soon as the lock is
        // released.
        std::lock_guard<std::mutex> lock(_mutex);
        return _requests;
    }
    std::string base() const { return "https://127.0.0.1:" + std::to_string(_port); }

private:
    httplib::SSLServer _server;
    std::thread _thread;
    int _port = 0;
    mutable std::mutex _mutex;
    std::map<std::string, Answer> _answers;
    std::vector<std::string> _requests;
};

} // namespace platformtest
