/*
 * Shows an image that depends on the interface language, taken from a file or from the
 * sprite-frame cache. The creators record which source is used and its pattern or frame name, then
 * load the first image. On a language notice onLanguageNotified reads those same fields and swaps
 * the frame in place.
 */
#include "language/MultiLangSprite.h"

#include "engine/base/Log.h"
#include "engine/events/NotificationCenter.h"
#include "engine/files/FileUtils.h"
#include "engine/nodes/SpriteFrame.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "language/MultiLanguageManager.h"

MultiLangSprite::MultiLangSprite()
{
    engine::NotificationCenter::getInstance()->addObserver(
        this, callfuncO_selector(MultiLangSprite::onLanguageNotified), MultiLanguageManager::NOTIFY_LANGUAGE);
}

MultiLangSprite::~MultiLangSprite()
{
    engine::NotificationCenter::getInstance()->removeObserver(this, MultiLanguageManager::NOTIFY_LANGUAGE);
}

// The pattern is data of the caller's: only the first "%s" is filled, so no other "%" in it
// can reach a format function.
std::string MultiLangSprite::currentFileName() const
{
    // With French in force, "img/%s/logo.png" becomes "img/french/logo.png"; a pattern without the
    // mark comes back unchanged.
    std::string name = m_FileNameFormat;
    size_t mark = name.find("%s");
    if (mark != std::string::npos)
        name.replace(mark, 2, MultiLanguageManager::getInstance()->getCurLanguageString());
    return name;
}

MultiLangSprite* MultiLangSprite::createWithFileNameFormat(const std::string& pattern)
{
    auto* sprite = new MultiLangSprite();
    sprite->setIsUsingSpriteCache(false);
    sprite->setFileNameFormat(pattern);
    if (!sprite->init() || !sprite->initWithFile(sprite->currentFileName())) {
        delete sprite;
        return nullptr;
    }
    sprite->autorelease();
    return sprite;
}

MultiLangSprite* MultiLangSprite::createWithSpriteFrameName(const std::string& frameName)
{
    auto* sprite = new MultiLangSprite();
    sprite->setIsUsingSpriteCache(true);
    sprite->setSpriteFrameName(frameName);
    if (!sprite->init() || !sprite->initWithSpriteFrameName(frameName)) {
        delete sprite;
        return nullptr;
    }
    sprite->autorelease();
    return sprite;
}

void MultiLangSprite::onLanguageNotified(engine::Ref* /*object*/)
{
    if (m_IsUsingSpriteCache) {
        // changeLanguage loads the new sheet before it posts the notice, so the same name is
        // looked up among the new language's frames.
        engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(m_SpriteFrameName);
        if (frame != nullptr)
            setSpriteFrame(frame);
        return;
    }
    const std::string file = currentFileName();
    if (!engine::FileUtils::getInstance()->isFileExist(file)) {
        engine::log::warn("language", "'%s' is missing; the image stays as it was", file.c_str());
        return;
    }
    // A second sprite is created just to load the file; this one takes over its frame and so stays
    // the same node in the scene.
    engine::Sprite* loaded = engine::Sprite::create(file);
    if (loaded != nullptr && loaded->getSpriteFrame() != nullptr)
        setSpriteFrame(loaded->getSpriteFrame());
}
