// Builds boards that are solvable by construction: words are put in in the reverse of a solving order.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace ContentLib
{

// Builds a settled rows x cols board text (top row first, '0' for an empty cell) whose letters are
// exactly the letters of `words`, and that the solver has proved solvable by the game's rules.
// The same words, size and seed always give the same board. Words must be non-empty upper-case
// A-Z; no board is given for bad words, sides outside 1..16, more letters than cells, a word that
// fits neither a row nor a column, or more than 32 words. Never throws.
std::optional<std::string> BuildBoard(const std::vector<std::string>& words, int rows, int cols,
                                      std::uint64_t seed) noexcept;

} // namespace ContentLib
