#pragma once

#include <functional>
#include <list>
#include <string>

#include "engine/base/Ref.h"
#include "myad/OnlineParamModel.h"

namespace engine {
class HttpClient;
class HttpResponse;
}

// Fetches an app's named text parameters from the promotion server. Engine thread only.
class COnlineParamsManager : public engine::Ref {
public:
    using Callback = std::function<void(bool, std::list<OnlineParamModel>)>;
    static constexpr const char* kPath = "/api/OnlineParam?sn=";
    static constexpr int kCodeSuccess = 200;

    static COnlineParamsManager* getInstance();

    void listOnlineParams(const std::string& serial, const Callback& callback);
    void onHttpCompleted(engine::HttpClient* client, engine::HttpResponse* response);

private:
    COnlineParamsManager() = default;
    ~COnlineParamsManager() override = default;

    static COnlineParamsManager* _instance;
    Callback m_callback;  // the result callback of the latest request
};
