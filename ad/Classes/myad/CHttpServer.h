#pragma once

#include <map>
#include <memory>
#include <string>

#include "common/CSingleton.h"
#include "engine/base/Ref.h"
#include "myad/CMsgHandler.h"

namespace engine {
class HttpClient;
class HttpResponse;
}

// The promotion server's client: sends a request with a text tag and hands the reply body (or
// "HttpError") to the handler registered under that tag. Engine thread only.
class CHttpServer : public CSingleton<CHttpServer>, public engine::Ref {
public:
    static constexpr const char* kRequestPath = "/api/Promotion?type=";
    static constexpr const char* kHttpError = "HttpError";

    template <class T>
    void regHandler(const char* tag, T* receiver, typename CHandlerFunction<T>::HandlerFun function)
    {
        m_handlers[tag ? tag : ""] = std::make_unique<CMsgHandler<T>>(receiver, function);
    }

    void setFilterIdAutoPlatform(const std::string& word) { m_serial = "Android_" + word; }
    const std::string& getSerial() const { return m_serial; }
    const std::string& getRequestBase() const { return m_requestBase; }

    // A catalogue request for a numbered type, under the type's tag.
    void send(int type, bool get, const std::string& installed);
    // A request for a complete address under a given tag.
    void send(const std::string& url, const std::string& tag, bool get);
    void onHttpCompleted(engine::HttpClient* client, engine::HttpResponse* response);

private:
    friend class CSingleton<CHttpServer>;
    CHttpServer();
    ~CHttpServer() override;

    std::string m_requestBase;  // the promotion server's base followed by kRequestPath; empty when unset
    std::string m_serial;       // the sn of catalogue requests; empty until setFilterIdAutoPlatform
    std::map<std::string, std::unique_ptr<IMsgHandler>> m_handlers;  // at most one per tag, owned
    // Cleared on destruction, so a reply still on its way reaches no deleted handler.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};
