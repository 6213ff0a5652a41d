/*
 * Builds promotion requests, sends them through the engine's HTTP client and routes each reply by
 * its tag. A catalogue request uses its type number as the tag, so a handler must be registered
 * under that number as text before the reply arrives; a reply with an unknown tag is dropped. The
 * server base is read once, at construction.
 */
#include "myad/CHttpServer.h"

#include "engine/base/Log.h"
#include "engine/network/HttpClient.h"
#include "myad/CServerSettings.h"
#include "myad/CUrlEncoder.h"

CHttpServer::CHttpServer()
{
    const std::string base = CServerSettings::getPromotionServerBase();
    if (!base.empty())
        m_requestBase = base + kRequestPath;
}

CHttpServer::~CHttpServer()
{
    *m_alive = false;
    m_handlers.clear();
    // The engine's client goes with the promotion client at shutdown: what is in flight is cancelled.
    engine::HttpClient::destroyInstance();
}

void CHttpServer::send(int type, bool get, const std::string& installed)
{
    if (m_requestBase.empty()) {
        engine::log::info("promotion", "no promotion server set; catalogue type %d is not asked for", type);
        return;
    }
    // Type 3 gives the base with the request path, then 3 and the encoded serial as sn; the tag is
    // "3".
    std::string url = m_requestBase + std::to_string(type) + "&sn=" + CUrlEncoder::encode(m_serial);
    if (!installed.empty())
        url += "&installed=" + CUrlEncoder::encode(installed);
    send(url, std::to_string(type), get);
}

void CHttpServer::send(const std::string& url, const std::string& tag, bool get)
{
    if (url.empty())
        return;
    engine::HttpRequest* request = engine::HttpRequest::create();
    request->setUrl(url);
    request->setRequestType(get ? engine::HttpRequest::Type::GET : engine::HttpRequest::Type::POST);
    request->setTag(tag);
    std::shared_ptr<bool> alive = m_alive;
    // The lambda shares ownership of the flag, so it can still read it after this object is gone,
    // and uses this only while the flag is true.
    request->setResponseCallback([this, alive](engine::HttpClient* client, engine::HttpResponse* response) {
        if (*alive)
            onHttpCompleted(client, response);
    });
    engine::HttpClient::getInstance()->send(request);
}

void CHttpServer::onHttpCompleted(engine::HttpClient*, engine::HttpResponse* response)
{
    if (!response)
        return;
    auto found = m_handlers.find(response->getTag());
    if (found == m_handlers.end())
        return;
    if (response->isSucceed()) {
        const std::vector<char>* data = response->getResponseData();
        found->second->dealWith(std::string(data->begin(), data->end()));
    } else {
        // Failures reach the same function as reply bodies, so a receiver has to compare with this
        // text before parsing.
        found->second->dealWith(kHttpError);
    }
}
