#include "engine/storage/KeyValueStore.h"

#include <sqlite3.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <mutex>

#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"
#include "engine/storage/StoreFileReader.h"

namespace engine {

namespace {
const char* const kTag = "store";
// Names tried for a damaged copy within one second before giving up.
constexpr int kMaxAsideNames = 1000;

std::mutex g_instanceMutex;
KeyValueStore* g_instance = nullptr;

bool isDamage(int code)
{
    const int primary = code & 0xFF;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// A full disk, a lock or a device error can pass while the game runs; a missing permission or
// a folder that cannot be made does not.
bool mayPass(int code)
{
    const int primary = code & 0xFF;
    return primary != SQLITE_CANTOPEN && primary != SQLITE_PERM && primary != SQLITE_READONLY &&
           primary != SQLITE_AUTH;
}

// SQLite only reads a file whose header asks for a newer writer than it is, without an error
// until the first write. The store's own files are always of version 1 or 2, so a higher one is
// damage to the header.
bool forbidsWriting(const std::string& path)
{
    char header[20] = {};
    std::ifstream file(path, std::ios::binary);
    if (!file.read(header, sizeof header) || std::memcmp(header, "SQLite format 3", 16) != 0)
        return false;
    return static_cast<unsigned char>(header[18]) > 2;
}

std::uintmax_t sizeOf(const std::string& path)
{
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    return ec ? 0 : size;
}

// Every page of a sound save is in its file or in its log. The integrity check takes memory in
// step with the pages the file claims, and a damaged header or log may claim billions.
bool claimsMorePagesThanItHolds(sqlite3* db, const std::string& path)
{
    const auto pragma = [db](const char* sql) {
        sqlite3_int64 value = 0;
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) == SQLITE_OK && sqlite3_step(statement) == SQLITE_ROW)
            value = sqlite3_column_int64(statement, 0);
        sqlite3_finalize(statement);
        return value;
    };
    const sqlite3_int64 pages = pragma("PRAGMA page_count;");
    const sqlite3_int64 pageSize = pragma("PRAGMA page_size;");
    const std::uintmax_t held = sizeOf(path) + sizeOf(path + "-wal");
    return pages > 0 && pageSize > 0 &&
           static_cast<std::uintmax_t>(pages) > held / static_cast<std::uintmax_t>(pageSize);
}

bool isEmptyFile(const std::string& path)
{
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec) && sizeOf(path) == 0;
}
} // namespace

KeyValueStore* KeyValueStore::getInstance()
{
    std::lock_guard<std::mutex> lock(g_instanceMutex);
    if (!g_instance)
        g_instance = new KeyValueStore(FileUtils::getInstance()->getWritablePath() + FILE_NAME);
    return g_instance;
}

void KeyValueStore::destroyInstance()
{
    std::lock_guard<std::mutex> lock(g_instanceMutex);
    delete g_instance;
    g_instance = nullptr;
}

KeyValueStore::KeyValueStore(std::string path) : _path(std::move(path)) { open(); }

KeyValueStore::~KeyValueStore()
{
    flush();  // a last try for what a full disk kept back
    close();
}

