// The word database's documents: word descriptions and the lexicon of valid words.
#pragma once

#include "framework/Persist/StoredText.h"

#include <string>
#include <vector>

namespace Game::Config
{

// A word and the descriptions the parrot speaks, in order. Id is the word, upper case.
struct WordTable
{
    std::string Id;
    std::vector<std::string> Desc;
    PLINDOR_RECORD(WordTable, Id, Desc)
};

// A valid word (a bonus word when it is not an answer).
struct Lexicon
{
    std::string Id;
    PLINDOR_RECORD(Lexicon, Id)
};

} // namespace Game::Config
