#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {

class HttpClient;
class HttpResponse;

// One request for the HTTP client. The caller may drop its reference right after send: the
// client keeps the request until its reply has been delivered (or the client is destroyed).
// The client reads the request from its worker thread, so it must not change once sent.
class HttpRequest : public Ref {
public:
    enum class Type { GET, POST };
    using Callback = std::function<void(HttpClient* client, HttpResponse* response)>;

    static HttpRequest* create();

    void setRequestType(Type type) { _type = type; }
    Type getRequestType() const { return _type; }
    void setUrl(const std::string& url) { _url = url; }
    const std::string& getUrl() const { return _url; }
    // Lines "Name: value".
    void setHeaders(const std::vector<std::string>& headers) { _headers = headers; }
    const std::vector<std::string>& getHeaders() const { return _headers; }
    // The body of a POST; a POST without one sends an empty body.
    void setRequestData(const char* bytes, size_t size) { _data.assign(bytes, bytes + (bytes ? size : 0)); }
    const std::vector<char>& getRequestData() const { return _data; }
    // An optional text that comes back on the response.
    void setTag(const std::string& tag) { _tag = tag; }
    const std::string& getTag() const { return _tag; }
    // The whole transfer's limit in seconds; 0 takes the client's default.
    void setTimeout(double seconds) { _timeout = seconds; }
    double getTimeout() const { return _timeout; }
    // Runs on the engine thread when the reply (or the failure) is in.
    void setResponseCallback(Callback callback) { _callback = std::move(callback); }
    const Callback& getCallback() const { return _callback; }

private:
    HttpRequest() = default;
    bool init() { return true; }
    template <class T, class... Args> friend T* createAutoreleased(Args&&...);

    Type _type = Type::GET;
    std::string _url;
    std::vector<std::string> _headers;
    std::vector<char> _data;
    std::string _tag;
    double _timeout = 0.0;
    Callback _callback;
};

} // namespace engine
