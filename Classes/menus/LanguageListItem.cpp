/*
 * A table row that shows one language and switches the interface to it when tapped. The language
 * number and name are stored first, and init() then builds the label, the mark and the tap handler
 * from them. When the table reuses a row, updateView() replaces both values and refreshes what is
 * shown. The mark is worked out again from the manager's current language on reuse and on each
 * language notification.
 */
#include "menus/LanguageListItem.h"

#include "data/SongManager.h"
#include "engine/base/Log.h"
#include "engine/events/NotificationCenter.h"
#include "engine/nodes/Label.h"
#include "language/MultiLanguageManager.h"
#include "menus/ListRowTap.h"

using namespace engine;

namespace {
const Color3B kNameColor{108, 177, 192};
constexpr float kNameSize = 40.0f;
} // namespace

LanguageListItem* LanguageListItem::create(int language, std::string& displayName)
{
    auto* item = new LanguageListItem();
    // Both values must be set before init(), because initView() picks the font by the language and
    // creates the label with the name.
    item->setLanguageType(language);
    item->setLanguageDisplayName(displayName);
    if (!item->init()) {
        delete item;
        return nullptr;
    }
    item->autorelease();
    return item;
}

LanguageListItem::LanguageListItem()
{
    NotificationCenter::getInstance()->addObserver(this, callfuncO_selector(LanguageListItem::onLanguageNotified),
                                                   MultiLanguageManager::NOTIFY_LANGUAGE);
}

LanguageListItem::~LanguageListItem()
{
    NotificationCenter::getInstance()->removeObserver(this, MultiLanguageManager::NOTIFY_LANGUAGE);
}

bool LanguageListItem::init()
{
    // A missing frame leaves an empty row (the engine says which frame), not a missing one.
    if (!initWithSpriteFrameName(kBackground))
        log::error("menus", "language row frame \"%s\" is missing; is the home sheet loaded?", kBackground);
    // Runs even without a background frame, so the label and mark pointers are set and the row can
    // still be tapped.
    initView();
    return true;
}

void LanguageListItem::initView()
{
    const Size& size = getContentSize();
    const float w = size.width;
    const float h = size.height;
    m_nameLabel = Label::createWithTTF(m_LanguageDisplayName,
                                       MultiLanguageManager::getInstance()->getLanguageFont(m_LanguageType), kNameSize);
    m_nameLabel->setAlignment(TextHAlignment::CENTER);
    m_nameLabel->setAnchorPoint(Vec2(0.0f, 0.5f));
    m_nameLabel->setPosition(Vec2(0.047f * w, 0.5f * h));
    m_nameLabel->setColor(kNameColor);
    addChild(m_nameLabel);

    m_selectedMark = Sprite::createWithSpriteFrameName(kSelected);
    // An empty sprite stands in for a missing frame, so the calls below have a node to work on.
    if (m_selectedMark == nullptr)
        m_selectedMark = Sprite::create();
    m_selectedMark->setPosition(Vec2(0.936f * w, 0.5f * h));
    addChild(m_selectedMark);
    updateSelectedMark();

    // The handler reads m_LanguageType at the moment of the tap, so a reused row switches to the
    // language it shows now, not the one it was created with. Tapping the language in use plays
    // the click but changes nothing.
    addListRowTap(this, kDragCancelDistance, [this](const Vec2& point) { return isInside(point); }, [this]() {
        SongManager::getInstance()->playClickEffect();
        MultiLanguageManager* languages = MultiLanguageManager::getInstance();
        if (m_LanguageType != languages->getCurLanguageType())
            languages->changeLanguage(m_LanguageType);
    });
}

void LanguageListItem::updateView(int language, std::string& displayName)
{
    setLanguageType(language);
    setLanguageDisplayName(displayName);
    if (m_nameLabel != nullptr)
        m_nameLabel->setString(m_LanguageDisplayName);
    updateSelectedMark();
}

void LanguageListItem::onLanguageNotified(Ref* /*sender*/)
{
    // The notification reaches each living row, so the old row drops its mark and the new one
    // gains it without a table reload.
    updateSelectedMark();
}

void LanguageListItem::updateSelectedMark()
{
    if (m_selectedMark != nullptr)
        m_selectedMark->setVisible(MultiLanguageManager::getInstance()->getCurLanguageType() == m_LanguageType);
}

bool LanguageListItem::isInside(const Vec2& point) const
{
    const Size& size = getContentSize();
    return Rect(0, 0, size.width, size.height).containsPoint(point);
}
