#pragma once

#include <map>
#include <mutex>
#include <set>
#include <string>

#include "engine/storage/StoredValue.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// The game's saved settings and progress: typed values under text keys, in a SQLite
// database in the writable folder. Every value is also held in memory for the session, so a
// getter never waits on the disk and what was read or set stays readable whatever the disk does.
//
// Every set is its own transaction, committed before the setter returns, so a crash or a
// kill at any moment loses nothing that a setter finished writing. Only a file that SQLite
// finds damaged (corrupt, not a database, or failing its integrity check) is moved aside
// (renamed with a ".damaged-<time>" suffix and left untouched for a person to look at); every
// row still readable in it is carried into the fresh one, with a log line of how many were
// kept and lost; damage found while running (a write told the file is corrupt) is handled the
// same way, carrying the session's values. Any other fault leaves the save where it is:
// - a full disk or an I/O error: the failed write is logged once and tried again, with every
//   value set since, at each following set, until one succeeds;
// - a save the player may not write (read-only file or folder, another user's file): it is
//   read as it stands and never written; values set last for the session only, as they do
//   when no save can be opened or made at all. Either is said once in the log.
// A getter of a key that was never set, or that holds a value of no use for the type asked
// for, gives the default.
class KeyValueStore {
public:
    static constexpr const char* FILE_NAME = "keyvalues.sqlite";

    static KeyValueStore* getInstance();
    // Closes the database; the next getInstance opens it again (tests, shutdown). Safe at any
    // time, also when no store could be opened; first makes a last try to save what a full disk
    // held back.
    static void destroyInstance();

    bool getBoolForKey(const char* key, bool defaultValue = false);
    int getIntegerForKey(const char* key, int defaultValue = 0);
    float getFloatForKey(const char* key, float defaultValue = 0.0f);
    double getDoubleForKey(const char* key, double defaultValue = 0.0);
    std::string getStringForKey(const char* key, const std::string& defaultValue = std::string());

    void setBoolForKey(const char* key, bool value);
    void setIntegerForKey(const char* key, int value);
    void setFloatForKey(const char* key, float value);
    void setDoubleForKey(const char* key, double value);
    void setStringForKey(const char* key, const std::string& value);

    bool hasKey(const char* key);
    void deleteValueForKey(const char* key);

    const std::string& getDatabasePath() const { return _path; }

private:
    explicit KeyValueStore(std::string path);
    ~KeyValueStore();

    enum class Access {
        Writable,  // sets reach the file before they return
        Retrying,  // writes fail for now (full disk, I/O error); each set tries the unsaved ones again
        ReadOnly,  // the file may not be written; sets last for the session
        None,      // no file could be read or made; sets last for the session
    };
    using Kind = StoredValue::Kind;

    void open();
    int openWritable();
    int loadValues();
    void openUnwritable(int code);
    void replaceDamaged();
    void startOver(const char* reason);
    void close(bool checkpoint = true);
    bool moveAside(const char* reason);
    void flush(bool mayStartOver = true);
    int writeUnsaved();
    int writeOne(const std::string& key);
    bool lookup(const char* key, StoredValue& value);
    void put(const char* key, const StoredValue* value);  // null: delete

    std::recursive_mutex _mutex;
    std::string _path;
    Access _access = Access::None;
    std::map<std::string, StoredValue> _values;  // every value of the session
    std::set<std::string> _unsaved;  // keys whose last set or delete has not reached the file
    bool _failureLogged = false;     // since the last write that succeeded
    std::string _lastError;          // of the last open or write that failed
    sqlite3* _db = nullptr;          // the writable connection, or null
    sqlite3_stmt* _upsert = nullptr;
    sqlite3_stmt* _delete = nullptr;
};

} // namespace engine