void KeyValueStore::close(bool checkpoint)
{
    sqlite3_finalize(_upsert);
    sqlite3_finalize(_delete);
    _upsert = _delete = nullptr;
    if (_db) {
        // A file found unsound, or one being given up on, is left as it was: its log stays beside it.
        if (!checkpoint)
            sqlite3_db_config(_db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        sqlite3_close(_db);
    }
    _db = nullptr;
}

void KeyValueStore::open()
{
    if (isEmptyFile(_path))
        log::warn(kTag, "%s is empty; taken as a new store", _path.c_str());
    int code = openWritable();
    if (code == SQLITE_OK)
        code = loadValues();
    if (code == SQLITE_OK)
        _access = Access::Writable;
    else if (isDamage(code))
        replaceDamaged();
    else
        openUnwritable(code);
}

int KeyValueStore::openWritable()
{
    close();
    const auto fail = [this](int code, const char* what) {
        _lastError = std::string(what) + ": " + (_db ? sqlite3_errmsg(_db) : sqlite3_errstr(code));
        close(false);
        // Once the file is open, a plain error from the store's own fixed statements can only
        // come from its content: a header or a schema that is not what the store wrote.
        const int primary = code & 0xFF;
        return primary == SQLITE_ERROR || primary == SQLITE_FORMAT ? SQLITE_CORRUPT : code;
    };
    int code = sqlite3_open_v2(_path.c_str(), &_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                               nullptr);
    if (code != SQLITE_OK) {
        _lastError = std::string("cannot open: ") + (_db ? sqlite3_errmsg(_db) : sqlite3_errstr(code));
        close(false);
        return code;
    }
    // SQLite opens a file it may not write read-only, without an error.
    if (sqlite3_db_readonly(_db, "main") == 1) {
        _lastError = "the file may not be written";
        close(false);
        return SQLITE_READONLY;
    }
    sqlite3_busy_timeout(_db, 2000);
    if (claimsMorePagesThanItHolds(_db, _path)) {
        _lastError = "it claims more pages than it holds";
        close(false);
        return SQLITE_CORRUPT;
    }
    // A quick check reads every page once; the file is small. It comes before anything is
    // written, so a damaged file is set aside as it was found.
    sqlite3_stmt* check = nullptr;
    code = sqlite3_prepare_v2(_db, "PRAGMA quick_check;", -1, &check, nullptr);
    if (code == SQLITE_OK)
        code = sqlite3_step(check);
    const bool healthy = code == SQLITE_ROW &&
                         std::string(reinterpret_cast<const char*>(sqlite3_column_text(check, 0))) == "ok";
    sqlite3_finalize(check);
    if (code != SQLITE_ROW)
        return fail(code, "cannot read");
    if (!healthy || forbidsWriting(_path)) {
        _lastError = healthy ? "its header forbids writing" : "it fails its integrity check";
        close(false);
        return SQLITE_CORRUPT;
    }
    // WAL makes a commit one append to the log instead of a rewrite of pages. synchronous=FULL
    // syncs the log at each commit, so a set that has returned survives a power cut as well as
    // a killed process; measured at well under a millisecond per set, which a few hundred sets
    // a second can afford. (NORMAL is about five times cheaper but only survives the process
    // dying, not the machine.)
    const char* setup =
        "PRAGMA journal_mode=WAL;"
        "PRAGMA synchronous=FULL;"
        "CREATE TABLE IF NOT EXISTS kv (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID;";
    code = sqlite3_exec(_db, setup, nullptr, nullptr, nullptr);
    if (code != SQLITE_OK)
        return fail(code, "cannot set up");
    code = sqlite3_prepare_v2(
        _db, "INSERT INTO kv (key, value) VALUES (?1, ?2) ON CONFLICT(key) DO UPDATE SET value = ?2;", -1, &_upsert,
        nullptr);
    if (code == SQLITE_OK)
        code = sqlite3_prepare_v2(_db, "DELETE FROM kv WHERE key = ?1;", -1, &_delete, nullptr);
    return code == SQLITE_OK ? SQLITE_OK : fail(code, "cannot prepare");
}

int KeyValueStore::loadValues()
{
    _values.clear();
    sqlite3_stmt* all = nullptr;
    int code = sqlite3_prepare_v2(_db, "SELECT key, value FROM kv;", -1, &all, nullptr);
    while (code == SQLITE_OK && (code = sqlite3_step(all)) == SQLITE_ROW) {
        code = SQLITE_OK;
        const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(all, 0));
        if (!key)
            continue;
        StoredValue value;
        switch (sqlite3_column_type(all, 1)) {
        case SQLITE_NULL:
            continue;
        case SQLITE_INTEGER:
            value.integer = sqlite3_column_int64(all, 1);
            break;
        case SQLITE_FLOAT:
            value.kind = Kind::Real;
            value.real = sqlite3_column_double(all, 1);
            break;
        default: {
            value.kind = Kind::Text;
            const void* bytes = sqlite3_column_blob(all, 1);
            const int size = sqlite3_column_bytes(all, 1);
            if (bytes && size > 0)
                value.text.assign(static_cast<const char*>(bytes), static_cast<size_t>(size));
            break;
        }
        }
        _values[std::string(key, static_cast<size_t>(sqlite3_column_bytes(all, 0)))] = std::move(value);
    }
    if (code == SQLITE_DONE)
        code = SQLITE_OK;
    if (code != SQLITE_OK)
        _lastError = std::string("cannot read: ") + sqlite3_errmsg(_db);
    sqlite3_finalize(all);
    if (code != SQLITE_OK)
        close(false);
    return code;
}

void KeyValueStore::openUnwritable(int code)
{
    close(false);
    StoreFileReader::Result saved = StoreFileReader::read(_path);
    _values = std::move(saved.values);
    if (mayPass(code)) {
        _access = Access::Retrying;
        _failureLogged = true;
        log::error(kTag, "Cannot write %s (%s); its %zu values are read as they stand, and writes are tried again at each set",
                   _path.c_str(), _lastError.c_str(), _values.size());
    } else if (saved.found) {
        _access = Access::ReadOnly;
        log::error(kTag, "%s may not be written (%s): its %zu values show, but progress made now will not be kept",
                   _path.c_str(), _lastError.c_str(), _values.size());
    } else {
        _access = Access::None;
        log::error(kTag, "No key-value store: %s cannot be opened or made (%s); values will not be kept", _path.c_str(),
                   _lastError.c_str());
    }
}

