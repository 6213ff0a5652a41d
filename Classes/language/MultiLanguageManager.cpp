/*
 * Holds the current interface language and switches the resources that depend on it. init reads
 * the list of offered languages, then loads the stored or device language; changeLanguage loads
 * another one, stores it and notifies the observers. Both go through loadLanguage, which swaps the
 * localised sprite sheet and the string table. Language numbers double as indexes into the folder
 * names and fonts, so numbers from outside are range-checked or matched against the list before
 * use.
 */
#include "language/MultiLanguageManager.h"

#include <cstdio>
#include <cstring>

#include <rapidjson/document.h>

#include "common/CStrinCfg.h"
#include "engine/base/Log.h"
#include "engine/events/NotificationCenter.h"
#include "engine/files/FileUtils.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "engine/platform/Device.h"
#include "engine/render/TextureCache.h"
#include "engine/storage/KeyValueStore.h"

namespace {

const char* const kTag = "language";

// Folder names by language number, as the files and the language list spell them.
const char* const kFolderNames[LANGUAGE_COUNT] = {
    "english", "chinese", "chinese_tradition", "french",     "italian", "german",
    "spanish", "dutch",   "russian",           "korean",     "japanese", "hungrian",
    "portuguese", "arabic", "norwegain",       "polish",     "vietnamese",
};

// The format must hold exactly one "%s" and nothing else to fill. The result is limited to 255
// characters; snprintf cuts off the rest.
std::string withFolder(const char* format, const char* folder)
{
    char text[256];
    std::snprintf(text, sizeof(text), format, folder);
    return text;
}

} // namespace

MultiLanguageManager* MultiLanguageManager::_instance = nullptr;

MultiLanguageManager* MultiLanguageManager::getInstance()
{
    if (_instance == nullptr) {
        _instance = new MultiLanguageManager();
        // Registers the manager as the font source as soon as it exists; the destructor takes this
        // back.
        LanguageFontSource::setInstance(_instance);
    }
    return _instance;
}

void MultiLanguageManager::destroyInstance()
{
    if (_instance == nullptr)
        return;
    MultiLanguageManager* manager = _instance;
    // Cleared before the release, so getInstance() cannot hand out the object being given up; a
    // later call builds a new manager with default fonts.
    _instance = nullptr;
    manager->release();
}

MultiLanguageManager::MultiLanguageManager()
{
    for (int i = 0; i < LANGUAGE_COUNT; ++i) {
        m_fonts[i] = DEFAULT_FONT;
        m_boldFonts[i] = DEFAULT_BOLD_FONT;
    }
}

MultiLanguageManager::~MultiLanguageManager()
{
    // If another source has been registered meanwhile, it stays in place.
    if (LanguageFontSource::getInstance() == this)
        LanguageFontSource::setInstance(nullptr);
}

void MultiLanguageManager::init(const char* path)
{
    readLanguageList(path);
    int starting = engine::KeyValueStore::getInstance()->getIntegerForKey(KEY_GAME_LANG,
                                                                         engine::Device::getCurrentLanguage());
    // Not saved here: a language taken from the device stays out of the store, so a later init
    // asks the device again until changeLanguage has stored a choice.
    loadLanguage(starting, false);
}

// A list that is missing or does not parse offers nothing, so every language falls back to
// English. Members of the wrong type are treated as missing rather than trusted.
void MultiLanguageManager::readLanguageList(const char* path)
{
    m_SupportLanguageCount = 0; // a second init reads the list afresh instead of appending to it
    engine::FileUtils* files = engine::FileUtils::getInstance();
    if (path == nullptr || !files->isFileExist(path))
        return;
    rapidjson::Document document;
    // Parse copies the strings into the document, so the temporary file text may end with this
    // statement.
    document.Parse(files->getStringFromFile(path).c_str());
    if (document.HasParseError() || !document.IsArray()) {
        engine::log::warn(kTag, "language list '%s' is not a JSON array; no language is offered", path);
        return;
    }
    for (const rapidjson::Value& entry : document.GetArray()) {
        if (!entry.IsObject())
            continue;
        auto type = entry.FindMember("type");
        auto name = entry.FindMember("name");
        if (type == entry.MemberEnd() || !type->value.IsString() || name == entry.MemberEnd() ||
            !name->value.IsString()) {
            engine::log::warn(kTag, "language list '%s': an entry without the texts \"type\" and \"name\" is skipped",
                              path);
            continue;
        }
        auto support = entry.FindMember("support");
        // Only an explicit false withdraws an entry; a missing "support", or one that is not a
        // boolean, such as 0, leaves it offered.
        bool supported = support == entry.MemberEnd() || !support->value.IsBool() || support->value.GetBool();
        if (!supported)
            continue;
        // Tested before the write, so the index below stays within 0 to 16. Repeated languages
        // each take a slot.
        if (m_SupportLanguageCount >= LANGUAGE_COUNT) {
            engine::log::warn(kTag, "language list '%s' offers more than %d languages; the rest are ignored", path,
                              LANGUAGE_COUNT);
            break;
        }
        m_displayNames[m_SupportLanguageCount] = LanguageDisplayName(parse(type->value.GetString()),
                                                                     name->value.GetString());
        ++m_SupportLanguageCount;
    }
}

