/*
 * Runs HTTP transfers on one worker thread through a libcurl multi handle and hands the replies
 * back to the engine thread. Ownership of a transfer moves through three lists: send puts it in
 * _queued and wakes the worker, startTransfers moves it to _running and sets up its curl handle,
 * and finishTransfer moves it to _finished and posts deliverReplies to the scheduler. _mutex
 * guards the lists, _stopping and _scheduler; _alive tells posted work whether the client still
 * exists. Shutdown joins the worker before it frees what is left.
 */
#include "engine/network/HttpClient.h"

#include <curl/curl.h>

#include <cstring>

#include "engine/base/Log.h"
#include "engine/platform/Settings.h"
#include "engine/scene/SceneManager.h"
#include "engine/scheduler/Scheduler.h"

namespace engine {

namespace {
const char* const kTag = "http";

std::mutex g_instanceMutex;
HttpClient* g_instance = nullptr;

// Query strings may carry signatures and serials: logs show the address without them.
std::string withoutQuery(const std::string& url) { return url.substr(0, url.find_first_of("?#")); }

// The libcurl write callback, called once for each piece of a body as it arrives. It has to return
// the full byte count, as libcurl takes another number for a write error and ends the transfer.
size_t appendBody(char* bytes, size_t size, size_t count, void* user)
{
    auto* body = static_cast<std::vector<char>*>(user);
    body->insert(body->end(), bytes, bytes + size * count);
    return size * count;
}

// Rounds to the nearest millisecond, so 2.5 gives 2500. Zero and negative limits become 0, which
// libcurl reads as its own default for connecting and as no limit for a whole transfer.
long toMilliseconds(double seconds) { return seconds > 0.0 ? static_cast<long>(seconds * 1000.0 + 0.5) : 0L; }
} // namespace

// Everything one transfer needs, copied at send so the worker never reads the request object.
struct HttpClient::Transfer {
    HttpRequest* request = nullptr;  // retained; retained and released on the engine thread only
    std::string url;
    HttpRequest::Type type = HttpRequest::Type::GET;
    std::vector<char> requestBody;
    std::string caBundle;
    long connectTimeoutMs = 0;
    long transferTimeoutMs = 0;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    char errorBuffer[CURL_ERROR_SIZE] = {};
    // Filled by the worker.
    std::vector<char> body;
    long status = 0;
    int result = CURLE_OK;

