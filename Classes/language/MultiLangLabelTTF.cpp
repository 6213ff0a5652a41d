/*
 * Builds text labels from a string-table key and keeps them in step with the interface language.
 * Both creators store the key first, then let initWithKey read the font and the text. Later
 * language notices run onLanguageNotified, which sets both again on the same label. Constructor
 * and destructor pair the observer registration, so a label listens for its whole life.
 */
#include "language/MultiLangLabelTTF.h"

#include "common/CStrinCfg.h"
#include "engine/events/NotificationCenter.h"
#include "language/MultiLanguageManager.h"

MultiLangLabelTTF::MultiLangLabelTTF()
{
    engine::NotificationCenter::getInstance()->addObserver(
        this, callfuncO_selector(MultiLangLabelTTF::onLanguageNotified), MultiLanguageManager::NOTIFY_LANGUAGE);
}

MultiLangLabelTTF::~MultiLangLabelTTF()
{
    engine::NotificationCenter::getInstance()->removeObserver(this, MultiLanguageManager::NOTIFY_LANGUAGE);
}

MultiLangLabelTTF* MultiLangLabelTTF::create(const char* key, float fontSize, const engine::Color3B& color)
{
    auto* label = new MultiLangLabelTTF();
    // Must come before initWithKey, which reads m_LocalStringKey for the first text.
    label->setLocalStringKey(key);
    label->setColor(color);
    if (!label->initWithKey(fontSize, engine::Size::ZERO, engine::TextHAlignment::LEFT, engine::TextVAlignment::TOP)) {
        // Not yet autoreleased, so a plain delete ends it, and the destructor withdraws the
        // observer.
        delete label;
        return nullptr;
    }
    label->autorelease();
    return label;
}

MultiLangLabelTTF* MultiLangLabelTTF::create(const char* key, float fontSize, const engine::Size& dimensions,
                                             engine::TextHAlignment hAlignment, engine::TextVAlignment vAlignment)
{
    auto* label = new MultiLangLabelTTF();
    label->setLocalStringKey(key);
    if (!label->initWithKey(fontSize, dimensions, hAlignment, vAlignment)) {
        delete label;
        return nullptr;
    }
    label->autorelease();
    return label;
}

bool MultiLangLabelTTF::initWithKey(float fontSize, const engine::Size& dimensions, engine::TextHAlignment hAlignment,
                                    engine::TextVAlignment vAlignment)
{
    if (!Label::init())
        return false;
    if (!setTTFConfig(engine::TTFConfig(MultiLanguageManager::getInstance()->getLanguageFont(), fontSize)))
        return false;
    setDimensions(dimensions.width, dimensions.height);
    setAlignment(hAlignment, vAlignment);
    setString(getLocalString(m_LocalStringKey));
    return true;
}

void MultiLangLabelTTF::updateView(const char* key)
{
    setLocalStringKey(key);
    // Goes through the notice handler, which ignores its argument, so the current font is applied
    // too.
    onLanguageNotified(nullptr);
}

void MultiLangLabelTTF::onLanguageNotified(engine::Ref* /*object*/)
{
    // Starting from the present config keeps the font size; just the file changes.
    engine::TTFConfig config = getTTFConfig();
    config.fontFilePath = MultiLanguageManager::getInstance()->getLanguageFont();
    setTTFConfig(config);
    setString(getLocalString(m_LocalStringKey));
}
