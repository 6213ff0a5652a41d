/*
 * Makes both singletons and binds their methods, without loading samples or a font yet.
 */
#include "desktop/stand-ins/SongStandIns.h"

#include "desktop/stand-ins/MidiDriveLibrary.h"
#include "desktop/stand-ins/SoundNotePlayer.h"

void SongStandIns::registerAll()
{
    SoundNotePlayer::getInstance()->registerMethods();
    MidiDriveLibrary::getInstance()->registerMethods();
}