    ~Transfer()
    {
        // The easy handle goes first because it still points at the header list and the error
        // buffer.
        if (easy)
            curl_easy_cleanup(easy);
        curl_slist_free_all(headers);
        if (request)
            request->release();
    }
};

HttpClient* HttpClient::getInstance()
{
    std::lock_guard<std::mutex> lock(g_instanceMutex);
    if (!g_instance)
        g_instance = new HttpClient();
    return g_instance;
}

void HttpClient::destroyInstance()
{
    HttpClient* client = nullptr;
    {
        std::lock_guard<std::mutex> lock(g_instanceMutex);
        client = g_instance;
        g_instance = nullptr;
    }
    // Deleted outside the lock: the destructor waits for the worker and releases requests, and
    // g_instanceMutex should not be held through that.
    delete client;
}

HttpClient::HttpClient() : _alive(std::make_shared<std::atomic<bool>>(true))
{
    static std::once_flag globalInit;
    // Once per process, not per client, so a client made after destroyInstance does not initialise
    // libcurl again.
    std::call_once(globalInit, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    // An empty path loads the default from the settings.
    setCaBundle(std::string());
    _multi = curl_multi_init();
    if (!_multi) {
        log::error(kTag, "Cannot start the HTTP client (libcurl gave no multi handle); requests will fail");
        return;
    }
    // Started last, since run uses the members set up above from its first pass on.
    _worker = std::thread([this] { run(); });
}

HttpClient::~HttpClient()
{
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _stopping = true;
    }
    *_alive = false;
    // The worker may be asleep in curl_multi_poll; waking it lets it see _stopping at once instead
    // of when the poll times out.
    if (_multi)
        curl_multi_wakeup(static_cast<CURLM*>(_multi));
    if (_worker.joinable())
        _worker.join();
    // The worker has taken every handle out of the multi handle; what is left is freed here,
    // on the engine thread, which also releases the requests.
    _queued.clear();
    _running.clear();
    _finished.clear();
    // Comes after the transfers are gone, as libcurl wants the easy handles removed before their
    // multi handle is cleaned up.
    if (_multi)
        curl_multi_cleanup(static_cast<CURLM*>(_multi));
    if (_scheduler)
        _scheduler->release();
}

void HttpClient::setCaBundle(const std::string& path)
{
    _caBundle = path.empty() ? Settings::get(Settings::CA_BUNDLE) : path;
}

size_t HttpClient::getPendingCount() const
{
    std::lock_guard<std::mutex> lock(_mutex);
    return _queued.size() + _running.size() + _finished.size();
}

size_t HttpClient::getWaitingReplyCount() const
{
    std::lock_guard<std::mutex> lock(_mutex);
    return _finished.size();
}

// Runs on the engine thread and returns a transfer the caller owns. The retain here is paired with
// the release in ~Transfer.
HttpClient::Transfer* HttpClient::makeTransfer(HttpRequest* request) const
{
    auto* transfer = new Transfer();
    transfer->request = request;
    request->retain();
    transfer->url = request->getUrl();
    transfer->type = request->getRequestType();
    transfer->requestBody = request->getRequestData();
    transfer->caBundle = _caBundle;
    transfer->connectTimeoutMs = toMilliseconds(_connectTimeout);
    // The request's own limit wins when it is above zero: 5 gives 5000 ms, while 0 falls back to
    // the client's value, 60000 ms unless changed.
    transfer->transferTimeoutMs = toMilliseconds(request->getTimeout() > 0.0 ? request->getTimeout() : _transferTimeout);
    for (const std::string& header : request->getHeaders())
        transfer->headers = curl_slist_append(transfer->headers, header.c_str());
    return transfer;
}

void HttpClient::send(HttpRequest* request)
{
    if (!request)
        return;
    std::unique_ptr<Transfer> transfer(makeTransfer(request));
    Scheduler* scheduler = SceneManager::getInstance()->getScheduler();
    {
        std::lock_guard<std::mutex> lock(_mutex);
        // The worker posts through _scheduler, so it is swapped under the lock. The new one is
        // retained before the old one is released.
        if (scheduler != _scheduler) {
            scheduler->retain();
            if (_scheduler)
                _scheduler->release();
            _scheduler = scheduler;
        }
        _queued.push_back(std::move(transfer));
    }
    if (_multi)
        curl_multi_wakeup(static_cast<CURLM*>(_multi));
    else
        log::error(kTag, "No HTTP worker: %s will not be sent", withoutQuery(request->getUrl()).c_str());
}

void HttpClient::startTransfers(void* multiHandle)
{
    auto* multi = static_cast<CURLM*>(multiHandle);
    // Moved straight into the running list, so a transfer is counted as pending all along;
    // only this thread changes or removes the entries of that list.
    std::vector<Transfer*> starting;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        for (auto& transfer : _queued) {
            // The raw pointer stays valid after the move, because moving a unique_ptr does not
            // move the Transfer it owns. The pointers given to libcurl below rely on the same
            // thing.
            starting.push_back(transfer.get());
            _running.push_back(std::move(transfer));
        }
        _queued.clear();
    }
    for (Transfer* transfer : starting) {
        CURL* easy = curl_easy_init();
        transfer->easy = easy;
        if (easy) {
            curl_easy_setopt(easy, CURLOPT_URL, transfer->url.c_str());
            // Lets run find the transfer again from the handle that libcurl reports as done.
            curl_easy_setopt(easy, CURLOPT_PRIVATE, transfer);
            // Keeps libcurl from using signals for its timeouts, which would not work well in a
            // process with several threads.
            curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
            curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
            // Never relaxed: a server that cannot prove it is the host asked for gets nothing.
            curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
            curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
            if (!transfer->caBundle.empty())
                curl_easy_setopt(easy, CURLOPT_CAINFO, transfer->caBundle.c_str());
            curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, transfer->connectTimeoutMs);
            curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, transfer->transferTimeoutMs);
            curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, appendBody);
            curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer->body);
            curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->errorBuffer);
            if (transfer->headers)
                curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer->headers);
            if (transfer->type == HttpRequest::Type::POST) {
                curl_easy_setopt(easy, CURLOPT_POST, 1L);
                // The size is given because the body may hold zero bytes and has no terminator.
                // libcurl does not copy the data, so requestBody has to stay unchanged until the
                // transfer ends.
                curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE, static_cast<long>(transfer->requestBody.size()));
                // Never null: a null body would make libcurl read the body from standard input.
                static const char kNoBody[] = "";
                curl_easy_setopt(easy, CURLOPT_POSTFIELDS,
                                 transfer->requestBody.empty() ? kNoBody : transfer->requestBody.data());
            }
        }
        if (!easy || curl_multi_add_handle(multi, easy) != CURLM_OK) {
            if (easy)
                curl_easy_cleanup(easy);
            // Cleared so that finishTransfer skips the curl calls and ~Transfer does not free the
            // handle a second time. The status stays 0 and the request is reported as failed.
            transfer->easy = nullptr;
            finishTransfer(multi, transfer, CURLE_FAILED_INIT);
        }
    }
}

