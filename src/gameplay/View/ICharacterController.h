// What the stage rules and the game manager ask of the board view (the letter blocks and the
// column shadows): the operations CharacterController offers them.
#pragma once

#include "engine/Math.h"
#include "engine/Routine.h"
#include "tween/TweenHandle.h"

#include <cstdint>
#include <vector>

namespace Game::Controllers
{

// The board's view: blocks by node id, shadows by column. It holds no rules; the stage decides
// which block goes where from the board matrix. Every id-based operation ignores an id that has
// no block (ShowTipNode forgets the stored spyglass word instead). Timed operations return the
// tween, sequence or routine that animates them; an empty handle means nothing was started, and
// a routine must be started on (or awaited by a routine of) the game manager. Main thread only.
class ICharacterController
{
public:
    virtual ~ICharacterController() = default;

    // ---- Building and clearing a board.

    // True when any block or shadow exists. A query: it changes nothing (the window flag of the last
    // panel switch is kept until the next switch).
    virtual bool NeedClear() = 0;
    // Every block back to its pool.
    virtual void ClearNode() = 0;
    // Every shadow back to its pool.
    virtual void ClearShadow() = 0;
    // New shadows for a new board: one per column whose count in `actualRows` is above 0.
    virtual void CreateShadow(const std::vector<std::int32_t>& actualRows) = 0;
    // Spawns the block of node `id` for cell (x, y) with letter `chara`, placed at (x * 1.27,
    // offset.y) above the screen, ready to drop in; a block already under `id` goes first.
    virtual void CreateCharacterNode(std::int32_t id, int x, int y, char chara, Engine::Vector2 offset) = 0;
    // Level entry: the drop-in of every block (block of (x, y) starts at y * intervalY + x *
    // intervalX and falls for `duration`), one sequence.
    virtual Tween::SequenceHandle InitFallDown(float intervalY, float intervalX, float duration) = 0;
    // Level entry: the shadows of the filled columns fade in over `duration`, column c at c *
    // intervalX, one sequence.
    virtual Tween::SequenceHandle InitShadowNode(float intervalX, float duration,
                                                 const std::vector<std::int32_t>& actualRows) = 0;

    // ---- Selection looks.

    virtual void MarkNode(std::int32_t id) = 0;
    virtual void UnmarkNode(std::int32_t id) = 0;
    // Answer of a clue challenge: the blocks stay and show as found.
    virtual void MarkSelect(const std::vector<std::int32_t>& ids) = 0;
    // Rejected selection: each block unmarks with a short jolt along `vec` and back; the zero
    // vector unmarks without the jolt.
    virtual void ResetSelect(const std::vector<std::int32_t>& ids, Engine::Vector3 vec) = 0;
    // New bonus word, before its letters fly: the blocks unmark.
    virtual void CollectBonusResetSelect(const std::vector<std::int32_t>& ids) = 0;
    // Repeated bonus word: the blocks shake.
    virtual void CollectBonusShake(const std::vector<std::int32_t>& ids) = 0;
    // Spyglass star on the block of `id` (with the particle burst when asked); without a block
    // the stored spyglass word is forgotten.
    virtual void ShowTipNode(std::int32_t id, bool showParticle) = 0;
    // The star off every block.
    virtual void UnShowTip() = 0;
    // Every block back to its resting look (before a rebuild or a shuffle).
    virtual void FlushReset() = 0;
    // True when the block of `id` exists and a tutorial has locked it.
    virtual bool IsLock(std::int32_t id) const = 0;
    // Tutorial: the blocks of `ids` stay normal, every other block greys out and is locked.
    virtual void HighLightNodes(const std::vector<std::int32_t>& ids) = 0;
    // Every block normal and free again.
    virtual void HighLightAllNodes() = 0;

    // ---- Board changes.

    // Routine: the found word's blocks shrink away, then go back to the pool.
    virtual Engine::Routine ClearSelect(std::vector<std::int32_t> ids) = 0;
    // The block of `id` falls to cell `pos` in `intervalY` seconds; empty without a block.
    virtual Tween::TweenHandle FallDownNode(std::int32_t id, Engine::Vector2Int pos, float intervalY) = 0;
    // The block of `id` moves sideways to cell `pos` in `intervalY` seconds; empty without a block.
    virtual Tween::TweenHandle Combine(std::int32_t id, Engine::Vector2Int pos, float intervalY) = 0;
    // The shadows follow new column heights in `duration` seconds: empty columns fade out, newly
    // filled ones fade in; columns beyond `actualRows` are untouched.
    virtual void HideShadowNode(const std::vector<std::int32_t>& actualRows, float duration) = 0;
    // The pending layout of the next exchange: emptied, then one entry per filled cell.
    virtual void ClearCharacterData() = 0;
    virtual void CreateCharacterData(std::int32_t id, int x, int y, char chara) = 0;
    // Routine: every block moves to its cell of the pending layout in `duration` seconds and
    // answers to that cell's node id afterwards.
    virtual Engine::Routine ExchangeNode(float duration) = 0;
};

} // namespace Game::Controllers
