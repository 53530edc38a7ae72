// Content hashes, bundle archives, the bundle manifest and nine-slice sidecars.
#include "assets/BundleArchive.h"
#include "assets/BundleManifest.h"
#include "assets/ContentHash.h"
#include "assets/NineSlice.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <unistd.h>
#include <zip.h>

namespace
{
// The process id keeps two test runs at the same moment from writing the same file. Within one
// process nothing separates the paths but the name, so each test has to pass names no other test
// uses.
std::string TempPath(const std::string& name)
{
    return (std::filesystem::temp_directory_path() /
            ("plindor-assets-" + std::to_string(::getpid()) + "-" + name))
        .string();
}

// Copies the characters without a terminating zero, so "alpha" gives five bytes.
std::vector<std::uint8_t> Bytes(const std::string& text)
{
    return std::vector<std::uint8_t>(text.begin(), text.end());
}
} // namespace

TEST(ContentHash, KnownValues)
{
    // The digests are written out in full, so a change of algorithm or digit order fails here even
    // if hashes made by the new code still agree with each other.
    EXPECT_EQ(Assets::ContentHash::Of(std::string_view()), "6c62272e07bb014262b821756295c58d");
    EXPECT_EQ(Assets::ContentHash::Of(std::string_view("a")), "d228cb696f1a8caf78912b704e4a8964");
    Assets::ContentHash pieces;
    // Adding "ab" and then "c" must equal hashing "abc" at once. How the input is cut into pieces
    // may not influence the result, so a piece's length must not be mixed in.
    pieces.Add(std::string_view("ab"));
    pieces.Add(std::string_view("c"));
    EXPECT_EQ(pieces.Hex(), Assets::ContentHash::Of(std::string_view("abc")));
}

TEST(BundleArchive, EntriesReadBackByExactName)
{
    const std::string path = TempPath("archive");
    Assets::BundleArchiveWriter writer;
    writer.Add("a.txt", Bytes("alpha"), true);
    writer.Add("b.png", Bytes("beta"), false);
    ASSERT_TRUE(writer.WriteFile(path));
    const auto archive = Assets::BundleArchive::OpenFile(path);
    ASSERT_NE(archive, nullptr);
    // The whole vector is compared, so the order of the names counts as well as their presence.
    EXPECT_EQ(archive->Names(), (std::vector<std::string>{"a.txt", "b.png"}));
    EXPECT_EQ(archive->Read("a.txt"), Bytes("alpha"));
    // Names match by exact case: "a.txt" is in the archive and "A.txt" is not. A missing entry
    // gives an empty optional, which differs from an entry of zero bytes.
    EXPECT_FALSE(archive->Read("A.txt").has_value());
    EXPECT_FALSE(archive->Contains("c.txt"));
    std::filesystem::remove(path);
}

TEST(BundleArchive, SameContentGivesSameBytes)
{
    const std::string first = TempPath("same1");
    const std::string second = TempPath("same2");
    // Each file gets a writer of its own, so nothing carries over from the first to the second. A
    // zip entry also holds a modification time, so a writer that stamped the current time could
    // make equal content differ.
    for (const std::string& path : {first, second})
    {
        Assets::BundleArchiveWriter writer;
        writer.Add("a.txt", Bytes("alpha"), true);
        ASSERT_TRUE(writer.WriteFile(path));
    }
    EXPECT_EQ(Assets::ContentHash::OfFile(first), Assets::ContentHash::OfFile(second));
    std::filesystem::remove(first);
    std::filesystem::remove(second);
}

