#pragma once

// The test player of the tile game: taps each row's tiles once the row has come down below
// the middle of the screen, holds a long tile with a finger of its own until the hold
// completes (tapping the next row with another finger meanwhile), all through real touches.
#include <functional>
#include <set>
#include <utility>
#include <vector>

#include "engine/app/Harness.h"
#include "engine/math/Vec2.h"
#include "engine/scene/Node.h"
#include "game/GameScene.h"
#include "tiles/BlockNode.h"
#include "tiles/BlockRow.h"
#include "tiles/BlocksLayer.h"

namespace enginetest {

class TilePlayer {
public:
    // Called after every frame the player steps, with the frame's number from 0.
    using FrameHook = std::function<void(int frame)>;

    TilePlayer(engine::Harness& harness, GameScene* game, float designHeight)
        : m_harness(harness), m_game(game), m_tapLine(0.45f * designHeight)
    {
    }

    static engine::Vec2 centreOf(engine::Node* node)
    {
        const engine::Size& size = node->getContentSize();
        return node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
    }

    // The start row's tile, which starts the run.
    void tapStart()
    {
        BlockRow* start = m_game->getField()->getRows().at(0);
        m_harness.tap(centreOf(start->getBlock(start->getBlockColIndex())));
    }

    // Plays until the game scene leaves the stage, or for at most maxFrames frames, or, when
    // tileLimit is positive, until that many tiles have been touched.
    void play(int maxFrames = 1200, const FrameHook& hook = {}, int tileLimit = 0)
    {
        BlocksLayer* field = m_game->getField();
        for (int frame = 0; frame < maxFrames && m_harness.getRunningScene() == m_game; ++frame) {
            releaseCompletedHolds();
            BlockRow* row = field->getIsGameOver() ? nullptr : field->getNextBlockForPlay();
            if (row != nullptr && row->getPositionY() < m_tapLine) {
                for (int c = 0; c < BlockRow::kColumns; ++c) {
                    if (tileLimit > 0 && m_touched >= tileLimit)
                        return;
                    BlockNode* tile = row->getBlock(c);
                    // Row index and column: tiles come and go, their addresses are reused.
                    if (tile == nullptr || tile->getIsPlayed() || !m_tapped.insert({row->getBlockRowIndex(), c}).second)
                        continue;
                    touch(row, tile);
                }
            }
            m_harness.step();
            if (hook)
                hook(frame);
        }
    }

    std::vector<BlockNode*> heldTiles() const
    {
        std::vector<BlockNode*> tiles;
        for (const Hold& hold : m_holds)
            tiles.push_back(hold.tile);
        return tiles;
    }
    int getTouchedTiles() const { return m_touched; }

private:
    struct Hold {
        int finger;
        BlockNode* tile;
        engine::Vec2 at;
    };

    void releaseCompletedHolds()
    {
        for (auto it = m_holds.begin(); it != m_holds.end();) {
            if (it->tile->getIsHoldCompleted()) {
                m_harness.touchEnded(it->finger, it->at);
                it = m_holds.erase(it);
            } else {
                ++it;
            }
        }
    }

    void touch(BlockRow* row, BlockNode* tile)
    {
        const int finger = m_nextFinger++;
        ++m_touched;
        if (tile->getIsLongTile()) {
            const engine::Vec2 at(centreOf(tile).x, row->getPositionY() + 40);
            m_harness.touchBegan(finger, at);
            m_holds.push_back({finger, tile, at});
        } else {
            m_harness.touchBegan(finger, centreOf(tile));
            m_harness.touchEnded(finger, centreOf(tile));
        }
    }

    engine::Harness& m_harness;
    GameScene* m_game;
    float m_tapLine;
    std::set<std::pair<int, int>> m_tapped;
    std::vector<Hold> m_holds;
    int m_nextFinger = 1;
    int m_touched = 0;
};

} // namespace enginetest
