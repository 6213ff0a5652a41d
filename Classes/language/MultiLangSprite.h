#pragma once

#include <string>

#include "engine/nodes/Sprite.h"

// An image that follows the interface language: either a file whose path holds the language
// folder ("%s"), or a frame of the localised sprite sheet, reloaded on "notify_language".
class MultiLangSprite : public engine::Sprite {
public:
    static MultiLangSprite* createWithFileNameFormat(const std::string& pattern);
    static MultiLangSprite* createWithSpriteFrameName(const std::string& frameName);

    MultiLangSprite();
    ~MultiLangSprite() override;

    // Shows the new language's image; keeps the old one when the new is missing.
    void onLanguageNotified(engine::Ref* object);

    virtual bool getIsUsingSpriteCache() const { return m_IsUsingSpriteCache; }
    virtual void setIsUsingSpriteCache(bool usingCache) { m_IsUsingSpriteCache = usingCache; }
    virtual std::string getFileNameFormat() const { return m_FileNameFormat; }
    virtual void setFileNameFormat(const std::string& pattern) { m_FileNameFormat = pattern; }
    virtual std::string getSpriteFrameName() const { return m_SpriteFrameName; }
    virtual void setSpriteFrameName(const std::string& name) { m_SpriteFrameName = name; }

    // The file of the pattern in the current language.
    std::string currentFileName() const;

private:
    bool m_IsUsingSpriteCache = false; // true: a frame of the sprite-frame cache; false: a file
    std::string m_FileNameFormat;      // path pattern with one "%s" for the language folder
    std::string m_SpriteFrameName;     // frame name, the same in every language
};
