#pragma once

#include <string>

#include "engine/base/Ref.h"
#include "model/ModelProperty.h"

// A song's titles by language.
class SongName : public engine::Ref {
public:
    SongName() = default;
    ~SongName() override = default;

    MODEL_PROPERTY_TEXT(m_TID, TID)       // title id: the song's file name
    MODEL_PROPERTY_TEXT(m_NameCN, NameCN) // simplified Chinese
    MODEL_PROPERTY_TEXT(m_NameTW, NameTW) // traditional Chinese
    MODEL_PROPERTY_TEXT(m_NameEN, NameEN) // English
    MODEL_PROPERTY_TEXT(m_NameRU, NameRU) // Russian
    MODEL_PROPERTY_TEXT(m_NameAR, NameAR) // Arabic
};
