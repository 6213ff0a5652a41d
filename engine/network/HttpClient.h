#pragma once

#include <atomic>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/network/HttpRequest.h"
#include "engine/network/HttpResponse.h"

namespace engine {

class Scheduler;

// HTTP and HTTPS requests, done on one worker thread with libcurl; many may be in flight at
// once. The certificate chain and the host name are always verified. Replies are handed to
// the engine thread and their callbacks run there, during a SceneManager::tick.
//
// Destroying the client cancels every transfer in flight, and no callback runs after that,
// not even for a reply that had already arrived and was waiting for the engine thread.
// Use it from the engine thread only.
class HttpClient {
public:
    static HttpClient* getInstance();
    static void destroyInstance();

    // Retains the request until its callback has run.
    void send(HttpRequest* request);

    // The trusted roots: a PEM bundle instead of the system's store (tests trust their own
    // CA this way). Empty restores the default, the deployment's CA-bundle setting if any.
    void setCaBundle(const std::string& path);
    const std::string& getCaBundle() const { return _caBundle; }
    void setTimeoutForConnect(double seconds) { _connectTimeout = seconds; }
    double getTimeoutForConnect() const { return _connectTimeout; }
    // The limit on a whole transfer when its request sets none.
    void setTimeoutForRead(double seconds) { _transferTimeout = seconds; }
    double getTimeoutForRead() const { return _transferTimeout; }

    // Requests sent whose callbacks have not run yet (diagnostics, tests).
    size_t getPendingCount() const;
    // Replies that are in and wait for the engine thread (diagnostics, tests).
    size_t getWaitingReplyCount() const;

private:
    struct Transfer;

    HttpClient();
    ~HttpClient();

    void run();
    void startTransfers(void* multi);
    void finishTransfer(void* multi, Transfer* done, int result);
    void deliverReplies();
    Transfer* makeTransfer(HttpRequest* request) const;

    std::string _caBundle;
    double _connectTimeout = 10.0;
    double _transferTimeout = 60.0;

    mutable std::mutex _mutex;
    Scheduler* _scheduler = nullptr;  // retained; the one of the engine that sent last
    std::deque<std::unique_ptr<Transfer>> _queued;     // sent, not yet started by the worker
    std::vector<std::unique_ptr<Transfer>> _running;   // owned by the worker while in flight
    std::deque<std::unique_ptr<Transfer>> _finished;   // waiting for the engine thread
    bool _stopping = false;
    void* _multi = nullptr;
    // Cleared when the client goes, so a hand-off still queued on the engine thread does nothing.
    std::shared_ptr<std::atomic<bool>> _alive;
    std::thread _worker;
};

} // namespace engine
