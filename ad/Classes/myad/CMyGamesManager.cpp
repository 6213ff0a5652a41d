/*
 * Fetches lists of promoted games from a server, downloads their icons and keeps the games whose
 * icon is on disk. A reply reaches _parseJson through the handler of its type and becomes
 * sGamesInfo objects in m_pending. _downGamesInfo and _downItemByInfo then call each other to take
 * the queue one game at a time: a game goes to m_ready at once if its icon exists, otherwise
 * through a CFileDown whose callbacks start the next one. When the queue is empty the finish
 * callback runs. Games are raw pointers handed from owner to owner, and the destructor frees what
 * is left.
 */
#include "myad/CMyGamesManager.h"

#include <rapidjson/document.h>

#include <algorithm>
#include <vector>

#include "engine/actions/CallFunc.h"
#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"
#include "engine/platform/Device.h"
#include "myad/AdSupport.h"
#include "myad/CAdPopView.h"
#include "myad/CFileDown.h"
#include "myad/CHttpServer.h"
#include "myad/CPlatformDelegate.h"
#include "myad/CServerSettings.h"
#include "myad/CUrlEncoder.h"
#include "myad/SHA1.h"

namespace {

const char* const kTag = "promotion";
constexpr int kChinese = 1;

// The show and click patterns have a single "%s", so b stays empty for them and goes unused.
std::string fill(const std::string& pattern, const std::string& a, const std::string& b = std::string())
{
    return adsupport::format(pattern.c_str(), a.c_str(), b.c_str());
}

// Gives "" both for a missing member and for one that is not a string. The length is passed along
// because a JSON string may hold a zero character.
std::string textMember(const rapidjson::Value& object, const char* name)
{
    auto found = object.FindMember(name);
    if (found == object.MemberEnd() || !found->value.IsString())
        return std::string();
    return std::string(found->value.GetString(), found->value.GetStringLength());
}

} // namespace

// The constructor uses the result as a search path, so a changed string needs a resource folder of
// the same name.
std::string CMyGamesManager::folderForLanguage(int language)
{
    switch (language) {
    case 0: return "english";
    case 1: return "chinese";
    case 8: return "russian";
    case 10: return "japanese";
    case 12: return "portuguess";
    case 16: return "vietnamese";
    default: return std::string();
    }
}

CMyGamesManager::CMyGamesManager()
{
    m_serverBase = CServerSettings::getPromotionServerBase();
    // Without a server base both formats stay empty, which is what the show and click methods test
    // before they send.
    if (!m_serverBase.empty()) {
        m_showEventFormat = m_serverBase + kShowEventPath;
        m_clickEventFormat = m_serverBase + kClickEventPath;
    }

    CHttpServer* client = CHttpServer::getInstance();
    // The tags are the EGamesInfoType values as text, so each handler must pass _parseJson the
    // type that matches its tag.
    client->regHandler("1", this, &CMyGamesManager::onTypeLeftTopFinished);
    client->regHandler("2", this, &CMyGamesManager::onFullScreenFinished);
    client->regHandler("3", this, &CMyGamesManager::onExitFinished);
    client->regHandler("4", this, &CMyGamesManager::onMoreFinished);

    // Read once: a game installed later is not in the list until the manager is created again.
    m_installedList = CPlatformDelegate::getInstance()->getInstalledGames(kInstalledFilter);

    const int language = engine::Device::getCurrentLanguage();
    auto listed = std::find(m_useLanguages.begin(), m_useLanguages.end(), language);
    // With 8 listed, a device set to 8 gets "russian"; with nothing listed the same device gets
    // "english". A listed number that folderForLanguage does not know gives "", and then no path
    // is added.
    m_languageFolder = listed != m_useLanguages.end() ? folderForLanguage(language) : std::string("english");
    if (!m_languageFolder.empty())
        engine::FileUtils::getInstance()->addSearchPath(m_languageFolder);
}

CMyGamesManager::~CMyGamesManager()
{
    // The manager owns the games in its lists, so pointers obtained from getGamesInfoByType end
    // here.
    for (auto& entry : m_pending)
        for (sGamesInfo* game : entry.second)
            delete game;
    for (auto& entry : m_ready)
        for (sGamesInfo* game : entry.second)
            delete game;
    for (sGamesInfo* game : m_parked)
        delete game;
    // A transfer still running keeps itself alive; cancelled, it reports to nobody.
    for (CFileDown* transfer : m_transfers) {
        delete static_cast<sGamesInfo*>(transfer->getUserPointData());  // the game being fetched
        transfer->cancel();
        transfer->release();
    }
    m_transfers.clear();
}

void CMyGamesManager::setDownFinishedCall(engine::CallFunc* action) { m_finishedCallback = action; }

