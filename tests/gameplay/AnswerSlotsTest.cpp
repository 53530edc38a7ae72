// Keys of repeated answer words: each copy its own, no key shared by two words.
#include "gameplay/AnswerSlots.h"

#include <gtest/gtest.h>

TEST(AnswerSlots, EachCopyOfARepeatedWordHasItsOwnKey)
{
    const std::vector<std::string> words{"RED", "SUN", "RED", "", "RED"};
    EXPECT_EQ(Game::AnswerSlotKeyAt(words, 0), "RED");
    EXPECT_EQ(Game::AnswerSlotKeyAt(words, 1), "SUN");
    EXPECT_EQ(Game::AnswerSlotKeyAt(words, 2), "RED#2");
    EXPECT_EQ(Game::AnswerSlotKeyAt(words, 4), "RED#3");
}

TEST(AnswerSlots, AnIndexOutsideTheListHasNoKey)
{
    const std::vector<std::string> words{"RED"};
    EXPECT_EQ(Game::AnswerSlotKeyAt(words, -1), "");
    EXPECT_EQ(Game::AnswerSlotKeyAt(words, 1), "");
}
