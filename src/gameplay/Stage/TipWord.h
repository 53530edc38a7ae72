// The hint record of one answer: which of its letters the hints have revealed.
#pragma once

#include <cstdint>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace Game
{

// One answer slot of the answer list. Letter keys are ID * 100 + letter index (0 for the first
// letter), unique while words have fewer than 100 letters. Made with every letter hidden.
class TipWord
{
public:
    TipWord(std::string word, std::int32_t id);

    const std::string& Word() const { return _word; }
    std::int32_t ID() const { return _id; }
    // Key to revealed, one entry per letter.
    const std::map<std::int32_t, bool>& Tips() const { return _tips; }

    // Some letter is hidden.
    bool CanTip() const;
    // The first letter is hidden.
    bool CanFirstTip() const;
    // Reveals the first letter; returns its key (ID * 100).
    std::int32_t GetFirstID();
    // Reveals one hidden letter chosen with equal chance (the first one only when
    // `containsFirst`) and returns its key; 0 when there is no candidate.
    std::int32_t RandomID(bool containsFirst, std::mt19937& random);
    // Reveals letter `index`; an index outside the word is ignored.
    void DisableChar(std::int32_t index);
    // Reveals every letter.
    void DisableAll();

private:
    std::string _word;
    std::int32_t _id;
    std::map<std::int32_t, bool> _tips;
    std::vector<std::int32_t> _tipList;
};

} // namespace Game