// Equal addresses give equal paths, which is how _downItemByInfo finds an icon fetched in an
// earlier run.
std::string CMyGamesManager::localPathFor(const std::string& imageUrl)
{
    // The name comes from a hash of the address, never from the address itself: a reply could
    // name "..", nothing at all, or a file of the player's.
    SHA1 sha;
    sha.addBytes(imageUrl.data(), imageUrl.size());
    return engine::FileUtils::getInstance()->getWritablePath() + kIconFolder + sha.getFingerprint() + ".png";
}

bool CMyGamesManager::removeIcon(const std::string& localPath)
{
    engine::FileUtils* files = engine::FileUtils::getInstance();
    const std::string folder = files->getWritablePath() + kIconFolder;
    // A plain name directly in the icon folder passes: "promotion_icons/ab.png" under the writable
    // path leaves "ab.png". A path outside the folder leaves "", and "promotion_icons/../x" leaves
    // "../x", so both are refused.
    const std::string name = localPath.compare(0, folder.size(), folder) == 0 ? localPath.substr(folder.size()) : "";
    if (name.empty() || name.find('/') != std::string::npos || name.find("..") != std::string::npos) {
        engine::log::error(kTag, "%s is not an icon of the catalogue; it is left alone", localPath.c_str());
        return false;
    }
    return files->removeFile(localPath);
}

void CMyGamesManager::doReauestGamesInfoByType(int type) { CHttpServer::getInstance()->send(type, true, ""); }

void CMyGamesManager::doReauestGamesWithFilterInstalled()
{
    // m_installedList is the word "null", not an empty text, when no installed app matched the
    // filter.
    CHttpServer::getInstance()->send(kTypeFullScreen, true, m_installedList);
}

void CMyGamesManager::doReauestRecommendGames()
{
    // Comes before the server check, so it takes effect even when no request is sent.
    CAdPopView::setEnableShowEvent(true);
    if (m_serverBase.empty())
        return;
    // Both values go into a query string, so they are encoded to keep a "&" inside them from
    // starting another parameter. The tag "2" is that of onFullScreenFinished, so the recommended
    // games replace the full-screen list.
    const std::string url = fill(m_serverBase + kRequestEventPath, CUrlEncoder::encode(m_serial),
                                 CUrlEncoder::encode(m_installedList));
    CHttpServer::getInstance()->send(url, "2", false);
}

void CMyGamesManager::doRecommendGameShow(const std::string& serial)
{
    if (!m_showEventFormat.empty())
        CHttpServer::getInstance()->send(fill(m_showEventFormat, CUrlEncoder::encode(serial)), serial, false);
}

void CMyGamesManager::doRecommendGameClisk(const std::string& serial)
{
    if (!m_clickEventFormat.empty())
        CHttpServer::getInstance()->send(fill(m_clickEventFormat, CUrlEncoder::encode(serial)), serial, false);
}

void CMyGamesManager::onTypeLeftTopFinished(const std::string& message) { _parseJson(message, kTypeLeftTop); }
void CMyGamesManager::onFullScreenFinished(const std::string& message) { _parseJson(message, kTypeFullScreen); }
void CMyGamesManager::onExitFinished(const std::string& message) { _parseJson(message, kTypeExit); }
void CMyGamesManager::onMoreFinished(const std::string& message) { _parseJson(message, kTypeMore); }

