/*
 * Runs a libcurl transfer on a detached thread and brings its outcome back to the engine thread.
 * startDownload takes a reference on this object and on the scheduler, the worker writes the part
 * file, and handleDownMessage queues a delayed timer whose handler ends in deliver, which gives
 * both references back. Each way out of downloadThread must therefore call handleDownMessage once,
 * or m_running stays true and the references stay held.
 */
#include "myad/CFileDown.h"

#include <curl/curl.h>

#include <cstdio>

#include "engine/actions/CallFunc.h"
#include "engine/base/Log.h"
#include "engine/platform/Settings.h"
#include "engine/scene/SceneManager.h"
#include "engine/scheduler/Scheduler.h"

namespace {

const char* const kTag = "download";
constexpr long kConnectTimeoutSeconds = 10;
constexpr long kTransferTimeoutSeconds = 120;

} // namespace

CFileDown::~CFileDown()
{
    delete m_worker;  // the thread itself was detached and has ended
}

void CFileDown::setFinishedCallback(engine::CallFunc* action) { m_finishedCallback = action; }
void CFileDown::setErrorCallback(engine::CallFunc* action) { m_errorCallback = action; }

void CFileDown::download(const std::string& url, const std::string& savePath, bool start)
{
    m_url = url;
    m_savePath = savePath;
    if (start)
        startDownload();
}

void CFileDown::startDownload()
{
    if (m_running) {
        engine::log::warn(kTag, "%s is already being fetched", m_url.c_str());
        return;
    }
    m_running = true;
    m_bytesReceived = 0;
    // Read on the engine thread, before the worker starts, so the worker uses this copy and does
    // not touch the settings.
    m_caBundle = engine::Settings::get(engine::Settings::CA_BUNDLE);
    m_scheduler = engine::SceneManager::getInstance()->getScheduler();
    m_scheduler->retain();
    retain();  // dropped once the outcome has been delivered
    // The earlier worker was detached, so its std::thread is no longer joinable; destroying a
    // joinable one would terminate the program.
    delete m_worker;
    m_worker = new std::thread([this] { downloadThread(); });
    m_worker->detach();
}

void CFileDown::cancel()
{
    // Drops the callbacks but does not stop the transfer: the worker runs on, the file may still
    // appear at the save path, and deliver releases the references as usual.
    m_finishedCallback = nullptr;
    m_errorCallback = nullptr;
    m_userData = nullptr;
}

size_t CFileDown::fileDataProcess(void* data, size_t size, size_t count, void* transfer)
{
    CFileDown* self = static_cast<CFileDown*>(transfer);
    // libcurl passes a size of 1, so the item count is also the byte count. Returning less than
    // was handed over, as on a full disk, makes libcurl end the transfer with a write error.
    const size_t written = std::fwrite(data, size, count, self->m_outputFile);
    self->m_bytesReceived += static_cast<int>(written);
    return written;
}

void CFileDown::downloadThread()
{
    const std::string partPath = m_savePath + kPartSuffix;
    m_outputFile = std::fopen(partPath.c_str(), "wb");
    if (!m_outputFile) {
        engine::log::error(kTag, "cannot write %s; download of %s given up", partPath.c_str(), m_url.c_str());
        handleDownMessage(kDownError);
        return;
    }
    CURL* curl = curl_easy_init();
    m_transferHandle = curl;
    if (!curl) {
        std::fclose(m_outputFile);
        m_outputFile = nullptr;
        std::remove(partPath.c_str());
        engine::log::error(kTag, "no transfer handle; download of %s given up", m_url.c_str());
        handleDownMessage(kDownError);
        return;
    }
    curl_easy_setopt(curl, CURLOPT_URL, m_url.c_str());
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &CFileDown::fileDataProcess);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "https");
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!m_caBundle.empty())
        curl_easy_setopt(curl, CURLOPT_CAINFO, m_caBundle.c_str());
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, kConnectTimeoutSeconds);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, kTransferTimeoutSeconds);
    // Keeps libcurl from using signals for its timeouts, since a signal concerns the whole process
    // and not just this thread.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);

    // Blocks until the transfer ends. A 404 still gives CURLE_OK, and so does a 302, because
    // redirects are not followed by default; that is why the status is checked as well.
    const CURLcode result = curl_easy_perform(curl);
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    std::fflush(m_outputFile);
    std::fclose(m_outputFile);
    m_outputFile = nullptr;
    curl_easy_cleanup(curl);
    m_transferHandle = nullptr;

    // An error page is not the file asked for: only a 2xx reply is kept.
    if (result == CURLE_OK && status >= 200 && status < 300 && std::rename(partPath.c_str(), m_savePath.c_str()) == 0) {
        handleDownMessage(kDownFinished);
        return;
    }
    std::remove(partPath.c_str());
    if (result != CURLE_OK)
        engine::log::error(kTag, "error code:%d for download url:%s", static_cast<int>(result), m_url.c_str());
    else
        engine::log::error(kTag, "status %ld for download url:%s", status, m_url.c_str());
    handleDownMessage(kDownError);
}

void CFileDown::handleDownMessage(EDownMsgType kind)
{
    // Still on the worker here; the lambda runs on the engine thread, where the timer is set. The
    // reference taken in startDownload keeps this object valid until then.
    m_scheduler->performFunctionInEngineThread([this, kind] {
        engine::Scheduler* scheduler = m_scheduler;
        if (kind == kDownFinished)
            scheduler->schedule(schedule_selector(CFileDown::_onDownFinished), this, kReportDelay, false);
        else
            scheduler->schedule(schedule_selector(CFileDown::_onDownErr), this, kReportDelay, false);
    });
}

void CFileDown::_onDownFinished(float)
{
    // Must come before deliver, which clears m_scheduler and may free this object.
    m_scheduler->unschedule(schedule_selector(CFileDown::_onDownFinished), this);
    deliver(m_finishedCallback);
}

void CFileDown::_onDownErr(float)
{
    m_scheduler->unschedule(schedule_selector(CFileDown::_onDownErr), this);
    deliver(m_errorCallback);
}

void CFileDown::deliver(engine::RefPtr<engine::CallFunc> callback)
{
    engine::Scheduler* scheduler = m_scheduler;
    m_scheduler = nullptr;
    // Reset before the callback runs, so the callback may call startDownload again. That would
    // store and retain a scheduler anew, so the old one is released through the local pointer.
    m_running = false;
    if (callback)
        callback->execute();
    scheduler->release();
    release();  // the worker's reference
}