LanguageType MultiLanguageManager::parse(const char* folder)
{
    if (folder == nullptr)
        return LANGUAGE_ENGLISH;
    // The index found is the language number, so kFolderNames must keep the order of LanguageType.
    // The match is exact: "french" gives 3, while "French" falls through to English.
    for (int i = 0; i < LANGUAGE_COUNT; ++i)
        if (std::strcmp(folder, kFolderNames[i]) == 0)
            return static_cast<LanguageType>(i);
    return LANGUAGE_ENGLISH;
}

const char* MultiLanguageManager::toString(int language)
{
    // Accepts any integer and never returns null; 17 or -1 gives "english".
    if (language < 0 || language >= LANGUAGE_COUNT)
        return kFolderNames[LANGUAGE_ENGLISH];
    return kFolderNames[language];
}

const char* MultiLanguageManager::getCurLanguageString() const
{
    return toString(m_CurLanguageType);
}

bool MultiLanguageManager::isSupport(int language) const
{
    // English gets no special treatment: it counts as supported only when the list has it, though
    // loadLanguage falls back to it either way.
    for (int i = 0; i < m_SupportLanguageCount; ++i)
        if (m_displayNames[i].type == language)
            return true;
    return false;
}

void MultiLanguageManager::loadLanguage(int language, bool save)
{
    // Read before the current language changes, because the frames to remove belong to the
    // language being left.
    const char* oldFolder = getCurLanguageString();
    if (engine::TextureCache::getInstance()->getTextureForKey(withFolder(SHEET_TEXTURE_FORMAT, oldFolder)) != nullptr)
        engine::SpriteFrameCache::getInstance()->removeSpriteFramesFromFile(withFolder(SHEET_FORMAT, oldFolder));

    // From here on the folder, font and string lookups follow the new language. A number that is
    // not offered becomes English, so changeLanguage(20) sets and stores 0, not 20.
    setCurLanguageType(isSupport(language) ? static_cast<LanguageType>(language) : LANGUAGE_ENGLISH);
    if (save)
        engine::KeyValueStore::getInstance()->setIntegerForKey(KEY_GAME_LANG, m_CurLanguageType);

    const char* folder = getCurLanguageString();
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(withFolder(SHEET_FORMAT, folder));

    CStrinCfg* strings = CStrinCfg::getInstance();
    // The path has to be set before loadString, so that the table is read from the new folder.
    CStrinCfg::setStringFile(withFolder(STRING_FILE_FORMAT, folder));
    strings->loadString();
}

void MultiLanguageManager::changeLanguage(int language)
{
    loadLanguage(language, true);
    // Posted last, because labels and sprites fetch their font, text and image inside their
    // handlers and need the new ones loaded by then.
    engine::NotificationCenter::getInstance()->postNotification(NOTIFY_LANGUAGE);
}

const char* MultiLanguageManager::getLanguageFont() const
{
    return getLanguageFont(m_CurLanguageType);
}

const char* MultiLanguageManager::getLanguageFont(int language) const
{
    if (language < 0 || language >= LANGUAGE_COUNT)
        return m_fonts[LANGUAGE_ENGLISH].c_str();
    // The pointer refers to the string in m_fonts, so it is good only until bindLanguageFont
    // replaces that entry.
    return m_fonts[language].c_str();
}

std::string MultiLanguageManager::getLanguageBoldFont()
{
    // Returned as a copy, unlike the regular font; bindLanguageFont does not touch the bold fonts.
    return m_boldFonts[m_CurLanguageType];
}

void MultiLanguageManager::bindLanguageFont(int language, const char* path)
{
    if (language < 0 || language >= LANGUAGE_COUNT || path == nullptr) {
        engine::log::warn(kTag, "bindLanguageFont: language %d or its font is not valid; nothing changes", language);
        return;
    }
    // Sends no notice: a label already on screen takes the new font at its next updateView or
    // language change.
    m_fonts[language] = path;
}
