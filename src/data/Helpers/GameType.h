// The kinds of level the game plays: numbered levels and the kinds of daily challenge.
#pragma once

#include <cstdint>
#include <string>

namespace Game
{

// Stored as a 64-bit value in the level records.
enum class GameType : std::int64_t
{
    Common = 1, // numbered level
    Photo = 2, // picture challenge
    Parrot = 3, // clue challenge
    Daily = 4, // board-only daily challenge
    Quotes = 5, // quotation challenge
};

// The kind's name as the logs write it ("Common", "Photo", ...); a value outside the kinds (a mode
// never set reads 0) is written as its number.
inline std::string GameTypeName(GameType type)
{
    switch (type)
    {
    case GameType::Common:
        return "Common";
    case GameType::Photo:
        return "Photo";
    case GameType::Parrot:
        return "Parrot";
    case GameType::Daily:
        return "Daily";
    case GameType::Quotes:
        return "Quotes";
    }
    return std::to_string(static_cast<std::int64_t>(type));
}

class EnumEx
{
public:
    // True for every kind of daily challenge, false only for a numbered level.
    static constexpr bool IsDaily(GameType type) { return type != GameType::Common; }
};

// Touch phase flags; kept for completeness, the game itself does not read them.
enum class GameState : std::int32_t
{
    Press = 1,
    Move = 2,
    Release = 4,
    Lock = 8,
};

class GameStateExtend
{
public:
    static void Add(GameState& self, GameState state) { self = Of(Bits(self) | Bits(state)); }
    static void Remove(GameState& self, GameState state) { self = Of(Bits(self) & ~Bits(state)); }
    // True when every flag of `state` is set in `self` (a subset test).
    static bool Equal(GameState self, GameState state) { return (Bits(state) & ~Bits(self)) == 0; }
    static void Replace(GameState& self, GameState remove, GameState add)
    {
        self = Of((Bits(self) & ~Bits(remove)) | Bits(add));
    }

private:
    static std::int32_t Bits(GameState s) { return static_cast<std::int32_t>(s); }
    static GameState Of(std::int32_t bits) { return static_cast<GameState>(bits); }
};

} // namespace Game
