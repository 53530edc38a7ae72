// End-to-end tests of the builder on tiny inputs: a whole database is written, and a refused word
// stops the build without leaving a file behind.
#include "worddb/Builder.h"

#include "TestFiles.h"
#include "docdb/Database.h"
#include "worddb/WordRules.h"

#include <cstdio>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <utility>
#include <vector>

namespace Tools::WordDb
{
namespace
{

// A two-sense WordNet, a word list, and one challenge of each kind.
class BuilderInputs : public testing::Test
{
protected:
    // Builds whole word databases from small text inputs, then opens the result and looks at its
    // documents. `SetUp` writes a valid set of inputs and fills `_inputs`; a test overwrites
    // single files, by `Plan` or `WriteTestFile`, and calls `BuildWordDatabase`, which either
    // writes the output or throws a `BuildError`. The second fixture runs this set-up first and
    // replaces the nouns with ones that have several senses, to test which description a word gets
    // and in what order. Builds within a test share one output path, so a later build replaces the
    // database of an earlier one.
    void SetUp() override
    {
        ClearTestFiles();
        // data.noun is addressed by byte offsets, which index.noun lists.
        const std::vector<std::pair<std::string, std::string>> synsets = {
            {"cat", "cat 0 000 | feline mammal; \"the cat sat\""},
            {"dog", "dog 0 000 | a domestic canine"},
            {"stetson", "Stetson 0 000 | a hat made of felt with a creased crown"}};
        std::string data, index;
        for (const auto& [lemma, rest] : synsets)
        {
            char offset[16];
            // The offset is the length of the data so far and must be taken before the line is
            // appended: the first synset lies at 00000000, the second right after the first line's
            // newline.
            std::snprintf(offset, sizeof offset, "%08zu", data.size());
            data += std::string(offset) + " 05 n 01 " + rest + "\n";
            // The fields after the lemma are the part of speech, one synset, no pointer kinds, one
            // sense, one tagged sense, and the offset.
            index += lemma + " n 1 0 1 1 " + offset + "\n";
        }
        // `WriteTestFile` gives back the path it wrote, and two steps up from wordnet/data.noun
        // lie the test files' root.
        const auto root = WriteTestFile("wordnet/data.noun", data).parent_path().parent_path();
        WriteTestFile("wordnet/index.noun", index);
        // The other three parts of speech exist as empty files, so nouns are the only source of
        // descriptions.
        for (const char* part : {"verb", "adj", "adv"})
        {
            WriteTestFile(std::string("wordnet/index.") + part, "");
            WriteTestFile(std::string("wordnet/data.") + part, "");
        }
        // `Cats` and `cat's` are there to be left out: the lexicon is expected to hold just the
        // three plain lower-case words, in capitals.
        _inputs.WordLists = {WriteTestFile("words.txt", "cat\ndog\nCats\ncat's\nact\n")};
        _inputs.WordNetDir = root / "wordnet";
        _inputs.WordsDir = root / "words";
        // No theme file is written here, so a test begins without themes and adds those it needs.
        _inputs.ThemesDir = root / "themes";
        _inputs.Output = root / "out/WordDB/Word.db";

        std::string png = "\x89PNG\r\n\x1a\n";
        // The explicit length keeps the zero bytes, at which a plain literal would end. The file
        // stops after the width and height: 24 bytes with no pixel data, enough for these builds.
        png += std::string("\0\0\0\x0dIHDR", 8);
        png += std::string("\0\0\x02\x80\0\0\x01\x5c", 8); // 640 x 348
        WriteTestFile("words/photos/photo_001.png", png);
        // A valid first word; tests that need a faulty one call `Plan` again before they build.
        Plan("CAT");
        WriteTestFile("words/quotes.txt", "CAT,DOG | The CAT and the DOG sat.\n");
        WriteTestFile("words/clues.txt", "clue 1 PETS\nword CAT | It purrs. | Whiskers.\n"
                                         "word DOG | It barks. | A tail.\nword CATS | Many. | More.\n");
    }

    // Rewrites photos.txt with `firstWord` on its second line, which is the line number that an
    // error about it has to name. The other two words stay valid, so a refusal can only come from
    // this one.
    void Plan(const std::string& firstWord)
    {
        WriteTestFile("words/photos.txt", "picture 1 photo_001.png meadow PETS\n"
                                          "object " +
                                              firstWord +
                                              " 10 10 100 100 10 120 a.png\n"
                                              "object DOG 200 10 100 100 200 120 b.png\n"
                                              "object CATS 400 10 100 100 400 120 c.png\n");
    }

