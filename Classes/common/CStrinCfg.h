#pragma once

#include <map>
#include <string>

#include "common/CSingleton.h"

// The interface texts, a table from key to text read from an XML string file. Loading adds and
// replaces entries and never removes any, so keys that a later file lacks keep their old text.
class CStrinCfg : public CSingleton<CStrinCfg> {
public:
    // The file that the first getInstance loads, unless a language was set before.
    static constexpr const char* kDefaultStringFile = "config/strMap.xml";

    // Loads the file named by the string file at this moment.
    CStrinCfg();

    // Names the file to load, through the search paths; loads nothing.
    static void setStringFile(const std::string& name);
    static const std::string& getStringFile() { return m_strFile; }

    // Reads the string file into the table. A missing file, a file that does not parse or one
    // without a "string" root holding an "item" leaves the table as it was.
    void loadString();

    // The text of the key, or the key itself when the table has none. Texts are returned by
    // value: a pointer into the table would die with a later load or with the table.
    std::string operator[](const std::string& key) const;
    std::string operator[](const char* key) const;

    size_t size() const { return m_strings.size(); }

private:
    void loadFromText(const std::string& text);

    static std::string m_strFile;             // the file to load, resolved through the search paths
    std::map<std::string, std::string> m_strings; // key -> text
};

// The current table's text of the key, or the key itself; makes the table on first use.
std::string getLocalString(const std::string& key);
std::string getLocalString(const char* key);
