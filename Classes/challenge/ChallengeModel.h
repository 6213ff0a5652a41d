#pragma once

#include <string>

#include "challenge/eGameMode.h"
#include "engine/base/Ref.h"

#define CHALLENGE_PROPERTY(varType, varName, funName, initial)                                     \
protected:                                                                                         \
    varType varName = initial;                                                                     \
                                                                                                   \
public:                                                                                            \
    virtual varType get##funName() const { return varName; }                                      \
    virtual void set##funName(varType var) { varName = var; }

// One challenge of the catalogue joined with the player's record for it. Setters only store:
// the manager writes the records.
class ChallengeModel : public engine::Ref {
public:
    ~ChallengeModel() override = default;

    CHALLENGE_PROPERTY(int, m_ID, ID, 0)                         // catalogue id, 0 to 35; key of the record
    CHALLENGE_PROPERTY(std::string, m_Icon, Icon, "")            // "img/challenge_icon/%d.png" of the icon number
    CHALLENGE_PROPERTY(std::string, m_HomeIcon, HomeIcon, "")    // "img/challenge_icon/home_%d.png"
    CHALLENGE_PROPERTY(std::string, m_NameEN, NameEN, "")
    CHALLENGE_PROPERTY(std::string, m_NameCN, NameCN, "")        // simplified Chinese
    CHALLENGE_PROPERTY(std::string, m_NameTW, NameTW, "")        // traditional Chinese
    CHALLENGE_PROPERTY(int, m_BestScore, BestScore, 0)           // the record's second field
    CHALLENGE_PROPERTY(int, m_WorldBestScore, WorldBestScore, 0) // never loaded
    CHALLENGE_PROPERTY(bool, m_IsLiked, IsLiked, false)          // the record's first field
    CHALLENGE_PROPERTY(std::string, m_GameMode, GameMode, "")    // the catalogue's mode name
    CHALLENGE_PROPERTY(std::string, m_LeaderboardID, LeaderboardID, "")
    // 1 until the catalogue sets it from the mode name.
    CHALLENGE_PROPERTY(eGameMode, m_ChallengeMode, ChallengeMode, GM_Endless)
    CHALLENGE_PROPERTY(int, m_WorldBestRecord, WorldBestRecord, 0) // the record server's world best
    CHALLENGE_PROPERTY(bool, m_IsHot, IsHot, false)
    CHALLENGE_PROPERTY(bool, m_IsRecommend, IsRecommend, false)
    CHALLENGE_PROPERTY(bool, m_IsNew, IsNew, false)

public:
    // The name in the current language: simplified or traditional Chinese, else English.
    std::string getName() const;
};

#undef CHALLENGE_PROPERTY