    BuildInputs _inputs;
};

TEST_F(BuilderInputs, WritesEveryCollection)
{
    std::ostringstream log;
    BuildWordDatabase(_inputs, log);
    auto db = DocDb::Database::Open(_inputs.Output.string(), DocDb::OpenMode::ReadOnly);
    ASSERT_TRUE(db.IsOpen()) << db.OpenError();
    EXPECT_EQ(db.GetCollectionNames(),
              (std::vector<std::string>{"CluesDailyEntity", "Lexicon", "PhotoDailyEntity",
                                        "QuotesDailyEntity", "WordTable"}));
    EXPECT_EQ(db.GetDocuments("Lexicon").FindAll().size(), 3u); // ACT, CAT, DOG
    const auto cat = db.GetDocuments("WordTable").FindById("CAT");
    ASSERT_TRUE(cat.has_value());
    // The gloss in data.noun is `feline mammal; "the cat sat"`: the quoted example is dropped and
    // the first letter raised.
    EXPECT_EQ(cat->dump(), R"({"Id":"CAT","Desc":["Feline mammal"]})");
    // CATS is only an answer word; it is described by its base form.
    const auto cats = db.GetDocuments("WordTable").FindById("CATS");
    ASSERT_TRUE(cats.has_value());
    EXPECT_EQ((*cats)["Desc"][0], "Feline mammal");
    // ACT is a valid word of the lexicon, but WordNet does not know it and no challenge uses it,
    // so it simply goes without a description.
    EXPECT_FALSE(db.GetDocuments("WordTable").FindById("ACT").has_value());
    const auto photo = db.GetDocuments("PhotoDailyEntity").FindById(1);
    ASSERT_TRUE(photo.has_value());
    // Each value joins the two numbers that stand before the picture name in the `object` line,
    // and the words keep the order of the plan.
    EXPECT_EQ((*photo)["level_content"]["coords"].dump(),
              R"({"CAT":"10,120","DOG":"200,120","CATS":"400,120"})");
    EXPECT_TRUE(db.GetDocuments("QuotesDailyEntity").FindById(1).has_value());
    EXPECT_TRUE(db.GetDocuments("CluesDailyEntity").FindById(1).has_value());
}

TEST_F(BuilderInputs, ThemeWordKnownOnlyCapitalisedIsStillDescribed)
{
    std::ostringstream log;
    BuildWordDatabase(_inputs, log);
    // STETSON is in no word list, challenge or theme yet, so having a WordNet entry alone does not
    // bring it into the table.
    EXPECT_FALSE(DocDb::Database::Open(_inputs.Output.string(), DocDb::OpenMode::ReadOnly)
                     .GetDocuments("WordTable")
                     .FindById("STETSON")
                     .has_value());

    WriteTestFile("themes/hats.txt", "# HATS\nSTETSON\n");
    // The second build writes over the first one's output; the new theme file is the only
    // difference between them.
    BuildWordDatabase(_inputs, log);
    const auto stetson = DocDb::Database::Open(_inputs.Output.string(), DocDb::OpenMode::ReadOnly)
                             .GetDocuments("WordTable")
                             .FindById("STETSON");
    ASSERT_TRUE(stetson.has_value());
    EXPECT_EQ((*stetson)["Desc"][0], "A hat made of felt with a creased crown");
}

TEST_F(BuilderInputs, LowerCaseWordStopsTheBuildAndWritesNothing)
{
    Plan("cat");
    std::ostringstream log;
    try
    {
        BuildWordDatabase(_inputs, log);
        // Reached only when the build did not throw; without it the test would pass on a build
        // that accepts the word.
        ADD_FAILURE() << "the build accepted a lower-case word";
    }
    catch (const BuildError& error)
    {
        EXPECT_NE(std::string(error.what()).find("photos.txt:2: word 'cat'"), std::string::npos)
            << error.what();
    }
    // Neither the database nor its `.part` file may remain after a refusal.
    EXPECT_FALSE(std::filesystem::exists(_inputs.Output));
    EXPECT_FALSE(std::filesystem::exists(_inputs.Output.string() + ".part"));
}

TEST_F(BuilderInputs, ThemeWordWithSpaceStopsTheBuild)
{
    // The space after CAT is the fault; the word itself is known and described.
    WriteTestFile("themes/animals.txt", "# ANIMALS\nCAT \n");
    std::ostringstream log;
    EXPECT_THROW(BuildWordDatabase(_inputs, log), BuildError);
    EXPECT_FALSE(std::filesystem::exists(_inputs.Output));
}

TEST_F(BuilderInputs, UndescribedChallengeWordStopsTheBuild)
{
    // ZZYZX has no WordNet entry. Unlike ACT, which is merely in the word list, it is the answer
    // of a challenge, and such a word must have a description.
    WriteTestFile("words/quotes.txt", "CAT,ZZYZX | The CAT and the ZZYZX sat.\n");
    std::ostringstream log;
    EXPECT_THROW(BuildWordDatabase(_inputs, log), BuildError);
}

TEST_F(BuilderInputs, FailedBuildKeepsThePreviousDatabase)
{
    std::ostringstream log;
    BuildWordDatabase(_inputs, log);
    // Taken after the good build and compared after the refused one, to show that the earlier file
    // is still in place.
    const auto size = std::filesystem::file_size(_inputs.Output);
    Plan("Cat");
    EXPECT_THROW(BuildWordDatabase(_inputs, log), BuildError);
    ASSERT_TRUE(std::filesystem::exists(_inputs.Output));
    EXPECT_EQ(std::filesystem::file_size(_inputs.Output), size);
}

} // namespace
} // namespace Tools::WordDb

