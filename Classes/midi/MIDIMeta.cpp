/*
 * Builds a meta event that borrows its data without copying.
 */
#include "midi/MIDIMeta.h"

MIDIMeta::MIDIMeta(unsigned char metaType, int length, const unsigned char* data) : m_length(length), m_data(data)
{
    m_type = metaType;
}
