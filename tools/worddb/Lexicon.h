// Reads the American word lists into the lexicon of valid (bonus) words.
#pragma once

#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace Tools::WordDb
{

// The lexicon words of the word lists at `paths` (one entry a line, UTF-8): every entry of two or
// more letters a to z, upper-cased. Capitalised entries (proper nouns), entries with apostrophes
// or any other character are left out. Throws BuildError when a list cannot be read.
std::set<std::string> ReadLexicon(const std::vector<std::filesystem::path>& paths);

} // namespace Tools::WordDb