TEST(BundleArchive, MissingAndDamagedFilesDoNotOpen)
{
    std::string error;
    // Nothing creates this path. The error argument may be left out, as the calls below do, but
    // when it is given a failure has to fill it.
    EXPECT_EQ(Assets::BundleArchive::OpenFile(TempPath("none"), &error), nullptr);
    EXPECT_FALSE(error.empty());
    const std::string path = TempPath("damaged");
    // The text begins with the signature of a zip entry, so looking at the first four bytes is not
    // enough to reject it. The temporary stream closes at the end of the statement, which puts the
    // bytes on disk before OpenFile runs.
    std::ofstream(path, std::ios::binary) << "PK\x03\x04 not really a zip";
    EXPECT_EQ(Assets::BundleArchive::OpenFile(path), nullptr);
    EXPECT_EQ(Assets::BundleArchive::OpenMemory(Bytes("nonsense")), nullptr);
    std::filesystem::remove(path);
}

TEST(BundleArchive, EmptyArchiveOpens)
{
    const std::string path = TempPath("empty");
    // A bundle may hold nothing and must still leave a file that opens. This needs care because
    // libzip's zip_close on its own leaves no file behind for an archive without entries.
    ASSERT_TRUE(Assets::BundleArchiveWriter().WriteFile(path));
    const auto archive = Assets::BundleArchive::OpenFile(path);
    ASSERT_NE(archive, nullptr);
    EXPECT_TRUE(archive->Names().empty());
    std::filesystem::remove(path);
}

TEST(BundleArchive, EntriesStoredByReferenceAreListedApartFromTheBytes)
{
    const std::string path = TempPath("references");
    Assets::BundleArchiveWriter writer;
    writer.Add("a.png", Bytes("alpha"), false);
    // A reference gives the entry's own name, then the bundle and the entry that hold its bytes.
    // The bundle "other" does not exist here: writing and opening keep the pair as given and do
    // not follow it.
    writer.AddReference("b.png", {"other", "first.png"});
    writer.AddReference("c.png", {"references", "a.png"});
    ASSERT_TRUE(writer.WriteFile(path));
    const auto archive = Assets::BundleArchive::OpenFile(path);
    ASSERT_NE(archive, nullptr);
    // The reference table is no entry of its own; the entries it names are.
    EXPECT_EQ(archive->Names(), (std::vector<std::string>{"a.png"}));
    // Contains is true for stored entries and references alike, although Names lists the stored
    // ones alone. A caller that gets true therefore still has to look at ReferenceOf, because Read
    // gives nothing for "b.png".
    for (const char* name : {"a.png", "b.png", "c.png"})
    {
        EXPECT_TRUE(archive->Contains(name)) << name;
    }
    EXPECT_FALSE(archive->Contains(Assets::BundleArchive::ReferencesEntry));
    EXPECT_FALSE(archive->Read(Assets::BundleArchive::ReferencesEntry).has_value());
    // ReferenceOf returns null for a stored or unknown name, so the pointer is checked before it
    // is dereferenced.
    ASSERT_NE(archive->ReferenceOf("b.png"), nullptr);
    EXPECT_EQ(*archive->ReferenceOf("b.png"), (Assets::BundleReference{"other", "first.png"}));
    EXPECT_EQ(*archive->ReferenceOf("c.png"), (Assets::BundleReference{"references", "a.png"}));
    EXPECT_EQ(archive->ReferenceOf("a.png"), nullptr);
    // The bytes of a reference are the holder's to give.
    EXPECT_FALSE(archive->Read("b.png").has_value());
    EXPECT_EQ(archive->Read("a.png"), Bytes("alpha"));
    std::filesystem::remove(path);
}