namespace Tools::WordDb
{
namespace
{

// A WordNet whose KITE is first a cheque drawn on no funds, then a bird, whose second DOG sense
// is marked as a vulgar usage, and whose DONKEY's only gloss names a blocked word while the sense
// it is a kind of ("{ass}" stands for that sense's offset) has a clean one.
class ThemeSenseInputs : public BuilderInputs
{
protected:
    // The base set-up has to run first, because it clears the test files and fills `_inputs`; its
    // two noun files are then overwritten. The offsets of the senses are kept as members, since
    // theme files name a sense by its offset and the numbers shift with any change to the table.
    void SetUp() override
    {
        BuilderInputs::SetUp();
        // The order of the rows carries meaning. Rows with the same lemma become its first and
        // second sense, and `ass` and `airplane` must come before the rows that point to them,
        // because a mark is filled with an offset already recorded.
        const std::vector<std::pair<std::string, std::string>> synsets = {
            {"cat", "cat 0 000 | feline mammal"},
            {"cat", "cat 0 000 | a large unpleasant woman"},
            {"dog", "dog 0 000 | a domestic canine"},
            {"dog", "dog 0 001 ;u 07124340 n 0000 | a rude word for a person"},
            {"kite", "kite 0 000 | a bank check drawn on insufficient funds"},
            {"kite", "kite 0 000 | a small hawk with long narrow wings, a deeply forked tail and a habit of "
                     "feeding on carrion and small animals caught in open country"},
            {"stetson", "Stetson 0 000 | a hat made of felt with a creased crown"},
            {"ass", "ass 0 000 | hardy and sure-footed animal smaller than the horse"},
            {"donkey", "donkey 0 001 @ {ass} n 0000 | domestic beast of burden descended from the wild ass"},
            {"airplane", "airplane 0 000 | an aircraft that has a fixed wing"},
            {"jet", "jet 0 001 @ {airplane} n 0000 | an airplane powered by one or more jet engines"},
            {"kiln", "kiln 0 000 | a furnace for firing or burning or drying such things as"},
            {"red", "red 0 001 @ {airplane} n 0000 | red color or pigment; the chromatic color resembling "
                    "the hue of "
                    "blood"}};
        std::string data;
        // Gathers the offsets of a lemma in the order of its senses; being a `std::map`, it also
        // puts index.noun in order of lemma.
        std::map<std::string, std::vector<std::string>> offsets;
        for (const auto& [lemma, rest] : synsets)
        {
            char offset[16];
            std::snprintf(offset, sizeof offset, "%08zu", data.size());
            std::string line = rest;
            for (const char* kind : {"ass", "airplane"})
            {
                const std::string mark = std::string("{") + kind + "}";
                if (const auto at = line.find(mark); at != std::string::npos)
                {
                    // The mark is replaced before the line joins `data`, since it is shorter than
                    // the eight digits and the offsets of later lines count the final text.
                    line.replace(at, mark.size(), offsets[kind].front());
                }
            }
            data += std::string(offset) + " 05 n 01 " + line + "\n";
            offsets[lemma].push_back(offset);
        }
        std::string index;
        for (const auto& [lemma, list] : offsets)
        {
            // Synset count and sense count are both the number of rows: kite gives `kite n 2 0 2
            // 0` and then its two offsets.
            index += lemma + " n " + std::to_string(list.size()) + " 0 " + std::to_string(list.size()) + " 0";
            for (const auto& offset : list)
            {
                index += " " + offset;
            }
            index += "\n";
        }
        WriteTestFile("wordnet/data.noun", data);
        WriteTestFile("wordnet/index.noun", index);
        // Index 1 is the bird and index 0 the cheque, following the table above. Converting to a
        // number drops the leading zeros, so the theme files carry the offsets unpadded.
        _kiteBird = std::stoul(offsets["kite"][1]);
        _kiteCheque = std::stoul(offsets["kite"][0]);
        _donkey = std::stoul(offsets["donkey"][0]);
        _jet = std::stoul(offsets["jet"][0]);
        _kiln = std::stoul(offsets["kiln"][0]);
        _red = std::stoul(offsets["red"][0]);
    }

