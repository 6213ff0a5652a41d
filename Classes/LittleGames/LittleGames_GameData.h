#pragma once

#include <string>
#include <vector>

#include "challenge/MiniGameSettings.h"

// The settings and small counters that the mini-games share. Each value lives in a field;
// a stored one is loaded from the key-value store when the instance is made and written back
// the moment its setter runs, so nothing set is lost in a crash. A memory-only one starts from
// its default at every launch. One play counter per challenge kind lives in the store alone.
//
// It registers itself as the launcher's MiniGameSettings, so the launcher's colour request
// and the stick bridge's menu number reach these fields as well as the store.
// Engine thread only.
class LittleGames_GameData : public MiniGameSettings {
public:
    static constexpr int HERO_PRICE_COUNT = 10;
    // The price of a hero kind beyond the price list.
    static constexpr int UNKNOWN_HERO_PRICE = 10000000;
    // How many kinds the featured and most-played lists hold.
    static constexpr int RANK_LIST_SIZE = 6;

    static LittleGames_GameData* getInstance();
    // Forgets the instance; the next getInstance loads it again from the store (tests).
    static void destroyInstance();

    void initData();

    // ---- the settings, in slot order (getter, then setter) ----
    virtual int getMaxModes() const { return m_MaxModes; }
    virtual void setMaxModes(int value) { m_MaxModes = value; }
    virtual bool getJiaZai() const { return m_JiaZai; }
    virtual void setJiaZai(bool value);
    virtual bool getYuanYi() const { return m_YuanYi; }
    virtual void setYuanYi(bool value);
    virtual bool getColorSuiji() const { return m_ColorSuiji; }
    virtual void setColorSuiji(bool value);
    virtual bool getColorSuijiCaise() const { return m_ColorSuijiCaise; }
    virtual void setColorSuijiCaise(bool value);
    virtual bool getColorSuijiTo() const { return m_ColorSuijiTo; }
    void setColorSuijiTo(bool value) override;
    virtual bool getOverRandom() const { return m_OverRandom; }
    virtual void setOverRandom(bool value);
    virtual int getPopMenuNumber() const { return m_PopMenuNumber; }
    void setPopMenuNumber(int value) override;
    virtual bool getMusicSuiji() const { return m_MusicSuiji; }
    virtual void setMusicSuiji(bool value);
    virtual int getCountNumber() const { return m_CountNumber; }
    virtual void setCountNumber(int value);
    virtual int getYuanyiNum() const { return m_YuanyiNum; }
    virtual void setYuanyiNum(int value);
    virtual int getMaxStarNum() const { return m_MaxStarNum; }
    virtual void setMaxStarNum(int value);
    virtual float getHeroSpeed() const { return m_HeroSpeed; }
    virtual void setHeroSpeed(float value) { m_HeroSpeed = value; }
    virtual int getInterValSpecialNum() const { return m_InterValSpecialNum; }
    virtual void setInterValSpecialNum(int value) { m_InterValSpecialNum = value; }
    virtual bool getisInHelpLayer() const { return m_isInHelpLayer; }
    virtual void setisInHelpLayer(bool value) { m_isInHelpLayer = value; }
    virtual int getMaxHeroKind() const { return m_MaxHeroKind; }
    virtual void setMaxHeroKind(int value) { m_MaxHeroKind = value; }
    virtual int getHeroType() const { return m_HeroType; }
    virtual void setHeroType(int value);
    virtual int getMaxPassCircle() const { return m_MaxPassCircle; }
    virtual void setMaxPassCircle(int value);
    virtual int getCurPassCirclr() const { return m_CurPassCirclr; }
    virtual void setCurPassCirclr(int value) { m_CurPassCirclr = value; }
    virtual int getCurStarNum() const { return m_CurStarNum; }
    virtual void setCurStarNum(int value) { m_CurStarNum = value; }
    virtual int getSelHeroKind() const { return m_SelHeroKind; }
    virtual void setSelHeroKind(int value);
    virtual int getSelColorIndex() const { return m_SelColorIndex; }
    virtual void setSelColorIndex(int value);
    virtual int getCaiseIndex() const { return m_CaiseIndex; }
    virtual void setCaiseIndex(int value);
    virtual float getSelColorM_colorList1x() const { return m_SelColorM_colorList1x; }
    virtual void setSelColorM_colorList1x(float value);
    virtual float getSelColorM_colorList2x() const { return m_SelColorM_colorList2x; }
    virtual void setSelColorM_colorList2x(float value);
    virtual float getSelColorM_colorList1y() const { return m_SelColorM_colorList1y; }
    virtual void setSelColorM_colorList1y(float value);
    virtual float getSelColorM_colorList2y() const { return m_SelColorM_colorList2y; }
    virtual void setSelColorM_colorList2y(float value);
    virtual int getReviveNums() const { return m_ReviveNums; }
    virtual void setReviveNums(int value) { m_ReviveNums = value; }
    virtual int getTimeOne() const { return m_TimeOne; }
    virtual void setTimeOne(int value);

