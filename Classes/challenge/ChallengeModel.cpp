/*
 * Picks one of a challenge's three stored names by the current language, with English for any
 * other language.
 */
#include "challenge/ChallengeModel.h"

#include "language/MultiLanguageManager.h"

std::string ChallengeModel::getName() const
{
    switch (MultiLanguageManager::getInstance()->getCurLanguageType()) {
    case LANGUAGE_CHINESE:
        return getNameCN();
    case LANGUAGE_CHINESE_TRADITION:
        return getNameTW();
    default:
        return getNameEN();
    }
}
