// The game's texts rule for its stored records: texts trimmed, empty texts not stored.
#include "framework/Persist/StoredText.h"

#include "RecordMemberCase.h"

#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <vector>

namespace
{

// The defaults are neither zero nor empty. That way a member left out of the document, which reads
// back as its default, differs from one stored as empty.
struct Part
{
    std::int32_t Count = 3;
    std::string Label = "inner";
    PLINDOR_RECORD(Part, Count, Label)
};

struct Player
{
    std::int64_t Id = 1;
    std::string Name = "default name";
    std::vector<std::string> Words;
    std::map<std::string, std::string> Notes;
    Part Nested;
    PLINDOR_RECORD(Player, Id, Name, Words, Notes, Nested)
};

// Its id is a text member chosen by PLINDOR_RECORD_ID, where Player has a number. It serves to
// test that the id is exempt from the text rule.
struct Keyed
{
    std::string Key;
    std::string Desc = "none";
    PLINDOR_RECORD(Keyed, Key, Desc)
    PLINDOR_RECORD_ID(Key)
};

using TextCase = TestSupport::RecordMemberCase<Player>;

// Each case names itself, changes a default Player, names one member, gives the JSON expected for
// it and checks the record read back. A null in place of the JSON means that the member must be
// absent from the document.
class StoredTexts : public testing::TestWithParam<TextCase>
{
};

TEST_P(StoredTexts, AreWrittenByTheGamesRule)
{
    TestSupport::CheckRecordMember(GetParam());
}

INSTANTIATE_TEST_SUITE_P(
    Rules, StoredTexts,
    testing::Values(TextCase{"TextIsTrimmed", [](Player& p) { p.Name = "  Alice \t\n"; }, "Name",
                             R"("Alice")", [](const Player& p) { return p.Name == "Alice"; }},
                    TextCase{"UnicodeSpacesAreTrimmed",
                             [](Player& p)
                             {
                                 // The literal is split because a hex escape takes every hex digit
                                 // that follows: written in one piece, the B of Bob would join
                                 // \xA0. The bytes are the UTF-8 forms of a no-break space in
                                 // front and an ideographic space behind.
                                 p.Name = "\xC2\xA0"
                                          "Bob"
                                          "\xE3\x80\x80";
                             },
                             "Name", R"("Bob")", [](const Player& p) { return p.Name == "Bob"; }},
                    TextCase{"EmptyTextIsOmittedAndReadsDefault", [](Player& p) { p.Name = ""; }, "Name",
                             nullptr, [](const Player& p) { return p.Name == "default name"; }},
                    TextCase{"BlankTextIsOmittedAndReadsDefault", [](Player& p) { p.Name = " \t\xC2\xA0 "; },
                             "Name", nullptr, [](const Player& p) { return p.Name == "default name"; }},
                    TextCase{"NestedRecordFollowsTheRule", [](Player& p) { p.Nested.Label = "  "; }, "Nested",
                             R"({"Count":3})", [](const Player& p) { return p.Nested.Label == "inner"; }},
                    TextCase{"EmptyTextElementIsNull",
                             [](Player& p) {
                                 // In a list a blank text cannot be left out, as the later
                                 // elements would move up. It is written as null, so three
                                 // elements stay three, and it reads back as an empty string.
                                 p.Words = {"A", " ", "B "};
                             },
                             "Words", R"(["A",null,"B"])",
                             [](const Player& p) {
                                 return p.Words == std::vector<std::string>{"A", "", "B"};
                             }},
                    TextCase{"MapTextsAreTrimmed",
                             [](Player& p) {
                                 // Only the values follow the rule. The key keeps its spaces,
                                 // since trimming could make two keys collide, and a blank value
                                 // becomes null so that its key survives.
                                 p.Notes = {{" k ", " v "}, {"e", " "}};
                             },
                             "Notes", R"({" k ":"v","e":null})",
                             [](const Player& p)
                             { return p.Notes.at(" k ") == "v" && p.Notes.at("e").empty(); }}),
    [](const testing::TestParamInfo<TextCase>& info) { return std::string(info.param.Label); });

TEST(StoredText, TextIdIsWrittenUntrimmedEvenWhenEmpty)
{
    // The id keeps its spaces because a trimmed one would no longer match lookups by the original
    // text. Desc is empty and not the id, so it is left out.
    EXPECT_EQ(DocDb::DumpDocument(DocDb::ToDocument(Keyed{" a ", ""})), R"({"Key":" a "})");
    // An empty id is still written, where another empty text would be omitted; Desc appears with
    // its default because "none" is not empty.
    EXPECT_EQ(DocDb::DumpDocument(DocDb::ToDocument(Keyed{})), R"({"Key":"","Desc":"none"})");
}

TEST(StoredText, TrimTakesOnlySurroundingSpace)
{
    // The multi-byte space in front goes as a whole, while the two spaces between the words stay.
    EXPECT_EQ(Framework::Persist::TrimText(" \xE2\x80\x83 two  words\t"), "two  words");
    EXPECT_EQ(Framework::Persist::TrimText("\xC2\xA0"), "");
    // The last letter is a two-byte character that is no space, so the trim has to judge whole
    // characters and not single bytes above 0x7F.
    EXPECT_EQ(Framework::Persist::TrimText("caf\xC3\xA9"), "caf\xC3\xA9");
}

} // namespace