void KeyValueStore::replaceDamaged()
{
    close(false);
    StoreFileReader::Result saved = StoreFileReader::read(_path);
    _values = std::move(saved.values);
    log::error(kTag, "%s is damaged (%s); %zu values can still be read from it (entries lost: %d, pages lost: %d)",
               _path.c_str(), _lastError.c_str(), _values.size(), saved.lostEntries, saved.lostPages);
    startOver("it is damaged");
}

void KeyValueStore::startOver(const char* reason)
{
    close(false);
    if (!moveAside(reason)) {
        _access = Access::None;
        log::error(kTag, "The damaged %s is left where it is; values will not be kept", _path.c_str());
        return;
    }
    _unsaved.clear();
    for (const auto& entry : _values)
        _unsaved.insert(entry.first);
    _access = Access::Retrying;
    _failureLogged = false;
    flush(false);
    if (_access == Access::Writable)
        log::info(kTag, "%zu values carried into the new %s", _values.size(), _path.c_str());
}

bool KeyValueStore::moveAside(const char* reason)
{
    // Never over an earlier damaged copy: each one may be what a person needs to look at. A
    // name whose status cannot be read (a folder that cannot be searched) ends the search.
    const std::string stamp = _path + ".damaged-" + std::to_string(static_cast<long long>(std::time(nullptr)));
    std::string aside;
    for (int n = 0; n < kMaxAsideNames && aside.empty(); ++n) {
        const std::string name = n == 0 ? stamp : stamp + "-" + std::to_string(n);
        std::error_code ec;
        const std::filesystem::file_type type = std::filesystem::symlink_status(name, ec).type();
        if (type == std::filesystem::file_type::not_found)
            aside = name;
        else if (ec)
            break;
    }
    if (aside.empty()) {
        log::error(kTag, "Found no free name to move %s aside to", _path.c_str());
        return false;
    }
    if (std::rename(_path.c_str(), aside.c_str()) != 0 && errno != ENOENT) {
        log::error(kTag, "Cannot move %s aside to %s: %s", _path.c_str(), aside.c_str(), std::strerror(errno));
        return false;
    }
    log::error(kTag, "Moved the key-value store aside to %s (%s); starting a new one", aside.c_str(), reason);
    // The log and the shared-memory index belong to the old file; a new database must not replay them.
    for (const char* extra : {"-wal", "-shm"}) {
        const std::string from = _path + extra;
        if (std::rename(from.c_str(), (aside + extra).c_str()) != 0)
            std::remove(from.c_str());
    }
    return true;
}

void KeyValueStore::flush(bool mayStartOver)
{
    if (_unsaved.empty() || _access == Access::ReadOnly || _access == Access::None)
        return;
    int code = _db ? SQLITE_OK : openWritable();
    if (code == SQLITE_OK)
        code = writeUnsaved();
    if (code == SQLITE_OK) {
        if (_failureLogged)
            log::info(kTag, "Writes to %s succeed again", _path.c_str());
        _access = Access::Writable;
        _failureLogged = false;
    } else if (isDamage(code) && mayStartOver) {
        log::error(kTag, "%s became unreadable (%s)", _path.c_str(), _lastError.c_str());
        startOver("it became unreadable");
    } else if (!mayPass(code)) {
        close(false);
        _access = Access::ReadOnly;
        log::error(kTag, "%s may not be written (%s): progress made now will not be kept", _path.c_str(),
                   _lastError.c_str());
    } else {
        _access = Access::Retrying;
        if (!_failureLogged)
            log::error(kTag, "Cannot save to %s (%s); what is not yet saved (%zu keys) is kept for this session and tried again at the next set",
                       _path.c_str(), _lastError.c_str(), _unsaved.size());
        _failureLogged = true;
    }
}

int KeyValueStore::writeUnsaved()
{
    // Values held back by failed writes go in one transaction with the newest.
    const bool several = _unsaved.size() > 1;
    int code = several ? sqlite3_exec(_db, "BEGIN IMMEDIATE;", nullptr, nullptr, nullptr) : SQLITE_OK;
    for (auto key = _unsaved.begin(); code == SQLITE_OK && key != _unsaved.end(); ++key)
        code = writeOne(*key);
    if (several && code == SQLITE_OK)
        code = sqlite3_exec(_db, "COMMIT;", nullptr, nullptr, nullptr);
    if (code == SQLITE_OK) {
        _unsaved.clear();
        return SQLITE_OK;
    }
    _lastError = sqlite3_errmsg(_db);
    if (!sqlite3_get_autocommit(_db))
        sqlite3_exec(_db, "ROLLBACK;", nullptr, nullptr, nullptr);
    return code;
}

