// A set of search states of one fixed size, kept side by side in one block of memory.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ContentLib
{

// The states a board search has met: byte strings of one length, each a board's text and the
// answers still to find. Equal to a set of strings in what it holds, but a state costs no
// allocation of its own, which the searches make hundreds of thousands of. Not thread-safe.
class StateSet
{
public:
    std::size_t Size() const { return _count; }

    // True when `state` is held. The first state given fixes the length of all.
    bool Contains(std::string_view state) const
    {
        if (_count == 0)
        {
            return false;
        }
        if (state.size() != _width)
        {
            return std::find(_others.begin(), _others.end(), state) != _others.end();
        }
        return _slots[Find(state, Hash(state))] != 0;
    }

    // Adds `state`; false when it was already held.
    bool Insert(std::string_view state)
    {
        if (_count == 0 && _slots.empty())
        {
            _width = state.size();
            _slots.assign(64, 0);
        }
        if (state.size() != _width)
        {
            // States of another length never meet in one search; kept apart all the same.
            if (Contains(state))
            {
                return false;
            }
            _others.emplace_back(state);
            ++_count;
            return true;
        }
        const std::uint64_t hash = Hash(state);
        std::size_t slot = Find(state, hash);
        if (_slots[slot] != 0)
        {
            return false;
        }
        _bytes.insert(_bytes.end(), state.begin(), state.end());
        _slots[slot] = static_cast<std::uint32_t>(++_stored);
        ++_count;
        if (_stored * 2 > _slots.size())
        {
            Grow();
        }
        return true;
    }

private:
    static std::uint64_t Hash(std::string_view state)
    {
        std::uint64_t hash = 0xCBF29CE484222325ull;
        for (const char c : state)
        {
            hash = (hash ^ static_cast<unsigned char>(c)) * 0x100000001B3ull;
        }
        return hash ^ (hash >> 29);
    }

    std::string_view At(std::uint32_t index) const { return {_bytes.data() + (index - 1) * _width, _width}; }

    // The slot holding `state`, or the empty slot where it would go.
    std::size_t Find(std::string_view state, std::uint64_t hash) const
    {
        const std::size_t mask = _slots.size() - 1;
        for (std::size_t slot = hash & mask;; slot = (slot + 1) & mask)
        {
            if (_slots[slot] == 0 || At(_slots[slot]) == state)
            {
                return slot;
            }
        }
    }

    void Grow()
    {
        std::vector<std::uint32_t> slots(_slots.size() * 2, 0);
        const std::size_t mask = slots.size() - 1;
        for (std::uint32_t index = 1; index <= _stored; ++index)
        {
            std::size_t slot = Hash(At(index)) & mask;
            while (slots[slot] != 0)
            {
                slot = (slot + 1) & mask;
            }
            slots[slot] = index;
        }
        _slots = std::move(slots);
    }

    std::size_t _width = 0;
    std::size_t _count = 0;
    std::size_t _stored = 0;
    // Index + 1 into the stored states per slot (a power of two of them), 0 for an empty slot.
    std::vector<std::uint32_t> _slots;
    std::vector<char> _bytes;
    std::vector<std::string> _others;
};

} // namespace ContentLib
