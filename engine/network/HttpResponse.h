#pragma once

#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/network/HttpRequest.h"

namespace engine {

// The outcome of one request, as its callback sees it on the engine thread.
class HttpResponse : public Ref {
public:
    explicit HttpResponse(HttpRequest* request);
    ~HttpResponse() override;

    HttpRequest* getHttpRequest() const { return _request; }
    // The transfer finished and the server answered with a 2xx status.
    bool isSucceed() const { return _succeeded; }
    // The HTTP status, or 0 when no answer came.
    long getResponseCode() const { return _responseCode; }
    // The body as received (it may hold zero bytes), also for error statuses.
    const std::vector<char>* getResponseData() const { return &_data; }
    std::string getResponseDataString() const { return std::string(_data.begin(), _data.end()); }
    // What went wrong, for a person; empty on success.
    const std::string& getErrorBuffer() const { return _error; }
    const std::string& getTag() const { return _request->getTag(); }

    void setSucceed(bool succeeded) { _succeeded = succeeded; }
    void setResponseCode(long code) { _responseCode = code; }
    void setResponseData(std::vector<char>&& data) { _data = std::move(data); }
    void setErrorBuffer(const std::string& error) { _error = error; }

private:
    HttpRequest* _request;  // retained
    bool _succeeded = false;
    long _responseCode = 0;
    std::vector<char> _data;
    std::string _error;
};

} // namespace engine
