#pragma once

#include <list>
#include <map>
#include <string>
#include <vector>

#include "common/CSingleton.h"
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "myad/sGamesInfo.h"

namespace engine {
class CallFunc;
}
class CFileDown;

// The makers' cross-promotion catalogue: games by catalogue type from the promotion server,
// each game's icon downloaded into a folder of its own under the writable folder, and the
// games whose icon is on disk kept per type. Created once at start-up, where it also adds the
// device language's folder to the search paths. Engine thread only.
class CMyGamesManager : public CSingleton<CMyGamesManager>, public engine::Ref {
public:
    enum EGamesInfoType { kTypeLeftTop = 1, kTypeFullScreen = 2, kTypeExit = 3, kTypeMore = 4 };

    static constexpr const char* kInstalledFilter = "quendrix";
    // Icons live here, under the writable folder, and nothing outside it is ever written or deleted.
    static constexpr const char* kIconFolder = "promotion_icons/";
    static constexpr const char* kShowEventPath = "/api/MyAdShowEvent?sn=%s";
    static constexpr const char* kClickEventPath = "/api/MyAdClickEvent?sn=%s";
    static constexpr const char* kRequestEventPath = "/api/MyAdRequestEvent?sn=%s&installed=%s";
    static constexpr int kCodeSuccess = 200;

    static void addLanguage(int language) { m_useLanguages.push_back(language); }
    // Forgets the listed languages (tests).
    static void clearLanguages() { m_useLanguages.clear(); }
    // The folder that a language number is given, or "" for none.
    static std::string folderForLanguage(int language);

    void setFilterString(const std::string& word) { m_serial = "Android_" + word; }
    const std::string& getSerial() const { return m_serial; }
    const std::string& getInstalledList() const { return m_installedList; }
    const std::string& getLanguageFolder() const { return m_languageFolder; }

    virtual engine::CallFunc* getDownFinishedCall() const { return m_finishedCallback.get(); }
    virtual void setDownFinishedCall(engine::CallFunc* action);

    void doReauestGamesInfoByType(int type);
    void doReauestGamesWithFilterInstalled();
    void doReauestRecommendGames();
    void doRecommendGameShow(const std::string& serial);
    void doRecommendGameClisk(const std::string& serial);
    std::vector<sGamesInfo*>& getGamesInfoByType(int type) { return m_ready[type]; }
    size_t getPendingCount(int type) { return m_pending[type].size(); }
    size_t getTransferCount() const { return m_transfers.size(); }

    // Deletes a downloaded icon, so the next catalogue fetches it again; only files inside the
    // icon folder are ever deleted.
    static bool removeIcon(const std::string& localPath);

    void onTypeLeftTopFinished(const std::string& message);
    void onFullScreenFinished(const std::string& message);
    void onExitFinished(const std::string& message);
    void onMoreFinished(const std::string& message);

    // The icon's local path for an image address: inside the icon folder, whatever the address.
    static std::string localPathFor(const std::string& imageUrl);

private:
    friend class CSingleton<CMyGamesManager>;
    CMyGamesManager();
    ~CMyGamesManager() override;

    void _parseJson(const std::string& text, int type);
    void _downGamesInfo(int type);
    void _downItemByInfo(sGamesInfo* game, int type);
    void _onFileDownFinished(CFileDown* transfer);
    void _onFileDownFailed(CFileDown* transfer);
    void forgetTransfer(CFileDown* transfer);

    static inline std::vector<int> m_useLanguages;  // languages that have a folder, filled before creation

    std::string m_serverBase;                           // the promotion server's scheme and host; empty when unset
    engine::RefPtr<engine::CallFunc> m_finishedCallback; // run when a type's image queue runs empty
    std::string m_showEventFormat;                      // server base + kShowEventPath
    std::string m_clickEventFormat;                     // server base + kClickEventPath
    std::map<int, std::list<sGamesInfo*>> m_pending;    // games of the last reply whose icon is not on disk yet
    std::map<int, std::vector<sGamesInfo*>> m_ready;    // games whose icon is on disk, in arrival order
    std::vector<sGamesInfo*> m_parked;                  // ready games of earlier replies, kept for open popups
    std::list<CFileDown*> m_transfers;                  // icon downloads in progress, owned
    std::string m_serial;                               // "Android_" + product word
    std::string m_installedList;                        // the makers' apps on the device, or "null"
    std::string m_languageFolder;                       // the folder added to the search paths, or ""
};
