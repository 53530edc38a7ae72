// The game's own report at the end of every scene dump ("kind": "report", "name": "game") and the
// invariants a player's session must keep, checked from outside the program.
#pragma once

#include "Session.h"

#include <array>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace E2e
{

// What the game reports of its state in one dump.
struct GameReport
{
    std::int64_t coins = 0;
    std::array<std::int64_t, 4> props{};
    std::int64_t currentLevel = 0;
    std::int64_t unlockMaxLevel = 0;
    bool inLevel = false;
    std::int64_t levelId = 0;
    // 1: a numbered level; 2 to 5: a daily challenge (0 out of a level).
    std::int64_t gameType = 0;
    // The theme shown (its background scene and pictures).
    std::int64_t themeId = 0;
    std::string boardLetters;
    std::string answerLetters;
    std::vector<std::string> answers;
    int winsThisLevel = 0;
    std::vector<std::string> panels;
    bool coinFlight = false;
    // Live scene objects and held asset references (for long sessions).
    std::int64_t objects = 0;
    std::int64_t assetRefs = 0;

    // The report of a dump's JSON; none when the dump has no game report.
    static std::optional<GameReport> From(const std::string& dumpJson);
    static std::optional<GameReport> From(const Screen& screen) { return From(screen.Json()); }
};

// The invariants of one frame, each broken one as a line of text:
// coins and props never negative; while a level runs the board's letters are the letters of the
// answers not found yet; a level counts as won at most once; no panel shows twice; the top bar's
// coin count equals the purse when no coin flight runs.
std::vector<std::string> BrokenInvariants(const GameReport& report, const Screen& screen);

// A screen from a scene dump's JSON (objects without a usable rectangle are kept as they are).
Screen ParseScreen(std::int64_t frame, const std::string& dumpJson);

// The coin count the top bar shows; none when no top bar shows.
std::optional<std::int64_t> TopBarCoins(const Screen& screen);

// From whatever shows, into a level: returns as soon as a level runs (the game report says so);
// until then presses the way on (the home's start button, then the buttons that close or claim
// what shows: collect, claim, a daily gift's box, play, OK, got it, close) or, with none of them,
// the back key (away from the home screen, where it would end the game). The last screen after `limit` frames
// when no level came.
Screen EnterLevel(Session& session, Screen screen, int limit = 1200);

// The lines of a program's standard error that tell of a fault: log errors ("[error] ") and
// sanitizer reports. `from` skips the first bytes (what was read before).
std::vector<std::string> FaultLines(const std::string& log, std::size_t from = 0);

} // namespace E2e
