// The storage rules of records: what a record writes and what a stored document reads back as.
#include "RecordMemberCase.h"
#include "TestSupport.h"

#include <functional>
#include <gtest/gtest.h>

using namespace DocDbTest;

// The order of the DOCDB_RECORD list is the order of the stored members, so this literal also pins
// the file format. Empty containers are written as [] and {}, while the empty optional Extra
// leaves no trace, which is why it is missing between Times and Nested.
TEST(Record, DefaultRecordWritesMembersInListOrder)
{
    EXPECT_EQ(DocDb::DumpDocument(DocDb::ToDocument(Sample{})),
              R"({"Id":1,"Name":"default name","Level":1,"Coin":0,"On":true,"Scale":0.5,"Type":1,"Words":[],)"
              R"("Themes":{},"Times":{},"Nested":{"Count":3,"Label":"inner"}})");
}

using WriteCase = TestSupport::RecordMemberCase<Sample>;

// Holds no state: each case carries a label, a change to a default Sample, the member's name, its
// expected stored text (nullptr when the member must be absent) and a check on the record read
// back.
class RecordWrite : public testing::TestWithParam<WriteCase>
{
};

TEST_P(RecordWrite, StoresAndReadsBack)
{
    TestSupport::CheckRecordMember(GetParam());
}

// The generator at the end turns each Label into the test's name, so labels must be unique and
// hold only letters, digits and underscores. The number cases sit on edges: 9007199254740993 is
// 2^53 + 1, which a double cannot hold, so a detour through floating point would come back as
// ...992 and fail. INT64_MIN does the same for the sign and the full width.
INSTANTIATE_TEST_SUITE_P(
    Rules, RecordWrite,
    testing::Values(WriteCase{"TextIsWrittenAsItIs", [](Sample& s) { s.Name = "  Alice \t\n"; }, "Name",
                              R"("  Alice \t\n")", [](const Sample& s) { return s.Name == "  Alice \t\n"; }},
                    WriteCase{"EmptyTextIsWrittenAndReadsEmpty", [](Sample& s) { s.Name = ""; }, "Name",
                              R"("")", [](const Sample& s) { return s.Name.empty(); }},
                    WriteCase{"Int64KeepsWidth", [](Sample& s) { s.Coin = 9007199254740993; }, "Coin",
                              "9007199254740993", [](const Sample& s) { return s.Coin == 9007199254740993; }},
                    WriteCase{"Int64Minimum", [](Sample& s) { s.Coin = INT64_MIN; }, "Coin",
                              "-9223372036854775808", [](const Sample& s) { return s.Coin == INT64_MIN; }},
                    WriteCase{"Int32", [](Sample& s) { s.Level = -5; }, "Level", "-5",
                              [](const Sample& s) { return s.Level == -5; }},
                    WriteCase{"BoolFalse", [](Sample& s) { s.On = false; }, "On", "false",
                              [](const Sample& s) { return !s.On; }},
                    WriteCase{"Double", [](Sample& s) { s.Scale = 1.25; }, "Scale", "1.25",
                              [](const Sample& s) { return s.Scale == 1.25; }},
                    WriteCase{"EnumAsInteger", [](Sample& s) { s.Type = Kind::Fifth; }, "Type", "5",
                              [](const Sample& s) { return s.Type == Kind::Fifth; }},
                    WriteCase{"EmptyOptionalIsOmitted", [](Sample& s) { s.Extra.reset(); }, "Extra", nullptr,
                              [](const Sample& s) { return !s.Extra.has_value(); }},
                    WriteCase{"OptionalRecordIsSubDocument",
                              [](Sample& s) {
                                  // Extra is empty in a default Sample, so the sub-document can
                                  // only come from this assignment, and both of its members differ
                                  // from Inner's own defaults of 3 and "inner".
                                  s.Extra = Inner{7, "x"};
                              },
                              "Extra", R"({"Count":7,"Label":"x"})",
                              [](const Sample& s)
                              { return s.Extra && s.Extra->Count == 7 && s.Extra->Label == "x"; }},
                    WriteCase{"NestedRecordFollowsTheRules", [](Sample& s) { s.Nested.Label = "  "; },
                              "Nested", R"({"Count":3,"Label":"  "})",
                              [](const Sample& s) { return s.Nested.Label == "  "; }},
                    WriteCase{"TextKeyedMapIsSubDocument",
                              [](Sample& s) {
                                  // The mapped type is std::monostate, so only the keys carry
                                  // information; each value is stored as null. Those nulls are map
                                  // entries, not members, and must survive although an empty
                                  // member is left out.
                                  s.Themes = {{"1", {}}, {"7", {}}};
                              },
                              "Themes", R"({"1":null,"7":null})",
                              [](const Sample& s) { return s.Themes.size() == 2 && s.Themes.contains("7"); }},
                    WriteCase{"IntegerKeyIsDecimalText",
                              [](Sample& s) {
                                  // JSON object keys are strings, so the int32 key 1 becomes "1"
                                  // and has to be parsed back. The value is 2^40, too wide for 32
                                  // bits, which shows that key and value keep their separate
                                  // types.
                                  s.Times = {{1, 1099511627776}};
                              },
                              "Times", R"({"1":1099511627776})",
                              [](const Sample& s) { return s.Times.at(1) == 1099511627776; }},
                    WriteCase{"TextElementsAreWrittenAsTheyAre",
                              [](Sample& s) {
                                  // The empty string in the middle and the trailing blank in "B "
                                  // would reveal any trimming or dropping of elements.
                                  s.Words = {"A", "", "B "};
                              },
                              "Words", R"(["A","","B "])",
                              [](const Sample& s) {
                                  // Comparing the whole vector checks count and order too, not
                                  // just the presence of each text.
                                  return s.Words == std::vector<std::string>{"A", "", "B "};
                              }}),
    [](const testing::TestParamInfo<WriteCase>& info) { return std::string(info.param.Label); });

