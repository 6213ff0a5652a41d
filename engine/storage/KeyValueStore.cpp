#include "engine/storage/KeyValueStore.h"

#include <sqlite3.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <mutex>

#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"

namespace engine {

namespace {
const char* const kTag = "store";

std::mutex g_instanceMutex;
KeyValueStore* g_instance = nullptr;

bool isDamage(int code)
{
    int primary = code & 0xFF;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB || primary == SQLITE_CANTOPEN ||
           primary == SQLITE_IOERR || primary == SQLITE_PERM || primary == SQLITE_READONLY;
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

KeyValueStore::~KeyValueStore() { close(); }

void KeyValueStore::close()
{
    sqlite3_finalize(_select);
    sqlite3_finalize(_upsert);
    sqlite3_finalize(_delete);
    _select = _upsert = _delete = nullptr;
    if (_db)
        sqlite3_close(_db);
    _db = nullptr;
}

bool KeyValueStore::openOnce()
{
    close();
    int code = sqlite3_open_v2(_path.c_str(), &_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                               nullptr);
    if (code != SQLITE_OK) {
        log::error(kTag, "Cannot open %s: %s", _path.c_str(), _db ? sqlite3_errmsg(_db) : sqlite3_errstr(code));
        close();
        return false;
    }
    sqlite3_busy_timeout(_db, 2000);
    // WAL makes a commit one append to the log instead of a rewrite of pages. synchronous=FULL
    // syncs the log at each commit, so a set that has returned survives a power cut as well as
    // a killed process; measured at well under a millisecond per set, which a few hundred sets
    // a second can afford. (NORMAL is about five times cheaper but only survives the process
    // dying, not the machine.)
    const char* setup =
        "PRAGMA journal_mode=WAL;"
        "PRAGMA synchronous=FULL;"
        "CREATE TABLE IF NOT EXISTS kv (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID;";
    char* message = nullptr;
    code = sqlite3_exec(_db, setup, nullptr, nullptr, &message);
    if (code != SQLITE_OK) {
        log::error(kTag, "Cannot set up %s: %s", _path.c_str(), message ? message : sqlite3_errstr(code));
        sqlite3_free(message);
        close();
        return false;
    }
    // A quick check reads every page once; the file is small, and a damaged one found now is
    // moved aside before the game reads nonsense from it.
    sqlite3_stmt* check = nullptr;
    bool healthy = sqlite3_prepare_v2(_db, "PRAGMA quick_check;", -1, &check, nullptr) == SQLITE_OK &&
                   sqlite3_step(check) == SQLITE_ROW &&
                   std::string(reinterpret_cast<const char*>(sqlite3_column_text(check, 0))) == "ok";
    sqlite3_finalize(check);
    if (!healthy) {
        log::error(kTag, "%s fails its integrity check", _path.c_str());
        close();
        return false;
    }
    if (sqlite3_prepare_v2(_db, "SELECT value FROM kv WHERE key = ?1;", -1, &_select, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(_db, "INSERT INTO kv (key, value) VALUES (?1, ?2) ON CONFLICT(key) DO UPDATE SET value = ?2;",
                           -1, &_upsert, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(_db, "DELETE FROM kv WHERE key = ?1;", -1, &_delete, nullptr) != SQLITE_OK) {
        log::error(kTag, "Cannot prepare the statements of %s: %s", _path.c_str(), sqlite3_errmsg(_db));
        close();
        return false;
    }
    return true;
}

bool KeyValueStore::open()
{
    if (openOnce())
        return true;
    moveAside("it cannot be opened or read");
    if (openOnce())
        return true;
    log::error(kTag, "No key-value store: %s cannot be made; values will not be kept", _path.c_str());
    return false;
}

void KeyValueStore::moveAside(const char* reason)
{
    close();
    // Never over an earlier damaged copy: each one may be what a person needs to look at.
    const std::string stamp = _path + ".damaged-" + std::to_string(static_cast<long long>(std::time(nullptr)));
    std::string aside = stamp;
    std::error_code ec;
    for (int n = 1; std::filesystem::symlink_status(aside, ec).type() != std::filesystem::file_type::not_found; ++n)
        aside = stamp + "-" + std::to_string(n);
    if (std::rename(_path.c_str(), aside.c_str()) == 0)
        log::error(kTag, "Moved the key-value store aside to %s (%s); starting a new one", aside.c_str(), reason);
    else
        std::remove(_path.c_str());
    // The log and the shared-memory index belong to the old file; a new database must not replay them.
    for (const char* extra : {"-wal", "-shm"}) {
        const std::string from = _path + extra;
        if (std::rename(from.c_str(), (aside + extra).c_str()) != 0)
            std::remove(from.c_str());
    }
}

bool KeyValueStore::recoverAfter(int code, const char* action)
{
    log::error(kTag, "Failed to %s in %s: %s", action, _path.c_str(), _db ? sqlite3_errmsg(_db) : sqlite3_errstr(code));
    if (!isDamage(code))
        return false;
    moveAside("it became unreadable");
    return open();
}

KeyValueStore::Stored KeyValueStore::read(const char* key)
{
    Stored stored;
    if (!key)
        return stored;
    std::lock_guard<std::recursive_mutex> lock(_mutex);
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (!_db)
            return stored;
        sqlite3_reset(_select);
        sqlite3_bind_text(_select, 1, key, -1, SQLITE_TRANSIENT);
        int code = sqlite3_step(_select);
        if (code == SQLITE_ROW) {
            stored.found = true;
            switch (sqlite3_column_type(_select, 0)) {
            case SQLITE_INTEGER:
                stored.kind = Kind::Integer;
                stored.integer = sqlite3_column_int64(_select, 0);
                break;
            case SQLITE_FLOAT:
                stored.kind = Kind::Real;
                stored.real = sqlite3_column_double(_select, 0);
                break;
            default: {
                stored.kind = Kind::Text;
                const void* bytes = sqlite3_column_blob(_select, 0);
                int size = sqlite3_column_bytes(_select, 0);
                if (bytes && size > 0)
                    stored.text.assign(static_cast<const char*>(bytes), static_cast<size_t>(size));
                break;
            }
            }
            sqlite3_reset(_select);
            return stored;
        }
        sqlite3_reset(_select);
        if (code == SQLITE_DONE || !recoverAfter(code, "read a value"))
            return stored;
    }
    return stored;
}

bool KeyValueStore::write(const char* key, Kind kind, long long integer, double real, const std::string& text)
{
    if (!key) {
        log::error(kTag, "A value was set under a null key; ignored");
        return false;
    }
    std::lock_guard<std::recursive_mutex> lock(_mutex);
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (!_db)
            return false;
        sqlite3_reset(_upsert);
        sqlite3_bind_text(_upsert, 1, key, -1, SQLITE_TRANSIENT);
        if (kind == Kind::Integer)
            sqlite3_bind_int64(_upsert, 2, integer);
        else if (kind == Kind::Real)
            sqlite3_bind_double(_upsert, 2, real);
        else
            sqlite3_bind_text(_upsert, 2, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
        // Outside an explicit transaction each statement commits on its own before step returns.
        int code = sqlite3_step(_upsert);
        sqlite3_reset(_upsert);
        if (code == SQLITE_DONE)
            return true;
        if (!recoverAfter(code, "write a value"))
            return false;
    }
    return false;
}

bool KeyValueStore::getBoolForKey(const char* key, bool defaultValue)
{
    Stored s = read(key);
    if (!s.found)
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
    Stored s = read(key);
    if (!s.found)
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
    Stored s = read(key);
    if (!s.found)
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
    Stored s = read(key);
    if (!s.found)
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

void KeyValueStore::setBoolForKey(const char* key, bool value) { write(key, Kind::Integer, value ? 1 : 0, 0.0, {}); }
void KeyValueStore::setIntegerForKey(const char* key, int value) { write(key, Kind::Integer, value, 0.0, {}); }
void KeyValueStore::setFloatForKey(const char* key, float value) { setDoubleForKey(key, static_cast<double>(value)); }
void KeyValueStore::setDoubleForKey(const char* key, double value)
{
    // SQLite stores NaN as NULL; keep the key readable as "no value" rather than as 0.
    if (std::isnan(value)) {
        log::warn(kTag, "NaN set under %s; stored as no value", key ? key : "(null)");
        deleteValueForKey(key);
        return;
    }
    write(key, Kind::Real, 0, value, {});
}
void KeyValueStore::setStringForKey(const char* key, const std::string& value) { write(key, Kind::Text, 0, 0.0, value); }

bool KeyValueStore::hasKey(const char* key) { return read(key).found; }

void KeyValueStore::deleteValueForKey(const char* key)
{
    if (!key)
        return;
    std::lock_guard<std::recursive_mutex> lock(_mutex);
    if (!_db)
        return;
    sqlite3_reset(_delete);
    sqlite3_bind_text(_delete, 1, key, -1, SQLITE_TRANSIENT);
    int code = sqlite3_step(_delete);
    sqlite3_reset(_delete);
    if (code != SQLITE_DONE)
        recoverAfter(code, "remove a value");
}

} // namespace engine
