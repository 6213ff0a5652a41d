/*
 * Both setters look for a registered object on every call, so a value goes either to that object
 * or to the key-value store, never to both from here.
 */
#include "challenge/MiniGameSettings.h"

#include "engine/storage/KeyValueStore.h"

void MiniGameSettings::colorSuijiTo(bool random)
{
    if (s_instance != nullptr)
        s_instance->setColorSuijiTo(random);
    else
        engine::KeyValueStore::getInstance()->setBoolForKey(KEY_COLOR_SUIJI_TO, random);
}

void MiniGameSettings::popMenuNumber(int number)
{
    if (s_instance != nullptr)
        s_instance->setPopMenuNumber(number);
    else
        engine::KeyValueStore::getInstance()->setIntegerForKey(KEY_POP_MENU_NUMBER, number);
}
