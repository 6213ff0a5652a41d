/*
 * Requests the parameters of one serial from the promotion server by HTTP GET and hands them to a
 * callback as key and value strings. listOnlineParams stores the callback and sends the request;
 * onHttpCompleted checks the reply and calls back with true and the list, or with false and an
 * empty list on a refusal. There is a single callback slot, so a reply goes to the callback of the
 * latest call. A failed transfer or a malformed reply ends without calling it.
 */
#include "myad/COnlineParamsManager.h"

#include <rapidjson/document.h>

#include "engine/base/Log.h"
#include "engine/network/HttpClient.h"
#include "myad/CServerSettings.h"
#include "myad/CUrlEncoder.h"

COnlineParamsManager* COnlineParamsManager::_instance = nullptr;

COnlineParamsManager* COnlineParamsManager::getInstance()
{
    if (!_instance)
        _instance = new COnlineParamsManager();
    return _instance;
}

void COnlineParamsManager::listOnlineParams(const std::string& serial, const Callback& callback)
{
    const std::string base = CServerSettings::getPromotionServerBase();
    m_callback = callback;
    if (base.empty()) {
        m_callback = nullptr;  // nothing will answer
        engine::log::info("params", "no promotion server set; online parameters are not fetched");
        return;
    }
    engine::HttpRequest* request = engine::HttpRequest::create();
    request->setUrl(base + kPath + CUrlEncoder::encode(serial));
    request->setRequestType(engine::HttpRequest::Type::GET);
    // The lambda holds a plain this, so the instance has to stay alive until the reply has come.
    request->setResponseCallback(
        [this](engine::HttpClient* client, engine::HttpResponse* response) { onHttpCompleted(client, response); });
    engine::HttpClient::getInstance()->send(request);
}

void COnlineParamsManager::onHttpCompleted(engine::HttpClient*, engine::HttpResponse* response)
{
    if (!response || !response->isSucceed())
        return;
    const std::string body = response->getResponseDataString();
    rapidjson::Document document;
    document.Parse(body.c_str(), body.size());
    if (document.HasParseError() || !document.IsObject() || !document.HasMember("Code") ||
        !document.HasMember("Data") || !document.HasMember("Message")) {
        engine::log::warn("params", "the online-parameter reply is not an object with Code, Data and Message; ignored");
        return;
    }
    Callback callback = m_callback;  // a copy: the callback may ask again and replace it
    std::list<OnlineParamModel> params;
    const rapidjson::Value& code = document["Code"];
    // A "Code" that is not an integer is taken as a refusal.
    if (!code.IsInt() || code.GetInt() != kCodeSuccess) {
        if (callback)
            callback(false, params);
        return;
    }
    const rapidjson::Value& data = document["Data"];
    // A "Data" of another type still counts as success, with an empty list. Entries without a
    // string key and value are skipped singly, so a bad one does not cost the others.
    if (data.IsArray()) {
        for (const rapidjson::Value& element : data.GetArray()) {
            if (!element.IsObject() || !element.HasMember("ParamKey") || !element.HasMember("ParamValue"))
                continue;
            const rapidjson::Value& key = element["ParamKey"];
            const rapidjson::Value& value = element["ParamValue"];
            if (!key.IsString() || !value.IsString())
                continue;
            params.push_back(OnlineParamModel{std::string(key.GetString(), key.GetStringLength()),
                                              std::string(value.GetString(), value.GetStringLength())});
        }
    }
    if (callback)
        callback(true, params);
}
