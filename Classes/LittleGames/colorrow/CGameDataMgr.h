#pragma once

#include <string>

#include "common/CSingleton.h"

// The look of the colour rows' blocks: the ordinary and the target block image, and the tint
// switch, with which every block shows the plain white image and the target is marked by a
// colour tint instead. Only the switch survives a restart. Engine thread only.
class CGameDataMgr : public CSingleton<CGameDataMgr> {
public:
    static constexpr const char* kTintKey = "m_IsChangeBlockColor";
    static constexpr const char* kDefaultNormalImage = "whiteBlock.png";
    static constexpr const char* kDefaultTargetImage = "main_black.png";
    static constexpr int kAdEvery = 5;

    CGameDataMgr();

    std::string getNormalBlockImage() const { return m_normalBlockImage; }
    void setNormalBlockImage(const std::string& name) { m_normalBlockImage = name; }
    std::string getTargetBlockImage() const { return m_targetBlockImage; }
    void setTargetBlockImage(const std::string& name) { m_targetBlockImage = name; }
    bool getIsChangeBlockColor() const { return m_isChangeBlockColor; }
    // Stored at once.
    void setIsChangeBlockColor(bool on);

    // One step of the interstitial pacing: every fifth call asks for an interstitial now.
    void doUpdateFullAdCount();

private:
    std::string m_normalBlockImage = kDefaultNormalImage; // sprite-frame or image name; memory only
    std::string m_targetBlockImage = kDefaultTargetImage; // sprite-frame or image name; memory only
    bool m_isChangeBlockColor = false;                    // stored under kTintKey
};
