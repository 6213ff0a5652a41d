/*
 * Keeps the sign-in streak in memory and in the key-value store. init loads the count and the last
 * day, signIn moves both on and writes them back, and the queries compare the last day with
 * today's date.
 */
#include "signin/SignInManager.h"

#include <algorithm>

#include "engine/storage/KeyValueStore.h"

SignInManager* SignInManager::_instance = nullptr;

SignInManager* SignInManager::getInstance()
{
    if (_instance == nullptr) {
        _instance = new SignInManager();
        _instance->init();
    }
    return _instance;
}

void SignInManager::destroyInstance()
{
    if (_instance == nullptr)
        return;
    SignInManager* manager = _instance;
    // Cleared before the release, so getInstance cannot hand out a manager that is going away.
    _instance = nullptr;
    manager->release();
}

SignInManager::~SignInManager()
{
    delete m_lastSignIn;
}

void SignInManager::init()
{
    engine::KeyValueStore* store = engine::KeyValueStore::getInstance();
    if (m_lastSignIn == nullptr)
        m_lastSignIn = new CalendarDay();
    m_continuousDays = store->getIntegerForKey(KEY_LOGIN_DAYS, 0);
    *m_lastSignIn = CalendarDay::fromFullText(store->getStringForKey(KEY_LATEST_LOGIN, ""));
}

bool SignInManager::hasSignInToday() const
{
    return m_lastSignIn->isSameDay(CalendarDay::today());
}

void SignInManager::signIn()
{
    // Read once, so the comparison and the stored text agree even if midnight passes meanwhile.
    const CalendarDay today = CalendarDay::today();
    // A streak of 3 becomes 4 if the last sign-in was yesterday, stays 3 if it was today, and
    // restarts at 1 after a gap or with no record.
    if (m_lastSignIn->isDayBefore(today))
        ++m_continuousDays;
    else if (!m_lastSignIn->isSameDay(today))
        m_continuousDays = 1;
    *m_lastSignIn = today;

    engine::KeyValueStore* store = engine::KeyValueStore::getInstance();
    store->setIntegerForKey(KEY_LOGIN_DAYS, m_continuousDays);
    store->setStringForKey(KEY_LATEST_LOGIN, today.toFullText());
}

int SignInManager::getGoldRewardForSignIn() const
{
    // The count does not include today yet, hence the extra step: 3 days give 50 * 3 + 50 = 200,
    // and from 9 days on the cap of 500 holds. Once signIn has run, the last day is today and the
    // base amount comes back, so the streak reward has to be read before it.
    if (m_lastSignIn->isDayBefore(CalendarDay::today()))
        return std::min(BASE_GOLDS * m_continuousDays + BASE_GOLDS, MAX_GOLDS);
    return BASE_GOLDS;
}
