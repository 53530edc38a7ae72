// Tests of the reading of the quotation, clue and theme selections, and of their refusals.
#include "worddb/ChallengeInputs.h"

#include "TestFiles.h"
#include "worddb/WordRules.h"

#include <gtest/gtest.h>

namespace Tools::WordDb
{
namespace
{

// Each single space or '#' ends a token, so two spaces in a row yield an empty token between them
// instead of being merged. Letter case is kept, which lets callers compare a token with an
// upper-case blank exactly.
TEST(QuoteTokens, CutAtSpacesAndHashes)
{
    EXPECT_EQ(QuoteTokens("I like#red APPLES"), (std::vector<std::string>{"I", "like", "red", "APPLES"}));
    EXPECT_EQ(QuoteTokens("a  b"), (std::vector<std::string>{"a", "", "b"}));
}

TEST(ReadQuotes, NumbersQuotationsInFileOrder)
{
    const auto path =
        WriteTestFile("quotes.txt", "# comment\n"
                                    "GIFT,FLOWER | A GIFT of a FLOWER will soon be made to you.\n"
                                    "\n"
                                    "FEED,BATS | Don't FEED the BATS tonight.\n");
    const auto quotes = ReadQuotes(path);
    ASSERT_EQ(quotes.size(), 2u);
    EXPECT_EQ(quotes[0].Number, 1);
    EXPECT_EQ(quotes[0].Quote, "A GIFT of a FLOWER will soon be made to you.");
    EXPECT_EQ(quotes[0].Words, (std::vector<std::string>{"GIFT", "FLOWER"}));
    EXPECT_EQ(quotes[1].Number, 2);
    EXPECT_EQ(quotes[1].Words, (std::vector<std::string>{"FEED", "BATS"}));
}

TEST(ReadQuotes, ReadsAttributionAndSource)
{
    // The third and fourth fields are optional. The second line stops after the attribution, and
    // its missing source must come back as an empty string, not as an error.
    const auto path =
        WriteTestFile("quotes.txt", "WELL,HALF | WELL begun is HALF done. | Aristotle | platitudes\n"
                                    "FEED,BATS | Don't FEED the BATS tonight. | A fortune\n");
    const auto quotes = ReadQuotes(path);
    ASSERT_EQ(quotes.size(), 2u);
    EXPECT_EQ(quotes[0].Quote, "WELL begun is HALF done.");
    EXPECT_EQ(quotes[0].Attribution, "Aristotle");
    EXPECT_EQ(quotes[0].Source, "platitudes");
    EXPECT_EQ(quotes[1].Attribution, "A fortune");
    EXPECT_EQ(quotes[1].Source, "");
    // The first line is refused for a source that climbs out of its folder, the second for a
    // second space in front of the attribution. Fields of a quotation line are not trimmed, unlike
    // those of descriptions.txt.
    for (const char* line : {"WELL,HALF | WELL begun is HALF done. | Aristotle | ../etc/passwd",
                             "WELL,HALF | WELL begun is HALF done. |  Aristotle"})
    {
        // Writing the same name again replaces the earlier content, so the path taken at the top
        // of the test stays valid for each round.
        WriteTestFile("quotes.txt", std::string(line) + "\n");
        EXPECT_THROW(ReadQuotes(path), BuildError) << line;
    }
}

TEST(CheckQuoteSources, QuotationsMustStandWordForWordInTheirSource)
{
    // The source differs from the quotation in letter case and breaks it over an indented line, so
    // the comparison has to overlook case and treat a run of white space as one space. The parent
    // of the written file is the folder in which the source name "platitudes" is looked up.
    const auto dir =
        WriteTestFile("fortunes/platitudes", "Well begun\n  is half done.\n\t\t-- Aristotle\n%\n")
            .parent_path();
    const auto path =
        WriteTestFile("quotes.txt", "WELL,HALF | WELL begun is HALF done. | Aristotle | platitudes\n");
    EXPECT_NO_THROW(CheckQuoteSources(ReadQuotes(path), dir));
    struct Case
    {
        const char* line;
        const char* why;
    };
    // Both lines keep the layout accepted just above and change one thing each: the last word of
    // the quotation, or the name of the source, for which no file was written. That leaves
    // CheckQuoteSources as the step expected to throw.
    const Case refused[] = {
        {"WELL,HALF | WELL begun is HALF over. | Aristotle | platitudes", "misquoted"},
        {"WELL,HALF | WELL begun is HALF done. | Aristotle | wisdom", "no such file"},
    };
    for (const auto& c : refused)
    {
        WriteTestFile("quotes.txt", std::string(c.line) + "\n");
        EXPECT_THROW(CheckQuoteSources(ReadQuotes(path), dir), BuildError) << c.why;
    }
}

// An empty fixture that just fixes the parameter type: one line of quotes.txt per case, without
// its line break.
class RefusedQuote : public testing::TestWithParam<const char*>
{
};

TEST_P(RefusedQuote, StopsTheBuildNamingTheLine)
{
    // The header puts the refused line second, so the error must name quotes.txt:2. This also
    // proves that comment lines count towards line numbers, though not towards quotation numbers.
    const auto path = WriteTestFile("quotes.txt", std::string("# header\n") + GetParam() + "\n");
    try
    {
        ReadQuotes(path);
        // Reached when ReadQuotes returns normally. Without it an accepted line would let the test
        // pass with nothing checked.
        ADD_FAILURE() << "accepted: " << GetParam();
    }
    catch (const BuildError& error)
    {
        EXPECT_NE(std::string(error.what()).find("quotes.txt:2"), std::string::npos) << error.what();
    }
}

// Together the cases fix the rules of the blank list: two to four upper-case words, no spaces
// around them, none listed twice, each standing exactly once in the quotation as a whole token. In
// the YOU case the text ends in "YOU.", which QuoteTokens keeps as one token with its full stop,
// so the blank YOU finds no match.
INSTANTIATE_TEST_SUITE_P(
    ReadQuotes, RefusedQuote,
    testing::Values("gift,FLOWER | A gift of a FLOWER will soon be made to you.", // lower-case blank
                    " GIFT,FLOWER | A GIFT of a FLOWER will soon be made to you.", // blank with a space
                    "GIFT ,FLOWER | A GIFT of a FLOWER will soon be made to you.",
                    "GIFT | A GIFT of a flower will soon be made to you.", // one blank
                    "A,B,C,D,E | A B C D E", // five blanks
                    "YOU,GIFT | A GIFT of a flower will soon be made to YOU.", // punctuation attached
                    "GIFT,FLOWER | A GIFT of a FLOWER, a gift.", // blank twice, other case
                    "GIFT,FLOWER | A GIFT of a FLOWER will soon be made to you FLOWER", // blank twice
                    "GIFT,FLOWER | A GIFT of a FLOWER will soon be MADE to you.", // unlisted upper word
                    "GIFT,FLOWER |  A GIFT of a FLOWER will soon be made to you.", // leading space
                    "GIFT,FLOWER | A GIFT of a  FLOWER.", // doubled space
                    "GIFT,GIFT | A GIFT of a flower.", // blank listed twice
                    "A GIFT of a FLOWER will soon be made to you.")); // no blank list

TEST(ReadClues, ReadsWordsAndTheirClues)
{
    // A "clue" line opens a challenge with its number and title, and the "word" lines after it
    // belong to that challenge. Words may have different numbers of clues: CAT has two here and
    // DOG three.
    const auto path = WriteTestFile("clues.txt", "clue 1 PETS\n"
                                                 "word CAT | It purrs. | It has whiskers.\n"
                                                 "word DOG | It barks. | It wags its tail. | It fetches.\n"
                                                 "word FISH | It swims. | It has gills.\n");
    const auto clues = ReadClues(path);
    ASSERT_EQ(clues.size(), 1u);
    EXPECT_EQ(clues[0].Title, "PETS");
    ASSERT_EQ(clues[0].Words.size(), 3u);
    EXPECT_EQ(clues[0].Words[1].first, "DOG");
    EXPECT_EQ(clues[0].Words[1].second,
              (std::vector<std::string>{"It barks.", "It wags its tail.", "It fetches."}));
}

class RefusedClueWord : public testing::TestWithParam<const char*>
{
};

TEST_P(RefusedClueWord, StopsTheBuild)
{
    // The case goes between a valid heading and two valid words, so an acceptable line would
    // complete a challenge of three words, the size read successfully above. The DOG case is well
    // formed by itself and fails because DOG follows again on the next line.
    const auto path =
        WriteTestFile("clues.txt", std::string("clue 1 PETS\n") + GetParam() +
                                       "\nword DOG | It barks. | It wags.\nword FISH | It swims. | Gills.\n");
    EXPECT_THROW(ReadClues(path), BuildError) << GetParam();
}

// A word needs at least two clues, none of them empty, and exactly one space on either side of it.
INSTANTIATE_TEST_SUITE_P(ReadClues, RefusedClueWord,
                         testing::Values("word cat | It purrs. | It has whiskers.", // lower case
                                         "word  CAT | It purrs. | It has whiskers.", // leading space
                                         "word CAT  | It purrs. | It has whiskers.", // trailing space
                                         "word CAT | It purrs.", // one clue
                                         "word CAT | It purrs. | ", // empty clue
                                         "word DOG | It barks. | Again.")); // word twice

TEST(ReadClues, NumbersMustRunFromOne)
{
    // The three words have two clues each, like an accepted challenge. What is out of place is the
    // number, since the first challenge in the file must be 1.
    const auto path =
        WriteTestFile("clues.txt", "clue 2 PETS\nword CAT | a | b\nword DOG | a | b\nword EEL | a | b\n");
    EXPECT_THROW(ReadClues(path), BuildError);
}

TEST(ReadThemeWords, ReadsEveryListSkippingTitles)
{
    // The reader takes in whole folders, so a list left by an earlier run whose process had the
    // same id would add words to the result. Clearing has to come before the first write.
    ClearTestFiles();
    // The '#' line gives the theme and the '@' line is passed over. The digits after CAT are read
    // as a decimal number, so 02121620 becomes 2121620, while DOG has none and gets 0. The
    // carriage return after DOG must not end up in the word.
    const auto a = WriteTestFile("themes/animals.txt", "# ANIMALS\n@ animal.1\nCAT 02121620\nDOG\r\n");
    WriteTestFile("themes/colors.txt", "# COLORS\n\nRED\n");
    // Its extension is not .txt, so its line must not be read as a word; the count of three below
    // would catch it.
    WriteTestFile("themes/notes.md", "not a list\n");
    const auto words = ReadThemeWords(a.parent_path());
    ASSERT_EQ(words.size(), 3u);
    // The indexes expect animals.txt before colors.txt. A directory walk promises no order, so the
    // reader has to set one itself.
    EXPECT_EQ(words[0].Word, "CAT");
    EXPECT_EQ(words[0].Sense, 2121620u);
    EXPECT_EQ(words[0].Theme, "ANIMALS");
    EXPECT_EQ(words[1].Word, "DOG");
    EXPECT_EQ(words[1].Sense, 0u);
    EXPECT_EQ(words[2].Word, "RED");
    EXPECT_EQ(words[2].Theme, "COLORS");
    EXPECT_NE(words[2].Where.find("colors.txt:3"), std::string::npos);
}

TEST(ReadThemeWords, RefusesWordsWithSpacesOrLowerCase)
{
    // A word may be followed by exactly one space and then digits alone. "CAT 12x" fails on the
    // letter and "CAT  123" on the second space.
    for (const char* line : {" CAT", "CAT ", "Cat", "cat", "CAT 12x", "CAT  123"})
    {
        const auto path = WriteTestFile("themes/animals.txt", std::string("# ANIMALS\n") + line + "\n");
        EXPECT_THROW(ReadThemeWords(path.parent_path()), BuildError) << "'" << line << "'";
    }
}

TEST(ReadThemeWords, MissingFolderGivesNoWords)
{
    // TestFileDir only composes a path and creates nothing, so this folder does not exist. Themes
    // are optional here, whereas a missing word list stops ReadLexicon with an error.
    EXPECT_TRUE(ReadThemeWords(TestFileDir() / "no_such_themes").empty());
}

TEST(ReadDescriptionChoices, ReadsWordThemeAndTextTrimmed)
{
    // Spaces around the bars are free and are trimmed, as is the carriage return, but the comma
    // inside the text stays. KITE may appear twice because its themes differ.
    const auto path =
        WriteTestFile("descriptions.txt", "# comment\n\n"
                                          "KITE | BIRDS OF PREY |  A bird that hovers, on the wind \r\n"
                                          "KITE|MONEY|A bad check\n");
    const auto choices = ReadDescriptionChoices(path);
    ASSERT_EQ(choices.size(), 2u);
    EXPECT_EQ(choices[0].Word, "KITE");
    EXPECT_EQ(choices[0].Theme, "BIRDS OF PREY");
    EXPECT_EQ(choices[0].Text, "A bird that hovers, on the wind");
    EXPECT_EQ(choices[0].Where, path.string() + ":3");
    EXPECT_EQ(choices[1].Theme, "MONEY");
    EXPECT_EQ(choices[1].Text, "A bad check");
    // A missing file means that no choices were made and is not an error.
    EXPECT_TRUE(ReadDescriptionChoices(path.parent_path() / "none.txt").empty());
}

TEST(ReadDescriptionChoices, RefusesMalformedLinesNamingThem)
{
    // A line needs exactly three fields, none of them empty, and an upper-case word. The last case
    // repeats the pair KITE and BIRDS with another text: the pair is the key, so a second text for
    // it is refused.
    for (const char* text :
         {"KITE | BIRDS\n", "KITE | BIRDS | A bird | more\n", "kite | BIRDS | A bird\n", "KITE | | A bird\n",
          "KITE | BIRDS | \n", " | BIRDS | A bird\n", "KITE | BIRDS | A bird\nKITE | BIRDS | A hawk\n"})
    {
        const auto path = WriteTestFile("descriptions.txt", text);
        try
        {
            ReadDescriptionChoices(path);
            ADD_FAILURE() << text;
        }
        catch (const BuildError& error)
        {
            EXPECT_NE(std::string(error.what()).find(path.string() + ":"), std::string::npos) << error.what();
        }
    }
}

} // namespace
} // namespace Tools::WordDb
