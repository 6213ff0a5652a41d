/*
 * Decides whether a song can be played and tells the player when it cannot. Opening by id first
 * makes the song current in SongManager and then runs the same check that serves a song already
 * chosen. That check combines the song's loaded flag with a look at its very first chapter, period
 * and note. A refusal logs its own reason, shows one message box and returns false, and the
 * previously current song is not put back here.
 */
#include "challenge/SongOpenCheck.h"

#include "common/CStrinCfg.h"
#include "data/SongManager.h"
#include "engine/base/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "gui/zemUIMessageBox.h"
#include "model/SongChapterModel.h"
#include "model/SongModel.h"
#include "model/SongPeriodModel.h"

namespace {
const char* const kTag = "SongOpenCheck";
}

const engine::Color3B SongOpenCheck::kMessageColor(83, 129, 182);

bool SongOpenCheck::open(int songId)
{
    SongManager* songs = SongManager::getInstance();
    songs->loadSong(songId);
    SongModel* song = songs->getSong();
    // The outcome of the load is read from the current song: one with another id counts as not
    // found, just like none at all.
    if (song == nullptr || song->getID() != songId) {
        engine::log::error(kTag, "song %d is not in the catalogue; it is not opened", songId);
        showMessage();
        return false;
    }
    return checkCurrentSong();
}

bool SongOpenCheck::checkCurrentSong()
{
    SongModel* song = SongManager::getInstance()->getSong();
    if (song != nullptr && song->getIsSongLoaded() && holdsSomethingToPlay(song))
        return true;
    // The branches repeat the order of the test above, so the last one is reached only by a song
    // that loaded but has no start.
    if (song == nullptr)
        engine::log::error(kTag, "no song is chosen; none is opened");
    else if (!song->getIsSongLoaded())
        engine::log::error(kTag, "the file of song %d could not be read; it is not opened", song->getID());
    else
        engine::log::error(kTag, "the file of song %d holds nothing to play; it is not opened", song->getID());
    showMessage();
    return false;
}

bool SongOpenCheck::holdsSomethingToPlay(const SongModel* song)
{
    const SongChapterModel* chapter = song != nullptr ? song->getChapter(0) : nullptr;
    // The negated comparison also turns away a base beat that is not a number, which a plain "<=
    // 0" would let through.
    if (chapter == nullptr || chapter->getBPM() <= 0 || !(chapter->getBaseBeats() > 0.0f))
        return false;
    // Only the first period counts: a song with notes in later periods alone is refused.
    const SongPeriodModel* period = chapter->getPeriod(0);
    return period != nullptr && period->getMainNote(0) != nullptr;
}

bool SongOpenCheck::playsSong(eGameMode kind)
{
    switch (kind) {
    case GM_Vellico:
    case GM_Endless:
    case GM_JingDian:
    case GM_Relay:
    case GM_Candle:
    case GM_Timed:
    case GM_Lightning:
    case GM_Hidden:
    case GM_Frozen:
        return true;
    default:
        return false;
    }
}

void SongOpenCheck::showMessage()
{
    // On the scene the player is on once this frame is over: a picker that popped itself for
    // the run is leaving the stage.
    engine::Scene* scene = engine::SceneManager::getInstance()->getTopScene();
    // Without a scene the box is skipped, but the caller still gets its false.
    if (scene == nullptr)
        return;
    zemUIMessageBox* box = zemUIMessageBox::createWithOneButton(kMessageBackground, kMessageWidth, kMessageHeight);
    box->setTitle(getLocalString(kMessageKey).c_str());
    if (engine::Node* title = box->getTitle()) {
        title->setColor(kMessageColor);
        // Centred in a box without a button.
        title->setPositionY(kMessageHeight / 2);
    }
    // Its button has no picture unless the toolkit was given one: a tap anywhere closes it.
    box->m_isCloseOnTouch = true;
    box->show(scene);
}
