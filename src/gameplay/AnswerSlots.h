// Keys that tell apart the copies of a word that stands more than once among a level's answers.
#pragma once

#include <string>
#include <vector>

namespace Game
{

// The key of the `occurrence`-th copy (1 for the first) of `word`: the word itself for the
// first, "WORD#2", "WORD#3" ... after it. Answer words hold letters only, so no key of one word
// equals a key of another. Hint records, the stored hint map and the fly targets use it.
std::string AnswerSlotKey(const std::string& word, int occurrence);

// The key of entry `index` of `words`: its word with the number of equal entries up to and
// including it. The empty text for an index outside the list.
std::string AnswerSlotKeyAt(const std::vector<std::string>& words, int index);

} // namespace Game