void CMyGamesManager::_parseJson(const std::string& text, int type)
{
    // A failed request leaves the lists of the last reply as they were.
    if (text.empty() || text == CHttpServer::kHttpError)
        return;
    // From here on the earlier games of this type leave both lists, even if the new text proves
    // unusable. The returns below for bad JSON, a missing "Data" or a refused "Code" do not run
    // the finish callback.
    for (sGamesInfo* game : m_pending[type])
        delete game;
    m_pending[type].clear();
    // Ready games may be on a popup: parked, not deleted.
    m_parked.insert(m_parked.end(), m_ready[type].begin(), m_ready[type].end());
    m_ready[type].clear();

    rapidjson::Document document;
    document.Parse(text.c_str(), text.size());
    if (document.HasParseError() || !document.IsObject() || document.MemberCount() == 0)
        return;
    auto data = document.FindMember("Data");
    if (data == document.MemberEnd())
        return;
    auto code = document.FindMember("Code");
    // A missing or non-numeric "Code" is let through, but a number has to be the integer 200. So
    // 500 is refused, and so is 200.0, which the parser stores as a double.
    if (code != document.MemberEnd() && code->value.IsNumber() &&
        !(code->value.IsInt() && code->value.GetInt() == kCodeSuccess))
        return;
    if (!data->value.IsArray()) {
        // A "Data" that is not a list holds no games; the type's queue still runs, empty.
        _downGamesInfo(type);
        return;
    }
    const bool chinese = engine::Device::getCurrentLanguage() == kChinese;
    for (const rapidjson::Value& element : data->value.GetArray()) {
        // The type test of "Name" comes last because operator[] needs the member to exist.
        if (!element.IsObject() || !element.HasMember("Name") || !element.HasMember("StoreUrl") ||
            !element.HasMember("ImgUrlSmall") || !element["Name"].IsString())
            continue;
        sGamesInfo* game = new sGamesInfo();
        game->name = textMember(element, "Name");
        // A name may carry two versions, split at the first ";". From "A;B" a Chinese device takes
        // "A" and any other takes "B"; a name without ";" is kept whole.
        const size_t semicolon = game->name.find(';');
        if (semicolon != std::string::npos)
            game->name = chinese ? game->name.substr(0, semicolon) : game->name.substr(semicolon + 1);
        game->storeUrl = textMember(element, "StoreUrl");
        game->serial = textMember(element, "SN");
        // Without an image text or a server base imageUrl stays empty, and _downItemByInfo then
        // drops the game.
        if (element["ImgUrlSmall"].IsString() && !m_serverBase.empty()) {
            std::string path = textMember(element, "ImgUrlSmall");
            // Always a path on the promotion server: "@host/x" must not turn the base into a user name.
            if (path.empty() || path[0] != '/')
                path = "/" + path;
            game->imageUrl = m_serverBase + path;
        }
        game->localPath = game->imageUrl.empty() ? std::string() : localPathFor(game->imageUrl);
        m_pending[type].push_back(game);
    }
    _downGamesInfo(type);
}

void CMyGamesManager::_downGamesInfo(int type)
{
    std::list<sGamesInfo*>& pending = m_pending[type];
    // A reply with no usable games also ends here, so the callback runs for it too.
    if (pending.empty()) {
        // Held while it runs: the callback may clear or replace itself.
        if (engine::RefPtr<engine::CallFunc> callback = m_finishedCallback)
            callback->execute();
        return;
    }
    sGamesInfo* game = pending.front();
    // Off the queue before it is handled, so getPendingCount does not count a game whose icon is
    // being fetched.
    pending.pop_front();
    _downItemByInfo(game, type);
}

void CMyGamesManager::_downItemByInfo(sGamesInfo* game, int type)
{
    engine::FileUtils* files = engine::FileUtils::getInstance();
    if (game->imageUrl.empty()) {
        // No icon to fetch: the game is dropped, the queue goes on.
        delete game;
        _downGamesInfo(type);
        return;
    }
    // No transfer is needed, so a run of games with icons on disk is worked through by nested
    // calls without waiting.
    if (files->isFileExist(game->localPath)) {
        m_ready[type].push_back(game);
        _downGamesInfo(type);
        return;
    }
    files->createDirectory(files->getWritablePath() + kIconFolder);
    // The reference from new belongs to m_transfers and is given up in forgetTransfer or the
    // destructor.
    CFileDown* transfer = new CFileDown();
    transfer->setDownTag(type);
    transfer->setUserPointData(game);
    transfer->setFinishedCallback(engine::CallFunc::create([this, transfer] { _onFileDownFinished(transfer); }));
    transfer->setErrorCallback(engine::CallFunc::create([this, transfer] { _onFileDownFailed(transfer); }));
    // Listed before the download starts, so forgetTransfer finds it even if a callback comes at
    // once.
    m_transfers.push_back(transfer);
    transfer->download(game->imageUrl, game->localPath, true);
}

void CMyGamesManager::_onFileDownFinished(CFileDown* transfer)
{
    const int type = transfer->getDownTag();
    // Added before the queue moves on, so the last game is already in the list when the finish
    // callback runs.
    m_ready[type].push_back(static_cast<sGamesInfo*>(transfer->getUserPointData()));
    _downGamesInfo(type);
    forgetTransfer(transfer);
}

// A failed icon drops its game and the queue goes on, so one bad image does not hold back the
// games after it until the next reply.
void CMyGamesManager::_onFileDownFailed(CFileDown* transfer)
{
    const int type = transfer->getDownTag();
    delete static_cast<sGamesInfo*>(transfer->getUserPointData());
    _downGamesInfo(type);
    forgetTransfer(transfer);
}

void CMyGamesManager::forgetTransfer(CFileDown* transfer)
{
    auto found = std::find(m_transfers.begin(), m_transfers.end(), transfer);
    // An unlisted transfer is left alone, so the manager's reference is not released twice.
    if (found == m_transfers.end())
        return;
    m_transfers.erase(found);
    // The game is in m_ready or deleted by now, so the transfer must not keep pointing to it.
    transfer->setUserPointData(nullptr);
    // Its completion callback is still running: the transfer's own reference keeps it alive
    // until that has returned.
    transfer->release();
}