// One stored text and what a default Sample must look like after reading it. Unlike a write case
// it starts from JSON, so it can hold documents that no Sample would ever write.
struct ReadCase
{
    const char* Label;
    const char* Stored;
    // Gets the record after reading; it checks the members the case is about and may leave others
    // alone.
    std::function<bool(const Sample&)> Reads;
};

class RecordRead : public testing::TestWithParam<ReadCase>
{
};

TEST_P(RecordRead, ReadsStoredDocument)
{
    Sample sample;
    // Reading must succeed even when single members are null, of the wrong type or out of range:
    // such members fall back one by one and do not fail the document. The assertion ends the case
    // early because a refused document leaves nothing to check.
    ASSERT_TRUE(DocDb::FromDocument(DocDb::Document::parse(GetParam().Stored), sample));
    EXPECT_TRUE(GetParam().Reads(sample));
}

// "Default" here means the value the fresh Sample already holds. 4294967296 is 2^32: cut down to
// 32 bits it would become 0, so expecting Level 1 tells a range check from a silent wrap. In the
// wrong-type case 1.5 is no integer for Coin and 1 is no bool for On. In the map case the key "x"
// is no number, so that entry alone is dropped and "2" still loads.
INSTANTIATE_TEST_SUITE_P(
    Rules, RecordRead,
    testing::Values(
        ReadCase{"MissingMembersGiveDefaults", R"({"Id":4})",
                 [](const Sample& s)
                 {
                     // Id is the only member in the text, so it proves that the document was read
                     // at all; the rest must equal the member initialisers of Sample and Inner.
                     // Comparing Scale with == is exact because 0.5 has an exact binary form.
                     return s.Id == 4 && s.Name == "default name" && s.Level == 1 && s.On && s.Scale == 0.5 &&
                            s.Nested.Label == "inner" && !s.Extra;
                 }},
        ReadCase{"NullMembersGiveDefaults", R"({"Name":null,"On":null,"Nested":null})",
                 [](const Sample& s) { return s.Name == "default name" && s.On && s.Nested.Count == 3; }},
        ReadCase{"WrongTypesGiveDefaults", R"({"Level":"high","Coin":1.5,"On":1,"Words":{},"Themes":[]})",
                 [](const Sample& s) { return s.Level == 1 && s.Coin == 0 && s.On && s.Words.empty(); }},
        ReadCase{"Int32OutOfRangeGivesDefault", R"({"Level":4294967296})",
                 [](const Sample& s) { return s.Level == 1; }},
        ReadCase{"MissingNestedMemberGivesItsDefault", R"({"Nested":{"Count":9}})",
                 [](const Sample& s) { return s.Nested.Count == 9 && s.Nested.Label == "inner"; }},
        ReadCase{"UnknownMembersAreIgnored", R"({"Gone":12,"Level":3})",
                 [](const Sample& s) { return s.Level == 3; }},
        ReadCase{"BadMapKeysAreSkipped", R"({"Times":{"x":1,"2":3}})",
                 [](const Sample& s) { return s.Times.size() == 1 && s.Times.at(2) == 3; }}),
    [](const testing::TestParamInfo<ReadCase>& info) { return std::string(info.param.Label); });

TEST(Record, DocumentThatIsNotAnObjectIsRefused)
{
    Sample sample;
    // 8 differs from the default 1, so the last check notices both a partial read and a reset of
    // the target.
    sample.Level = 8;
    EXPECT_FALSE(DocDb::FromDocument(DocDb::Document::parse("[1,2]"), sample));
    EXPECT_EQ(sample.Level, 8);
}

