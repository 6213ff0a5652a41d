#pragma once

#include <atomic>
#include <cstdio>
#include <string>
#include <thread>

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"

namespace engine {
class CallFunc;
class Scheduler;
}

// Fetches one file over HTTPS into a local file on a thread of its own, and tells its owner
// on the engine thread, about a second after the transfer ended, through one of two actions.
//
// The transfer keeps itself alive (one reference) from startDownload until its outcome has
// been delivered, so the owner may release it at any time; an owner that goes away first
// calls cancel(), and then no callback runs. A reply that is not 2xx, or a transfer that
// fails, leaves nothing at the save path: the bytes go to "<path>.part" and are moved into
// place only on success.
class CFileDown : public engine::Ref {
public:
    enum EDownMsgType { kDownError = 0, kDownFinished = 1 };
    static constexpr float kReportDelay = 1.0f;
    static constexpr const char* kPartSuffix = ".part";

    CFileDown() = default;
    ~CFileDown() override;

    virtual engine::CallFunc* getFinishedCallback() const { return m_finishedCallback.get(); }
    virtual void setFinishedCallback(engine::CallFunc* action);
    virtual engine::CallFunc* getErrorCallback() const { return m_errorCallback.get(); }
    virtual void setErrorCallback(engine::CallFunc* action);

    void download(const std::string& url, const std::string& savePath, bool start);
    void startDownload();
    // The owner is going away: neither callback will run.
    void cancel();
    std::string getDownUrl() const { return m_url; }
    int getCurDownSize() const { return m_bytesReceived.load(); }
    void setDownTag(int tag) { m_downTag = tag; }
    int getDownTag() const { return m_downTag; }
    void setUserPointData(void* data) { m_userData = data; }
    void* getUserPointData() const { return m_userData; }
    bool isRunning() const { return m_running; }

    static size_t fileDataProcess(void* data, size_t size, size_t count, void* transfer);

private:
    void downloadThread();
    void handleDownMessage(EDownMsgType kind);
    void _onDownFinished(float dt);
    void _onDownErr(float dt);
    // Held by value: the callback may replace itself or release this transfer.
    void deliver(engine::RefPtr<engine::CallFunc> callback);

    engine::RefPtr<engine::CallFunc> m_finishedCallback; // run after a completed transfer
    engine::RefPtr<engine::CallFunc> m_errorCallback;    // run after a failed transfer
    int m_downTag = -1;                              // the owner's label
    std::string m_savePath;                          // the local file to write
    void* m_userData = nullptr;                      // the owner's data, not owned
    void* m_transferHandle = nullptr;                // the libcurl easy handle, during the transfer
    std::FILE* m_outputFile = nullptr;               // open during the transfer
    std::string m_url;                               // the address to fetch
    std::thread* m_worker = nullptr;                 // owned; the detached worker thread
    std::atomic<int> m_bytesReceived{0};             // bytes written so far; read from any thread

    std::string m_caBundle;                          // trusted roots from the settings, read at start
    engine::Scheduler* m_scheduler = nullptr;        // retained while the worker runs
    bool m_running = false;                          // from start until the outcome was delivered
};