TEST(BundleArchive, BadReferencesAreRefusedOrLeftOut)
{
    const std::string path = TempPath("bad-references");
    // Fills a new writer and is true when WriteFile both fails and explains itself. Add and
    // AddReference report nothing here, so a bad entry has to come to light when the file is
    // written.
    const auto refused = [&](const std::function<void(Assets::BundleArchiveWriter&)>& fill)
    {
        Assets::BundleArchiveWriter writer;
        fill(writer);
        std::string error;
        const bool written = writer.WriteFile(path, &error);
        return !written && !error.empty();
    };
    // A tab separates the fields of the table, so this line would read back as four fields:
    // "a.png", "other", "a" and "b.png".
    EXPECT_TRUE(refused([](auto& w) { w.AddReference("a.png", {"other", "a\tb.png"}); }));
    EXPECT_TRUE(refused([](auto& w) { w.AddReference("a.png", {"", "a.png"}); }));
    EXPECT_TRUE(refused(
        [](auto& w)
        {
            // One name cannot be both stored bytes and a reference, because a lookup would then
            // have two answers.
            w.Add("a.png", Bytes("alpha"), false);
            w.AddReference("a.png", {"other", "a.png"});
        }));
    // The table's own entry name is reserved, so no caller can put other bytes in its place.
    EXPECT_TRUE(refused([](auto& w) { w.Add(Assets::BundleArchive::ReferencesEntry, Bytes("x"), true); }));
    // A table line that does not read as name, bundle and entry is left out (that entry is then
    // missing, as in a damaged bundle); the other lines stand.
    {
        // The archive is made with libzip directly because BundleArchiveWriter refuses to write
        // bad references.
        zip* archive = nullptr;
        int code = 0;
        archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
        ASSERT_NE(archive, nullptr);
        // Five lines, of which two stand: "short.png" has two fields, the third line has an empty
        // name and "extra.png" has four fields. "last.png" counts although no newline ends it. The
        // string must stay alive until zip_close, because zip_source_buffer keeps a pointer to the
        // data and does not copy it.
        static const std::string table = "good.png\tother\tx.png\nshort.png\tother\n\tother\tx.png\n"
                                         "extra.png\tother\tx.png\tmore\nlast.png\tother\ty.png";
        zip_source_t* source = zip_source_buffer(archive, table.data(), table.size(), 0);
        // zip_file_add returns the index of the new entry, so 0 is a success and a negative number
        // is the failure.
        ASSERT_GE(zip_file_add(archive, Assets::BundleArchive::ReferencesEntry, source, 0), 0);
        // libzip writes the file at zip_close, so this has to succeed before OpenFile can see the
        // table.
        ASSERT_EQ(zip_close(archive), 0);
    }
    const auto archive = Assets::BundleArchive::OpenFile(path);
    ASSERT_NE(archive, nullptr);
    EXPECT_EQ(archive->References().size(), 2u);
    EXPECT_NE(archive->ReferenceOf("good.png"), nullptr);
    EXPECT_NE(archive->ReferenceOf("last.png"), nullptr);
    EXPECT_FALSE(archive->Contains("short.png"));
    EXPECT_FALSE(archive->Contains("extra.png"));
    std::filesystem::remove(path);
}

TEST(BundleManifest, RoundTripKeepsOrderAndDependencies)
{
    Assets::BundleManifest manifest;
    // The fields are name, hash, dependencies and variant. The bundles are added as c, b, a, so
    // finding "c" at the front after the round trip shows that the order is kept and not sorted.
    manifest.Add({"c", "h3", {}, ""});
    manifest.Add({"b", "h2", {"c"}, ""});
    manifest.Add({"a", "h1", {"b", "c"}, ""});
    manifest.Add({"blocks.hd", "h4", {}, "hd"});
    const auto back = Assets::BundleManifest::Parse(manifest.Serialize());
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->Bundles().front().name, "c");
    EXPECT_EQ(back->GetHash("b"), "h2");
    // "c" is needed by "a" directly and again through "b", yet it is listed once.
    EXPECT_EQ(back->GetAllDependencies("a"), (std::vector<std::string>{"b", "c"}));
    // Bundles with a variant are listed by their full name; the three with an empty variant are
    // left out.
    EXPECT_EQ(back->GetAllAssetBundlesWithVariant(), (std::vector<std::string>{"blocks.hd"}));
    // An unknown bundle gives an empty list, the same answer as a bundle without dependencies.
    EXPECT_TRUE(back->GetAllDependencies("unknown").empty());
}

