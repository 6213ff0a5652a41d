#pragma once

#include "LittleGames/huan/RingItem.h"

enum Enemy_Type {
    Enemy_Fix = 0,     // stays where its ring placed it
    Enemy_Speed = 1,   // runs round its ring
    Enemy_Stealth = 2, // placed by no ring
};

// A hazard on a ring: meeting it on the runner's side ends the run.
class Enemy : public RingItem {
public:
    static constexpr const char* kFrameName = "youxijiemian_1.png";

    static Enemy* create(Enemy_Type type);

    Enemy() : RingItem(kFrameName) {}

    virtual Enemy_Type getEnemy_Type();
    virtual void setEnemy_Type(Enemy_Type type);
    virtual float getLineSpeed();
    virtual void setLineSpeed(float speed);

    void initData() override;

private:
    Enemy_Type m_enemyType = Enemy_Fix; // set before initialisation; changes neither look nor behaviour
    float m_lineSpeed = 0.0f;           // stays 0: a runner's speed lives in its circling action
};