namespace
{

// A mapping that shows where its text rule was applied: "-" becomes null, any other text is
// bracketed; null members are left out.
struct BracketMapping
{
    // The two visible results make it possible to tell from the dump which texts went through the
    // mapping and which were written directly.
    static DocDb::Document WriteText(const std::string& text)
    {
        return text == "-" ? DocDb::Document(nullptr) : DocDb::Document("[" + text + "]");
    }
    // Applies to members of a record only. A null inside an array stays, since removing it would
    // shift the elements after it.
    static constexpr bool WriteNullMembers = false;
};

// Has one member for each place a text can occur: the id, a plain member, a list, map values, an
// optional record and a nested one. Inner names no mapping of its own, so its Label shows whether
// the outer record's mapping is handed down.
struct Ruled
{
    std::string Id;
    std::string Name = "n";
    // The mapping turns "-" into null, and null members are not written, so this member must
    // vanish from the dump.
    std::string Gone = "-";
    std::vector<std::string> Words = {"a", "-"};
    std::map<std::string, std::string> Tags = {{"k", "v"}};
    std::optional<Inner> Extra = Inner{1, "x"};
    Inner Nested;
    DOCDB_RECORD(Ruled, Id, Name, Gone, Words, Tags, Extra, Nested)
    DOCDB_MAPPING(BracketMapping)
};

// A mapping that keeps texts as they are and writes null members as null.
struct NullsWritten
{
    // Only the empty text becomes null, which gives the test a null text member next to the null
    // optional.
    static DocDb::Document WriteText(const std::string& text)
    {
        return text.empty() ? DocDb::Document(nullptr) : DocDb::Document(text);
    }
    static constexpr bool WriteNullMembers = true;
};

// Extra is empty from the start and Themes holds one key, so a single dump shows a null optional
// and a null map value side by side.
struct Spelled
{
    std::int64_t Id = 2;
    std::string Name = "n";
    std::optional<Inner> Extra;
    std::map<std::string, std::monostate> Themes = {{"1", {}}};
    DOCDB_RECORD(Spelled, Id, Name, Extra, Themes)
    DOCDB_MAPPING(NullsWritten)
};

} // namespace

TEST(Record, ARecordsMappingWritesEveryTextOfItsDocumentButTheId)
{
    Ruled record;
    // The same text "-" makes Gone disappear, so seeing "Id":"-" in the dump proves that the id
    // bypasses the mapping. An id changed on writing would no longer match the one the record is
    // looked up by.
    record.Id = "-";
    EXPECT_EQ(DocDb::DumpDocument(DocDb::ToDocument(record)),
              R"({"Id":"-","Name":"[n]","Words":["[a]",null],"Tags":{"k":"[v]"},)"
              R"("Extra":{"Count":1,"Label":"[x]"},"Nested":{"Count":3,"Label":"[inner]"}})");
}

// Writes a record with two null members, then reads it into a target that already holds other
// values. A null counts as "no value stored", so reading keeps what the target had. Writing with
// PlainMapping named explicitly overrides the record's own mapping: the empty Name is then written
// as "" and the null Extra is left out.
TEST(Record, AMappingThatWritesNullMembersKeepsThemAndTheyReadBackAsDefaults)
{
    Spelled record;
    record.Name = "";
    EXPECT_EQ(DocDb::DumpDocument(DocDb::ToDocument(record)),
              R"({"Id":2,"Name":null,"Extra":null,"Themes":{"1":null}})");
    Spelled back;
    // Neither "before" nor a filled Extra is a default of Spelled, so the checks below can tell
    // "left alone" from "reset to the initialiser".
    back.Name = "before";
    back.Extra = Inner{};
    ASSERT_TRUE(DocDb::FromDocument(DocDb::ToDocument(record), back));
    EXPECT_EQ(back.Name, "before");
    EXPECT_TRUE(back.Extra.has_value());
    EXPECT_EQ(back.Themes.size(), 1u);
    // The same record under the plain mapping: the null members are left out.
    EXPECT_EQ(DocDb::DumpDocument(DocDb::Codec<Spelled>::Write<DocDb::PlainMapping>(record)),
              R"({"Id":2,"Name":"","Themes":{"1":null}})");
}

// DOCDB_RECORD_ID(level_id) sends both IdOf and SetId to that member, so generic code can handle a
// record without a member called Id. The read and the write are checked separately, since either
// could miss the redirection.
TEST(Record, IdMemberCanBeNamed)
{
    Challenge challenge{12, "sea"};
    EXPECT_EQ(DocDb::IdOf(challenge), DocDb::Id(12));
    DocDb::SetId(challenge, 40);
    EXPECT_EQ(challenge.level_id, 40);
}

// The name carries no namespace: Sample lives in DocDbTest, yet its name is just "Sample".
// Renaming a record class therefore changes the collection name too.
TEST(Record, CollectionNameIsTheClassName)
{
    EXPECT_EQ(Sample::DocName, "Sample");
    EXPECT_EQ(Challenge::DocName, "Challenge");
}
