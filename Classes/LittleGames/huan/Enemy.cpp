/*
 * Makes a ring hazard whose kind is stored before init runs; initData lets the base item set
 * itself up first and then zeroes the line speed.
 */
#include "LittleGames/huan/Enemy.h"

Enemy* Enemy::create(Enemy_Type type)
{
    auto* enemy = new Enemy();
    enemy->setEnemy_Type(type);
    enemy->init();
    enemy->autorelease();
    return enemy;
}

void Enemy::initData()
{
    RingItem::initData();
    m_lineSpeed = 0.0f;
}

Enemy_Type Enemy::getEnemy_Type() { return m_enemyType; }
void Enemy::setEnemy_Type(Enemy_Type type) { m_enemyType = type; }
float Enemy::getLineSpeed() { return m_lineSpeed; }
void Enemy::setLineSpeed(float speed) { m_lineSpeed = speed; }