int KeyValueStore::writeOne(const std::string& key)
{
    const auto found = _values.find(key);
    sqlite3_stmt* statement = found == _values.end() ? _delete : _upsert;
    sqlite3_reset(statement);
    sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    if (found != _values.end()) {
        const StoredValue& value = found->second;
        if (value.kind == Kind::Integer)
            sqlite3_bind_int64(statement, 2, value.integer);
        else if (value.kind == Kind::Real)
            sqlite3_bind_double(statement, 2, value.real);
        else
            sqlite3_bind_text(statement, 2, value.text.data(), static_cast<int>(value.text.size()), SQLITE_TRANSIENT);
    }
    // Outside an explicit transaction each statement commits on its own before step returns.
    const int code = sqlite3_step(statement);
    sqlite3_reset(statement);
    return code == SQLITE_DONE ? SQLITE_OK : code;
}

bool KeyValueStore::lookup(const char* key, StoredValue& value)
{
    if (!key)
        return false;
    std::lock_guard<std::recursive_mutex> lock(_mutex);
    const auto found = _values.find(key);
    if (found == _values.end())
        return false;
    value = found->second;
    return true;
}

void KeyValueStore::put(const char* key, const StoredValue* value)
{
    if (!key) {
        if (value)
            log::error(kTag, "A value was set under a null key; ignored");
        return;
    }
    std::lock_guard<std::recursive_mutex> lock(_mutex);
    if (value)
        _values[key] = *value;
    else
        _values.erase(key);
    _unsaved.insert(key);
    flush();
}

bool KeyValueStore::getBoolForKey(const char* key, bool defaultValue)
{
    StoredValue s;
    if (!lookup(key, s))
        return defaultValue;
    if (s.kind == Kind::Integer)
        return s.integer != 0;
    if (s.kind == Kind::Real)
        return s.real != 0.0;
    if (s.text == "true" || s.text == "1")
        return true;
    if (s.text == "false" || s.text == "0")
        return false;
    return defaultValue;
}

int KeyValueStore::getIntegerForKey(const char* key, int defaultValue)
{
    StoredValue s;
    if (!lookup(key, s))
        return defaultValue;
    if (s.kind == Kind::Integer)
        return static_cast<int>(s.integer);
    if (s.kind == Kind::Real)
        return static_cast<int>(s.real);
    char* end = nullptr;
    long value = std::strtol(s.text.c_str(), &end, 10);
    return end == s.text.c_str() ? defaultValue : static_cast<int>(value);
}

float KeyValueStore::getFloatForKey(const char* key, float defaultValue)
{
    return static_cast<float>(getDoubleForKey(key, static_cast<double>(defaultValue)));
}

double KeyValueStore::getDoubleForKey(const char* key, double defaultValue)
{
    StoredValue s;
    if (!lookup(key, s))
        return defaultValue;
    if (s.kind == Kind::Integer)
        return static_cast<double>(s.integer);
    if (s.kind == Kind::Real)
        return s.real;
    char* end = nullptr;
    double value = std::strtod(s.text.c_str(), &end);
    return end == s.text.c_str() ? defaultValue : value;
}

std::string KeyValueStore::getStringForKey(const char* key, const std::string& defaultValue)
{
    StoredValue s;
    if (!lookup(key, s))
        return defaultValue;
    if (s.kind == Kind::Integer)
        return std::to_string(s.integer);
    if (s.kind == Kind::Real) {
        char buffer[64];
        std::snprintf(buffer, sizeof buffer, "%.17g", s.real);
        return buffer;
    }
    return s.text;
}

void KeyValueStore::setBoolForKey(const char* key, bool value) { setIntegerForKey(key, value ? 1 : 0); }
void KeyValueStore::setIntegerForKey(const char* key, int value)
{
    StoredValue stored;
    stored.integer = value;
    put(key, &stored);
}
void KeyValueStore::setFloatForKey(const char* key, float value) { setDoubleForKey(key, static_cast<double>(value)); }
void KeyValueStore::setDoubleForKey(const char* key, double value)
{
    // SQLite stores NaN as NULL; keep the key readable as "no value" rather than as 0.
    if (std::isnan(value)) {
        log::warn(kTag, "NaN set under %s; stored as no value", key ? key : "(null)");
        deleteValueForKey(key);
        return;
    }
    StoredValue stored;
    stored.kind = Kind::Real;
    stored.real = value;
    put(key, &stored);
}
void KeyValueStore::setStringForKey(const char* key, const std::string& value)
{
    StoredValue stored;
    stored.kind = Kind::Text;
    stored.text = value;
    put(key, &stored);
}

bool KeyValueStore::hasKey(const char* key)
{
    StoredValue ignored;
    return lookup(key, ignored);
}

void KeyValueStore::deleteValueForKey(const char* key) { put(key, nullptr); }

} // namespace engine
