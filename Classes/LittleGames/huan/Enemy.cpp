#include "LittleGames/huan/Enemy.h"

#include "LittleGames/huan/RingItemSide.h"

Enemy* Enemy::create(Enemy_Type type)
{
    auto* enemy = new Enemy();
    enemy->setEnemy_Type(type);
    enemy->init();
    enemy->autorelease();
    return enemy;
}

bool Enemy::init()
{
    engine::Sprite::init();
    initData();
    initView();
    return true;
}

void Enemy::initData()
{
    m_lineSpeed = 0.0f;
    m_isRunInCircle = true;
    m_isActive = true;
}

void Enemy::initView()
{
    initRingItemView(this, kFrameName);
}

Enemy_Type Enemy::getEnemy_Type() { return m_enemyType; }
void Enemy::setEnemy_Type(Enemy_Type type) { m_enemyType = type; }
float Enemy::getLineSpeed() { return m_lineSpeed; }
void Enemy::setLineSpeed(float speed) { m_lineSpeed = speed; }
bool Enemy::getIsRunInCircle() { return m_isRunInCircle; }

void Enemy::setIsRunInCircle(bool inside)
{
    m_isRunInCircle = inside;
    applyRingItemSide(this, inside);
}

bool Enemy::getIsActive() { return m_isActive; }
void Enemy::setIsActive(bool active) { m_isActive = active; }