    // Opens the database anew at each call, so it shows the latest build. A word without a
    // document gives an empty list, which fails a comparison instead of stopping the test.
    std::vector<std::string> DescOf(const char* word)
    {
        const auto doc = DocDb::Database::Open(_inputs.Output.string(), DocDb::OpenMode::ReadOnly)
                             .GetDocuments("WordTable")
                             .FindById(word);
        std::vector<std::string> desc;
        if (doc)
        {
            for (const auto& d : (*doc)["Desc"])
            {
                desc.push_back(d.get<std::string>());
            }
        }
        return desc;
    }

    std::size_t _kiteBird = 0;
    std::size_t _kiteCheque = 0;
    std::size_t _donkey = 0;
    std::size_t _jet = 0;
    std::size_t _kiln = 0;
    std::size_t _red = 0;
};

TEST_F(ThemeSenseInputs, ThemeWordsAreDescribedInTheirThemesSense)
{
    // The number after the word selects the sense, so the bird is described although WordNet lists
    // the cheque first.
    WriteTestFile("themes/birds.txt", "# BIRDS\n@ bird.1\nKITE " + std::to_string(_kiteBird) + "\n");
    std::ostringstream log;
    BuildWordDatabase(_inputs, log);
    // Cut at the clause boundary that fits, not mid-clause and without an ellipsis.
    EXPECT_EQ(DescOf("KITE"), (std::vector<std::string>{"A small hawk with long narrow wings"}));

    WriteTestFile("themes/money.txt", "# MONEY\nKITE " + std::to_string(_kiteCheque) + "\n");
    BuildWordDatabase(_inputs, log);
    // No levels are set here, so WordNet's order decides and the cheque leads, although the birds
    // theme was there first.
    EXPECT_EQ(DescOf("KITE"), (std::vector<std::string>{"A bank check drawn on insufficient funds",
                                                        "A small hawk with long narrow wings"}))
        << "a word of two themes: both senses, its most used first";
}

// The sense of the theme that brings a word to more numbered levels is described first, whatever
// WordNet's order; the themes file names each description's themes.
TEST_F(ThemeSenseInputs, TheSenseOfTheThemeOfMostLevelsComesFirst)
{
    WriteTestFile("themes/birds.txt", "# BIRDS\nKITE " + std::to_string(_kiteBird) + "\n");
    WriteTestFile("themes/money.txt", "# MONEY\nKITE " + std::to_string(_kiteCheque) + "\n");
    WriteTestFile("themes/sky.txt", "# SKY\nKITE " + std::to_string(_kiteBird) + "\n");
    // BIRDS and SKY have two levels each and MONEY three. Counted by theme MONEY would lead;
    // counted by sense the hawk wins with 2 + 2 = 4 against 3, so the levels must be added up per
    // sense.
    _inputs.Levels = {{"BIRDS", {"KITE"}}, {"MONEY", {"KITE"}}, {"SKY", {"KITE"}}, {"MONEY", {"KITE"}},
                      {"BIRDS", {"KITE"}}, {"MONEY", {"KITE"}}, {"SKY", {"KITE"}}};
    // The fixture leaves this path unset; setting it makes the build write the JSON file that is
    // read below.
    _inputs.DescThemesOutput = _inputs.Output.parent_path() / "desc-themes.json";
    std::ostringstream log;
    BuildWordDatabase(_inputs, log);
    EXPECT_EQ(DescOf("KITE"), (std::vector<std::string>{"A small hawk with long narrow wings",
                                                        "A bank check drawn on insufficient funds"}))
        << "BIRDS and SKY bring it to four levels, MONEY to three";
    std::ifstream file(_inputs.DescThemesOutput);
    std::stringstream text;
    text << file.rdbuf();
    const auto themes = nlohmann::json::parse(text.str());
    // One inner list per description, in the same order as `Desc`: the first belongs to the hawk,
    // the second to the cheque.
    EXPECT_EQ(themes["KITE"].dump(), R"([["BIRDS","SKY"],["MONEY"]])");
    EXPECT_FALSE(themes.contains("DOG")) << "a word of no theme has no entry";
}

TEST_F(ThemeSenseInputs, VulgarSensesAreNeverDescribed)
{
    std::ostringstream log;
    BuildWordDatabase(_inputs, log);
    // The second DOG synset carries a `;u` usage pointer. The second CAT synset has no pointer at
    // all, yet it must be left out as well.
    EXPECT_EQ(DescOf("DOG"), (std::vector<std::string>{"A domestic canine"}));
    EXPECT_EQ(DescOf("CAT"), (std::vector<std::string>{"Feline mammal"}));
}

TEST_F(ThemeSenseInputs, SenseWhoseGlossNamesABlockedWordIsDescribedByWhatItIsAKindOf)
{
    WriteTestFile("themes/farm.txt", "# FARM\nDONKEY " + std::to_string(_donkey) + "\n");
    std::ostringstream log;
    BuildWordDatabase(_inputs, log);
    // The donkey's own gloss ends in "wild ass", so the build follows the `@` pointer to the wider
    // synset, whose gloss does not contain the word.
    EXPECT_EQ(DescOf("DONKEY"),
              (std::vector<std::string>{"Hardy and sure-footed animal smaller than the horse"}));
}

// A gloss that names its own answer would give the answer away: the gloss of what it is a kind of
// speaks instead. One that stops on a word leading into more is kept only when nothing else is.
TEST_F(ThemeSenseInputs, GlossThatNamesTheAnswerOrStopsMidClauseGivesWay)
{
    WriteTestFile("themes/sky.txt",
                  "# SKY\nJET " + std::to_string(_jet) + "\nKILN " + std::to_string(_kiln) + "\n");
    std::ostringstream log;
    BuildWordDatabase(_inputs, log);
    // The jet's gloss speaks of "jet engines", so the airplane's gloss is taken through the `@`
    // pointer.
    EXPECT_EQ(DescOf("JET"), (std::vector<std::string>{"An aircraft that has a fixed wing"}));
    // The gloss ends on "as", but the kiln has one sense and no `@` pointer, so nothing is left to
    // put in its place.
    EXPECT_EQ(DescOf("KILN"),
              (std::vector<std::string>{"A furnace for firing or burning or drying such things as"}))
        << "no other description: the last resort";
    // A gloss whose first part names the answer is described by its part that does not, before
    // what the sense is a kind of.
    WriteTestFile("themes/colors.txt", "# COLORS\nRED " + std::to_string(_red) + "\n");
    BuildWordDatabase(_inputs, log);
    // The gloss is split at the semicolon and only "red color or pigment" names the answer. The
    // synset also points to the airplane, whose gloss would appear here if the wider sense were
    // tried first.
    EXPECT_EQ(DescOf("RED"), (std::vector<std::string>{"The chromatic color resembling the hue of blood"}));
}

// A description chosen by hand for a word in a theme comes first and describes that theme's sense,
// whatever the levels would choose; the gloss it replaces for the theme no longer claims it.
TEST_F(ThemeSenseInputs, HandChosenDescriptionComesFirstForItsTheme)
{
    WriteTestFile("themes/birds.txt", "# BIRDS\nKITE " + std::to_string(_kiteBird) + "\n");
    WriteTestFile("themes/money.txt", "# MONEY\nKITE " + std::to_string(_kiteCheque) + "\n");
    // SKY's tag names the cheque: a wrong tag, mended by choosing the hawk's gloss for SKY.
    WriteTestFile("themes/sky.txt", "# SKY\nKITE " + std::to_string(_kiteCheque) + "\n");
    // With SKY tagged as the cheque, that sense has 2 + 1 = 3 levels against one for the hawk.
    _inputs.Levels = {{"SKY", {"KITE"}}, {"SKY", {"KITE"}}, {"MONEY", {"KITE"}}, {"BIRDS", {"KITE"}}};
    _inputs.DescThemesOutput = _inputs.Output.parent_path() / "desc-themes.json";
    std::ostringstream log;
    BuildWordDatabase(_inputs, log);
    // Fixes the starting point, so that the change of order below can only come from
    // descriptions.txt.
    ASSERT_EQ(DescOf("KITE").front(), "A bank check drawn on insufficient funds") << "without a choice";

    // Reads the file again at each call, because the builds between the calls rewrite it.
    const auto descThemes = [&]
    {
        std::ifstream file(_inputs.DescThemesOutput);
        std::stringstream text;
        text << file.rdbuf();
        return nlohmann::json::parse(text.str())["KITE"].dump();
    };
    WriteTestFile("words/descriptions.txt", "# chosen by hand\n"
                                            "KITE | SKY | A small hawk with long narrow wings\n");
    // The chosen text equals the hawk's shortened gloss, so it merges with that description and
    // the list stays at two entries.
    BuildWordDatabase(_inputs, log);
    EXPECT_EQ(DescOf("KITE"), (std::vector<std::string>{"A small hawk with long narrow wings",
                                                        "A bank check drawn on insufficient funds"}));
    // SKY has moved from the cheque's list to the hawk's, which leaves MONEY alone with the
    // cheque.
    EXPECT_EQ(descThemes(), R"([["BIRDS","SKY"],["MONEY"]])");

    // A text of our own goes before WordNet's, and of several chosen for a word the one that
    // serves most of its levels comes first.
    WriteTestFile("words/descriptions.txt", "KITE | BIRDS | A bird of prey that floats on the wind\n"
                                            "KITE | MONEY | A check written with no money behind it\n"
                                            "KITE | SKY | A bird of prey that floats on the wind\n");
    // BIRDS and SKY share one text, which becomes a single description with 1 + 2 = 3 levels and
    // so goes before MONEY's text with one.
    BuildWordDatabase(_inputs, log);
    // The two WordNet glosses stay behind the chosen texts, with the cheque first as in WordNet,
    // since no theme counts for them any more.
    EXPECT_EQ(DescOf("KITE"), (std::vector<std::string>{"A bird of prey that floats on the wind",
                                                        "A check written with no money behind it",
                                                        "A bank check drawn on insufficient funds",
                                                        "A small hawk with long narrow wings"}));
    // The empty lists keep the entries in step with the four descriptions: both glosses have lost
    // their themes to the chosen texts.
    EXPECT_EQ(descThemes(), R"([["BIRDS","SKY"],["MONEY"],[],[]])");
    // Only the levels change and the chosen texts stay: MONEY now has three levels against one for
    // BIRDS, so its text moves to the front.
    _inputs.Levels = {{"MONEY", {"KITE"}}, {"MONEY", {"KITE"}}, {"MONEY", {"KITE"}}, {"BIRDS", {"KITE"}}};
    BuildWordDatabase(_inputs, log);
    EXPECT_EQ(DescOf("KITE").front(), "A check written with no money behind it");
}

// A chosen description that would give the answer away, show a blocked word or stop mid-clause,
// or that names a word outside the theme, stops the build and keeps the previous database.
TEST_F(ThemeSenseInputs, UnfitHandChosenDescriptionStopsTheBuild)
{
    WriteTestFile("themes/birds.txt", "# BIRDS\nKITE " + std::to_string(_kiteBird) + "\n");
    std::ostringstream log;
    // Leaves a good database behind, which must survive all the refused builds in the loop.
    BuildWordDatabase(_inputs, log);
    // In order: the answer itself, its plural, a blocked word, an ending on "in", quotation marks,
    // a small first letter, a text of 129 characters, a theme that has no file here, and a word
    // that is not in the theme.
    for (const std::string& line :
         {std::string("KITE | BIRDS | A bird that flies like a paper kite"),
          std::string("KITE | BIRDS | Kites soar high"),
          std::string("KITE | BIRDS | A bird as stubborn as an ass"),
          std::string("KITE | BIRDS | A bird that hovers in"), std::string("KITE | BIRDS | A \"hawk\""),
          std::string("KITE | BIRDS | a hawk"), "KITE | BIRDS | A " + std::string(120, 'o') + "ld hawk",
          std::string("KITE | MONEY | A bad check"), std::string("CAT | BIRDS | A bird's enemy")})
    {
        WriteTestFile("words/descriptions.txt", line + "\n");
        EXPECT_THROW(BuildWordDatabase(_inputs, log), BuildError) << line;
        // Read after each refusal, so a line that damages the earlier database is named by the
        // message.
        EXPECT_EQ(DescOf("KITE"), (std::vector<std::string>{"A small hawk with long narrow wings"})) << line;
    }
}

} // namespace
} // namespace Tools::WordDb
