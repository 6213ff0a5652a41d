/*
 * Fills the key-to-text table from an XML file and answers lookups from it. Constructing the table
 * loads the file named at that moment, so a language's file must be named before the first lookup,
 * or loadString called again after naming it. The free functions go through the shared instance,
 * so the first lookup may also read the file.
 */
#include "common/CStrinCfg.h"

#include <tinyxml2.h>

#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"

using namespace engine;

namespace {
const char* const kTag = "CStrinCfg";
}

std::string CStrinCfg::m_strFile = CStrinCfg::kDefaultStringFile;

CStrinCfg::CStrinCfg()
{
    loadString();
}

void CStrinCfg::setStringFile(const std::string& name)
{
    m_strFile = name;
}

void CStrinCfg::loadString()
{
    FileUtils* files = FileUtils::getInstance();
    if (!files->isFileExist(m_strFile)) {
        // Normal for a language without its own table: its keys show as themselves.
        log::debug(kTag, "no string file \"%s\"", m_strFile.c_str());
        return;
    }
    loadFromText(files->getStringFromFile(m_strFile));
}

void CStrinCfg::loadFromText(const std::string& text)
{
    // Entity processing is on, so "&amp;" in an attribute reaches the table as "&".
    tinyxml2::XMLDocument document(true, tinyxml2::PRESERVE_WHITESPACE);
    if (document.Parse(text.data(), text.size()) != tinyxml2::XML_SUCCESS) {
        log::warn(kTag, "string file \"%s\" does not parse (%s); its texts are not loaded",
                  m_strFile.c_str(), document.ErrorStr());
        return;
    }
    const tinyxml2::XMLElement* root = document.FirstChildElement("string");
    const tinyxml2::XMLElement* first = root != nullptr ? root->FirstChildElement("item") : nullptr;
    if (first == nullptr) {
        log::warn(kTag, "string file \"%s\" has no \"string\" root holding an \"item\"; its texts are "
                        "not loaded",
                  m_strFile.c_str());
        return;
    }
    // From the first "item" on, every element at that level is an entry, whatever its name.
    for (const tinyxml2::XMLElement* entry = first; entry != nullptr; entry = entry->NextSiblingElement()) {
        const char* key = entry->Attribute("key");
        const char* value = entry->Attribute("value");
        // An entry lacking either attribute is skipped, but an empty value is stored and then
        // shows as empty text instead of the key.
        if (key == nullptr || value == nullptr)
            continue;
        m_strings[key] = value; // a later duplicate wins
    }
}

std::string CStrinCfg::operator[](const std::string& key) const
{
    auto it = m_strings.find(key);
    return it != m_strings.end() ? it->second : key;
}

std::string CStrinCfg::operator[](const char* key) const
{
    // The explicit std::string picks the other overload; passing the bare pointer would call this
    // one again without end.
    return key != nullptr ? (*this)[std::string(key)] : std::string();
}

std::string getLocalString(const std::string& key)
{
    return (*CStrinCfg::getInstance())[key];
}

std::string getLocalString(const char* key)
{
    return (*CStrinCfg::getInstance())[key];
}
