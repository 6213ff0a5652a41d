#pragma once

#include "engine/base/Ref.h"
#include "signin/CalendarDay.h"

// The daily gift's streak: how many days in a row the player has taken it, and the day of
// the last one. Both are written at every sign-in. Engine thread only.
class SignInManager : public engine::Ref {
public:
    static constexpr const char* KEY_LOGIN_DAYS = "login_days";
    static constexpr const char* KEY_LATEST_LOGIN = "latest_login";
    static constexpr int BASE_GOLDS = 50;        // the gift without a streak, and each streak day's step
    static constexpr int MAX_GOLDS = 500;
    static constexpr int DIAMOND_REWARD = 50;

    // Made and loaded on the first call.
    static SignInManager* getInstance();
    // Forgets the manager; the next getInstance loads it again (tests).
    static void destroyInstance();

    ~SignInManager() override;

    void init();
    bool hasSignInToday() const;
    void signIn();
    int getContinuousSignInDays() const { return m_continuousDays; }
    // The streak reward while today's sign-in is still to be made; 50 otherwise.
    int getGoldRewardForSignIn() const;
    int getDiamondRewardForSignIn() const { return DIAMOND_REWARD; }

    static SignInManager* _instance;

private:
    SignInManager() = default;

    int m_continuousDays = 0;               // the current streak, counting the last sign-in ("login_days")
    CalendarDay* m_lastSignIn = nullptr;    // the day of the last sign-in ("latest_login"); owned
};