    // ---- play counters, one per challenge kind ----
    int getPlayTimes(const std::string& key);
    void addPlayTimesOnce(int mode);
    // Never below 0.
    void subPlayTimesOnce(int mode);
    // The six most played kinds, or empty when there are fewer than six kinds.
    std::vector<int> getRank3List();
    // Six kinds to feature: the makers' online choice, else what was stored, else random;
    // what it returns is stored.
    std::vector<int> getHot3List();

    // ---- hero kinds ----
    bool isHeroTypeHadBuy(int kind);
    // The owned list changes only at the next start.
    void buyHeroType(int kind);
    int getCoinByHeroType(int kind) const;
    std::vector<int>& getHeroTypeVec() { return m_heroTypeVec; }
    // Position of the kind among the owned kinds, or -1.
    int getHeroTypeIndex(int kind) const;
    int getNextReviveStar() const { return (m_ReviveNums + 1) * 100; }
    void playBtnEffect() {}

    // The key of a kind's play counter, "playMode_%02d".
    static std::string playModeKey(int mode);

private:
    LittleGames_GameData() = default;

    void loadOwnedHeroKinds();
    // Appends kinds from 0 to MaxModes - 2 that are not in the list yet, in random order,
    // until it holds `size` entries.
    void appendRandomKinds(std::vector<int>& kinds, size_t size) const;
    int maxKindBound() const { return m_MaxModes - 1; }

    static LittleGames_GameData* _instace;

    int m_MaxModes = 33;                    // challenge kinds counted: 0 to MaxModes - 2
    bool m_JiaZai = false;                  // "jiaZai"
    bool m_YuanYi = true;                   // "yuanYi"
    bool m_ColorSuiji = false;              // "colorSuiji": random block colours wanted
    bool m_ColorSuijiCaise = false;         // "colorSuijiCaise": the colour rows' random look
    bool m_ColorSuijiTo = true;             // "colorSuijiTo": a new random colour is due
    bool m_OverRandom = false;              // "overRandom"
    int m_PopMenuNumber = 0;                // "popMenuNumber"
    bool m_MusicSuiji = false;              // "musicSuiji"
    int m_CountNumber = 0;                  // "countNumber": the skin settings' ad counter
    int m_YuanyiNum = 7;                    // "yuanyiNum"
    int m_MaxStarNum = 500;                 // "_maxStarNum": the ring game's star total
    float m_HeroSpeed = 400.0f;             // ring hero speed, points per second; memory only
    int m_InterValSpecialNum = 5;           // rings between special formations; memory only
    bool m_isInHelpLayer = false;           // ring game tutorial on; memory only
    int m_MaxHeroKind = 10;                 // hero kinds 0 to MaxHeroKind - 1; memory only
    int m_HeroType = 0;                     // "_heroType"
    int m_MaxPassCircle = 0;                // "maxPassCircle": best ring count
    int m_CurPassCirclr = 0;                // rings passed this run (its score); memory only
    int m_CurStarNum = 0;                   // stars of this run; memory only
    int m_SelHeroKind = 0;                  // "selHeroKind": the ring hero's picture
    int m_SelColorIndex = -1;               // "selColorIndex": -1 is none
    int m_CaiseIndex = -1;                  // "caiseIndex"
    float m_SelColorM_colorList1x = 0.0f;   // scroll offsets of the colour selection lists
    float m_SelColorM_colorList2x = 0.0f;
    float m_SelColorM_colorList1y = 0.0f;
    float m_SelColorM_colorList2y = 0.0f;
    int m_ReviveNums = 0;                   // revives this run; memory only
    int m_TimeOne = 0;                      // "timeOne": the merge puzzle's merge counter

    std::vector<int> m_heroPrices;          // by hero kind
    std::vector<int> m_heroTypeVec;         // owned kinds, ascending, always starting with 0
};
