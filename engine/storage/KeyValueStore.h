#pragma once

#include <mutex>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// The game's saved settings and progress: typed values under text keys, in a SQLite
// database in the writable folder.
//
// Every set is its own transaction, committed before the setter returns, so a crash or a
// kill at any moment loses nothing that a setter finished writing. A database that cannot
// be opened or read, or that fails its integrity check, is moved aside (renamed with a
// ".damaged-<time>" suffix, kept for a person to look at) with a log line, and a fresh one
// is made. A getter of a key that was never set, or that holds a value of no use for the
// type asked for, gives the default.
class KeyValueStore {
public:
    static constexpr const char* FILE_NAME = "keyvalues.sqlite";

    static KeyValueStore* getInstance();
    // Closes the database; the next getInstance opens it again (tests, shutdown).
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

    enum class Kind { Integer, Real, Text };
    struct Stored {
        bool found = false;
        long long integer = 0;
        double real = 0.0;
        std::string text;
        Kind kind = Kind::Integer;
    };

    bool open();
    bool openOnce();
    void close();
    void moveAside(const char* reason);
    bool recoverAfter(int code, const char* action);
    Stored read(const char* key);
    bool write(const char* key, Kind kind, long long integer, double real, const std::string& text);

    std::recursive_mutex _mutex;
    std::string _path;
    sqlite3* _db = nullptr;
    sqlite3_stmt* _select = nullptr;
    sqlite3_stmt* _upsert = nullptr;
    sqlite3_stmt* _delete = nullptr;
};

} // namespace engine