TEST(BundleManifest, MalformedManifestsAreRefused)
{
    // In order: empty text, a root that is no object, another format number, no bundle list, a
    // bundle without a name, the same name twice, and a dependency on a bundle that is not listed.
    for (const char* json : {"", "[]", R"({"format": 2, "bundles": []})", R"({"format": 1})",
                             R"({"format": 1, "bundles": [{"hash": "x"}]})",
                             R"({"format": 1, "bundles": [{"name": "a"}, {"name": "a"}]})",
                             R"({"format": 1, "bundles": [{"name": "a", "dependencies": ["b"]}]})"})
    {
        // The string is new in each turn, so text in it can only come from this parse.
        std::string error;
        EXPECT_FALSE(Assets::BundleManifest::Parse(json, &error).has_value()) << json;
        EXPECT_FALSE(error.empty()) << json;
    }
}

TEST(BundleManifest, DependencyCyclesAreRefusedWithTheCycle)
{
    // The message has to show the loop alone. In the last case the walk goes from x to y to z; z's
    // first dependency, font, ends there, and its second leads back to y. That gives "y -> z ->
    // y", without x, which leads into the loop but is no part of it.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"format": 1, "bundles": [{"name": "texture", "dependencies": ["prefab"]},
                                       {"name": "prefab", "dependencies": ["texture"]}]})",
         "texture -> prefab -> texture"},
        {R"({"format": 1, "bundles": [{"name": "a", "dependencies": ["a"]}]})", "a -> a"},
        {R"({"format": 1, "bundles": [{"name": "ui", "dependencies": ["font"]}, {"name": "font"},
                                       {"name": "x", "dependencies": ["y"]}, {"name": "y", "dependencies": ["z"]},
                                       {"name": "z", "dependencies": ["font", "y"]}]})",
         "y -> z -> y"},
    };
    for (const auto& [json, cycle] : cases)
    {
        std::string error;
        EXPECT_FALSE(Assets::BundleManifest::Parse(json, &error).has_value()) << json;
        // The cycle is searched for within the message, so the words around it may change freely.
        EXPECT_NE(error.find(cycle), std::string::npos) << error;
    }
    // A shared dependency is no cycle.
    EXPECT_TRUE(Assets::BundleManifest::Parse(
                    R"({"format": 1, "bundles": [{"name": "a", "dependencies": ["b", "c"]},
                        {"name": "b", "dependencies": ["c"]}, {"name": "c"}]})")
                    .has_value());
}

TEST(BundleManifest, DeeplyNestedTextIsRefused)
{
    // The format and the bundle list are valid, which leaves the 100000 nested arrays under "x" as
    // the reason to refuse. A parser that recursed once per level without a limit could run out of
    // stack here, even though the key itself means nothing to the manifest.
    const std::string deep =
        R"({"format": 1, "bundles": [], "x": )" + std::string(100000, '[') + std::string(100000, ']') + "}";
    std::string error;
    EXPECT_FALSE(Assets::BundleManifest::Parse(deep, &error).has_value());
    // Checks that the depth limit refused the text and not some other rule.
    EXPECT_NE(error.find("nested deeper"), std::string::npos) << error;
}

TEST(NineSlice, SidecarRoundTripAndRefusals)
{
    // All six numbers differ, so a field written or read under another's name would change a
    // value. Of these, right is 12 and height is 32.
    const Assets::NineSlice slice{10, 8, 12, 6, 64, 32};
    const auto back = Assets::NineSlice::FromJson(slice.ToJson());
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->right, 12);
    EXPECT_EQ(back->height, 32);
    // In order: missing fields, a negative border, borders of 3 + 2 = 5 across a width of 4, and a
    // height given as a string instead of a number.
    for (const char* json :
         {"{}", R"({"left": -1, "top": 0, "right": 0, "bottom": 0, "width": 4, "height": 4})",
          R"({"left": 3, "top": 0, "right": 2, "bottom": 0, "width": 4, "height": 4})",
          R"({"left": 1, "top": 0, "right": 1, "bottom": 0, "width": 4, "height": "4"})"})
    {
        EXPECT_FALSE(Assets::NineSlice::FromJson(json).has_value()) << json;
    }
}
