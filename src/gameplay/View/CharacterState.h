// The animation-state flags of one letter block.
#pragma once

namespace Game::View
{

// Bits of a block's state; see CharacterNode for who sets and clears each.
enum class CharacterState : int
{
    Idle = 0,
    Mark = 1,
    Unmark = 2,
    Shake = 4,
    Tip = 8,
    Exchange = 16,
    FallDown = 32,
    Lock = 64,
};

// Operations on a flag value: set bits, clear bits, all given bits set, clear then set.
struct CharacterStateExtend
{
    static constexpr int Add(int state, CharacterState bits) { return state | static_cast<int>(bits); }
    static constexpr int Remove(int state, CharacterState bits) { return state & ~static_cast<int>(bits); }
    static constexpr bool Equal(int state, CharacterState bits)
    {
        return (state & static_cast<int>(bits)) == static_cast<int>(bits);
    }
    static constexpr int Replace(int state, CharacterState removed, CharacterState added)
    {
        return Add(Remove(state, removed), added);
    }
};

} // namespace Game::View
