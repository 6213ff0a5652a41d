// Feeds arbitrary bytes to the song-file reader as the content of a song file (Base64 of
// JSON), then walks what it made the way the tile field and the export do.
#include <cstddef>
#include <cstdint>
#include <string>

#include "data/SongManager.h"
#include "engine/base/Log.h"
#include "model/SongChapterModel.h"
#include "model/SongModel.h"
#include "model/SongNoteModel.h"
#include "model/SongPeriodModel.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static bool quiet = (engine::log::setMinimumLevel(engine::log::Level::Silent), true);
    (void)quiet;
    SongModel* song = new SongModel();
    song->setFileName("fuzz");
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (SongManager::readSongText(song, text)) {
        for (int c = 0; c < song->getChapterLength(); ++c) {
            const SongChapterModel* chapter = song->getChapter(c);
            for (int p = 0; p < chapter->getPeriodLength(); ++p) {
                const SongPeriodModel* period = chapter->getPeriod(p);
                for (int n = 0; n < period->getMainLength(); ++n) {
                    const SongNoteModel* note = period->getMainNote(n);
                    if (note->getPlayTime() < 0.0f || note->getTileLength() < 0.0f)
                        __builtin_trap();
                    (void)note->toJson();
                }
            }
        }
        (void)song->toJson();
    }
    SongManager::releaseSongContent(song);
    song->release();
    return 0;
}
