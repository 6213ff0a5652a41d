/*
 * Talks to the record server over HTTP: one request lists the best records, the other submits a
 * signed one. Both first ask CServerSettings for the base address and send nothing when it is
 * empty. A list reply is parsed as JSON, checked member by member and turned into models for the
 * stored callback, of which there is one at a time. A submit signs its fields with the caller's
 * key, and its reply has no effect on the game.
 */
#include "myad/CWorldBestRecordManager.h"

#include <rapidjson/document.h>

#include "engine/base/Log.h"
#include "engine/network/HttpClient.h"
#include "myad/AdSupport.h"
#include "myad/CServerSettings.h"
#include "myad/CUrlEncoder.h"
#include "myad/SHA1.h"

CWorldBestRecordManager* CWorldBestRecordManager::_instance = nullptr;

namespace {

const char* const kTag = "records";

using adsupport::format;

void send(const std::string& url, engine::HttpRequest::Type type, engine::HttpRequest::Callback callback)
{
    engine::HttpRequest* request = engine::HttpRequest::create();
    request->setUrl(url);
    request->setRequestType(type);
    request->setResponseCallback(std::move(callback));
    engine::HttpClient::getInstance()->send(request);
}

} // namespace

CWorldBestRecordManager* CWorldBestRecordManager::getInstance()
{
    // Created on first use without a lock, which relies on calls coming from the engine thread
    // only.
    if (!_instance)
        _instance = new CWorldBestRecordManager();
    return _instance;
}

void CWorldBestRecordManager::listBestRecords(const std::string& serial, const ListCallback& callback)
{
    // There is a single slot, so a second call made before the reply replaces the first caller's
    // function.
    m_listCallback = callback;
    const std::string base = CServerSettings::getRecordServerBase();
    if (base.empty()) {
        // Nothing will answer: the function (and the screen it may hold) is let go at once.
        m_listCallback = nullptr;
        engine::log::info(kTag, "no record server set; world records are not fetched");
        return;
    }
    // The percent signs of the encoded serial come in as an argument, not as part of the format,
    // so they are copied unchanged.
    const std::string url = base + format(kListPath, CUrlEncoder::encode(serial).c_str());
    send(url, engine::HttpRequest::Type::GET,
         [this](engine::HttpClient* client, engine::HttpResponse* response) { onListCompleted(client, response); });
}

void CWorldBestRecordManager::onListCompleted(engine::HttpClient*, engine::HttpResponse* response)
{
    if (!response || !response->isSucceed())
        return;
    const std::string body = response->getResponseDataString();
    rapidjson::Document document;
    document.Parse(body.c_str(), body.size());
    if (document.HasParseError() || !document.IsObject()) {
        engine::log::warn(kTag, "the record list reply is not a JSON object; ignored");
        return;
    }
    // Checked before the lookups below, because rapidjson's operator[] asserts when a member is
    // missing.
    if (!document.HasMember("Code") || !document.HasMember("Data") || !document.HasMember("Message")) {
        engine::log::warn(kTag, "the record list reply lacks Code, Data or Message; ignored");
        return;
    }
    // Taken out of the slot before it runs, so the callback can start a new list request without
    // its new function being wiped afterwards. The explicit null is needed because a moved-from
    // std::function is left in an unspecified state.
    ListCallback callback = std::move(m_listCallback);
    m_listCallback = nullptr;
    std::list<WorldBestRecordModel> records;
    const rapidjson::Value& code = document["Code"];
    // A "Code" that is not an integer counts as a refusal.
    if (!code.IsInt() || code.GetInt() != kCodeSuccess) {
        if (callback)
            callback(false, records);
        return;
    }
    const rapidjson::Value& data = document["Data"];
    // With a success code but a Data that is not an array, the callback still gets true, with an
    // empty list.
    if (data.IsArray()) {
        for (const rapidjson::Value& element : data.GetArray()) {
            if (!element.IsObject() || !element.HasMember("Type") || !element.HasMember("BestRecord"))
                continue;
            const rapidjson::Value& type = element["Type"];
            const rapidjson::Value& best = element["BestRecord"];
            // IsInt also fails for numbers outside the 32-bit range, so such a record is skipped,
            // not truncated.
            if (!type.IsInt() || !best.IsInt())
                continue;  // present but not an integer: skipped like a missing one
            records.push_back(WorldBestRecordModel{type.GetInt(), best.GetInt()});
        }
    }
    if (callback)
        callback(true, records);
}

std::string CWorldBestRecordManager::signedText(const std::string& serial, int type, long record,
                                                const std::string& key)
{
    // For serial "AB", type 3, record 120 and key "K" this gives "sn=AB&type=3&record=120&key=K".
    // The arguments must keep the order and types of kSignedText's placeholders.
    return format(kSignedText, serial.c_str(), type, record, key.c_str());
}

std::string CWorldBestRecordManager::sign(const std::string& serial, int type, long record, const std::string& key)
{
    // The key is part of the hashed text, so the fingerprint depends on it while the key itself
    // stays out of the request's address.
    const std::string text = signedText(serial, type, record, key);
    SHA1 sha;
    sha.addBytes(text.data(), text.size());
    return sha.getFingerprint();
}

void CWorldBestRecordManager::setBestRecord(const std::string& serial, const std::string& key, int type, long record)
{
    // A key built into the program could be read out of any copy, so it is the deployment's;
    // without one, nothing is submitted.
    if (key.empty()) {
        engine::log::info(kTag, "no signing key set; the record of challenge %d is not submitted", type);
        return;
    }
    const std::string base = CServerSettings::getRecordServerBase();
    if (base.empty()) {
        engine::log::info(kTag, "no record server set; the record of challenge %d is not submitted", type);
        return;
    }
    // The fingerprint covers the serial as given, while the address carries it percent-encoded;
    // signing the encoded form would give another fingerprint for any serial with reserved
    // characters.
    const std::string fingerprint = sign(serial, type, record, key);
    const std::string url =
        base + format(kSetPath, CUrlEncoder::encode(serial).c_str(), type, record, fingerprint.c_str());
    send(url, engine::HttpRequest::Type::POST,
         [this](engine::HttpClient* client, engine::HttpResponse* response) { onSetCompleted(client, response); });
}

void CWorldBestRecordManager::onSetCompleted(engine::HttpClient*, engine::HttpResponse* response)
{
    // The outcome of a submit never reaches the game; the body is read and dropped.
    if (response && response->isSucceed())
        (void)response->getResponseDataString();
}
