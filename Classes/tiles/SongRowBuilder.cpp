/*
 * Pulls tiles from the shared SongManager one at a time and stacks them upwards from the field's
 * next height. fillRows drives addSongTile, which hands over to loopSong when a looping song ends.
 * The flags that loopSong updates tell fillRows whether the pass made a row, so a song of nothing
 * but rests cannot keep it running forever.
 */
#include "tiles/SongRowBuilder.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "data/SongManager.h"
#include "engine/base/Log.h"
#include "engine/scene/Node.h"
#include "model/SongNoteModel.h"

using namespace engine;

namespace {
const char* const kTag = "SongRowBuilder";
}

SongRowBuilder::Step SongRowBuilder::addSongTile()
{
    SongManager* songs = SongManager::getInstance();
    std::vector<SongNoteModel*> seconds;
    SongNoteModel partner;
    SongNoteModel* main = songs->nextTile(seconds, partner);
    if (main == nullptr || main->getLength() <= 0) {
        // Where the song runs dry it ends: a looping field starts it again.
        if (m_loops)
            loopSong();
        return Step::Dry;
    }
    // The column is asked for before the new row's columns are marked: RowColumns::next clears the
    // marks as it picks, so marks made earlier would be lost.
    const int column = m_hooks.columnFor(main->getNoteName(0));
    // A row is at least one unit high, so a zero length never makes a row of no height.
    const float tileLength = main->getTileLength();
    const bool isShort = tileLength < 1;
    // A length of 2.5 rounds up to three units; 0.5 takes one unit and counts as short.
    const float rowHeight = *m_state.unitHeight * std::max(1.0f, std::ceil(tileLength));
    // A rest leaves a gap.
    bool rest = main->getIsEmpty();
    // One sounding second voice is enough for a row, even when the main voice rests.
    for (SongNoteModel* second : seconds)
        rest = rest && (second == nullptr || second->getIsEmpty());
    Step step = Step::Gap;
    if (!rest) {
        BlockRow* row = BlockRow::create(BLOCK_TYPE_NOTE);
        if (row == nullptr)
            return Step::Dry;
        row->setBlockRowIndex(*m_state.rowCounter);
        row->setPosition(Vec2(0, *m_state.nextRowPosition));
        row->setContentSize(Size(*m_state.unitWidth, rowHeight));
        m_state.field->addChild(row, 0);
        BlockNode* block = BlockNode::create(main, seconds, BLOCK_TYPE_NOTE);
        if (block != nullptr) {
            // Read here, ahead of the loopSong call below that resets the song.
            block->setIsLastBlock(songs->getIsSongFinished());
            // Two short notes share the row, two columns apart.
            if (isShort && partner.getNoteBeats() > 0 && partner.getTileLength() > 0 && partner.getTileLength() < 1) {
                // partner is a local that dies with this call, so the tile is given a heap copy.
                SongNoteModel* copy = SongNoteModel::create(partner);
                copy->autorelease();
                if (BlockNode* half = BlockNode::create(copy, {}, BLOCK_TYPE_NOTE)) {
                    half->setAssociateBlock(block);
                    half->setIsHalfBlock(true);
                    half->setColIndex((column + 2) % m_state.columns);
                    m_hooks.wireTile(half);
                    m_hooks.markColumn(half->getColIndex());
                    row->addBlock(half);
                }
            }
            block->setColIndex(column);
            m_hooks.wireTile(block);
            if (isShort)
                block->setIsHalfBlock(true);
            row->addBlock(block);
        }
        m_hooks.markColumn(column);
        m_state.rows->pushBack(row);
        *m_state.rowCounter += 1;
        // Set before loopSong can run below, so a pass whose only row comes from its last tile
        // does not count as empty.
        m_rowInPass = true;
        step = Step::Row;
    }
    // The song's last tile: a looping field starts it again.
    if (m_loops && songs->getIsSongFinished())
        loopSong();
    *m_state.nextRowPosition += rowHeight;
    return step;
}

bool SongRowBuilder::loopSong()
{
    // The old pass is judged before its flag is cleared for the new one. An empty pass resets the
    // song too, but the hook is not called for it.
    m_emptyPass = !m_rowInPass;
    m_rowInPass = false;
    SongManager::getInstance()->reset();
    if (!m_emptyPass && m_hooks.onSongLooped)
        m_hooks.onSongLooped();
    return !m_emptyPass;
}

bool SongRowBuilder::fillRows(size_t wanted)
{
    // A true left by an earlier call would stop this one after its first tile. m_rowInPass is
    // kept, since a pass may span several calls.
    m_emptyPass = false;
    while (m_state.rows->size() < wanted) {
        const Step step = addSongTile();
        if (m_emptyPass) {
            log::warn(kTag, "the song gives no tile in a whole pass; the field stops filling");
            return false;
        }
        if (step == Step::Dry && !m_loops)
            return false;
    }
    return true;
}