// Called on the worker, without _mutex held, since it takes the lock itself.
void HttpClient::finishTransfer(void* multiHandle, Transfer* done, int result)
{
    auto* multi = static_cast<CURLM*>(multiHandle);
    std::lock_guard<std::mutex> lock(_mutex);
    for (auto it = _running.begin(); it != _running.end(); ++it) {
        if (it->get() != done)
            continue;
        if (done->easy) {
            // The handle only leaves the multi handle here; it stays valid, so the response code
            // can still be read, and ~Transfer frees it later.
            curl_multi_remove_handle(multi, done->easy);
            curl_easy_getinfo(done->easy, CURLINFO_RESPONSE_CODE, &done->status);
        }
        done->result = result;
        _finished.push_back(std::move(*it));
        _running.erase(it);
        if (_scheduler) {
            // The lambda holds its own share of the flag, so it can test it even after the client
            // is gone and must not touch `this` before that. One hand-off is posted per transfer,
            // but the first to run takes all waiting replies and later ones may find none.
            std::shared_ptr<std::atomic<bool>> alive = _alive;
            _scheduler->performFunctionInEngineThread([alive, this] {
                if (*alive)
                    deliverReplies();
            });
        }
        return;
    }
}

void HttpClient::run()
{
    auto* multi = static_cast<CURLM*>(_multi);
    for (;;) {
        {
            std::lock_guard<std::mutex> lock(_mutex);
            if (_stopping)
                break;
        }
        startTransfers(multi);
        int running = 0;
        // Moves all transfers on as far as they go without blocking; the waiting is left to the
        // poll at the end of the loop.
        curl_multi_perform(multi, &running);
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
            if (message->msg != CURLMSG_DONE)
                continue;
            char* done = nullptr;
            curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &done);
            // The result is passed by value because the message is no longer valid once
            // finishTransfer removes the handle.
            finishTransfer(multi, reinterpret_cast<Transfer*>(done), message->data.result);
        }
        // Sleeps until there is socket activity, a wakeup or a second has passed. A wakeup sent
        // before the poll begins is not lost: it makes the poll return at once.
        curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
    }
    // Cancelled: take every handle out; the transfers themselves are freed by the destructor.
    std::lock_guard<std::mutex> lock(_mutex);
    for (auto& transfer : _running)
        if (transfer->easy)
            curl_multi_remove_handle(multi, transfer->easy);
}

void HttpClient::deliverReplies()
{
    std::deque<std::unique_ptr<Transfer>> replies;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        // Taking the whole list lets the callbacks run without _mutex, so they can call send.
        // Replies that arrive meanwhile go to the next hand-off.
        replies.swap(_finished);
    }
    // A local share, because a callback may destroy the client and its _alive member with it.
    // After a callback the loop uses locals until this flag has been checked.
    std::shared_ptr<std::atomic<bool>> alive = _alive;
    while (!replies.empty()) {
        std::unique_ptr<Transfer> transfer = std::move(replies.front());
        replies.pop_front();
        if (!*alive)
            continue;  // a callback destroyed the client: the rest are dropped unseen
        auto* response = new HttpResponse(transfer->request);
        // 204 counts as success, 304 and 404 do not.
        const bool statusOk = transfer->status >= 200 && transfer->status < 300;
        response->setResponseCode(transfer->status);
        response->setSucceed(transfer->result == CURLE_OK && statusOk);
        if (transfer->result != CURLE_OK) {
            // libcurl leaves the buffer empty when it has no detail to give; the general text for
            // the code is used then.
            std::string error = transfer->errorBuffer[0] ? transfer->errorBuffer
                                                         : curl_easy_strerror(static_cast<CURLcode>(transfer->result));
            response->setErrorBuffer(error);
            log::warn(kTag, "%s failed (curl %d): %s", withoutQuery(transfer->url).c_str(), transfer->result,
                      error.c_str());
        } else if (!statusOk) {
            response->setErrorBuffer("HTTP status " + std::to_string(transfer->status));
        }
        // The body is passed on for failures too, so a callback can read what came with an error
        // status.
        response->setResponseData(std::move(transfer->body));
        const HttpRequest::Callback& callback = transfer->request->getCallback();
        if (callback)
            callback(this, response);
        // Gives up the client's own reference; a callback that needs the response for longer has
        // to retain it.
        response->release();
    }
}

} // namespace engine
