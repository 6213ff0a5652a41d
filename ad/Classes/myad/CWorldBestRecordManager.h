#pragma once

#include <functional>
#include <list>
#include <string>

#include "engine/base/Ref.h"
#include "myad/WorldBestRecordModel.h"

namespace engine {
class HttpClient;
class HttpResponse;
}

// Fetches the world best records from the makers' record server and submits the player's,
// signed. Engine thread only; replies arrive there through the engine's HTTP client.
class CWorldBestRecordManager : public engine::Ref {
public:
    using ListCallback = std::function<void(bool, std::list<WorldBestRecordModel>)>;

    static constexpr const char* kListPath = "/api/WorldBestRecord/List?sn=%s";
    static constexpr const char* kSetPath = "/api/WorldBestRecord/Set?sn=%s&type=%d&record=%ld&sign=%s";
    static constexpr const char* kSignedText = "sn=%s&type=%d&record=%ld&key=%s";
    static constexpr int kCodeSuccess = 200;

    static CWorldBestRecordManager* getInstance();

    void listBestRecords(const std::string& serial, const ListCallback& callback);
    void setBestRecord(const std::string& serial, const std::string& key, int type, long record);

    void onListCompleted(engine::HttpClient* client, engine::HttpResponse* response);
    void onSetCompleted(engine::HttpClient* client, engine::HttpResponse* response);

    // The text a submit signs and the fingerprint of it.
    static std::string signedText(const std::string& serial, int type, long record, const std::string& key);
    static std::string sign(const std::string& serial, int type, long record, const std::string& key);

private:
    CWorldBestRecordManager() = default;
    ~CWorldBestRecordManager() override = default;

    static CWorldBestRecordManager* _instance;
    // Called once, then dropped: a screen's function must not be kept (and keep its screen)
    // past the one reply of a start.
    ListCallback m_listCallback;
};
