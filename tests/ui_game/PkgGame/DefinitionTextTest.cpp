// The text the definition popup shows for a reply.
#include "ui_game/PkgGame/DefinitionText.h"

#include "ui/TextLayout.h"

#include <gtest/gtest.h>

namespace
{

using Game::UI::ItemEx::DefinitionMaxChars;
using Game::UI::ItemEx::DefinitionText;

// Checks the popup's text from three sides: what each kind of reply becomes, where a long one is
// cut, and that brackets in it never turn into styling. This constant is U+FFFD in UTF-8, the mark
// expected in place of bytes that are not shown.
const std::string R = "\xEF\xBF\xBD";

TEST(DefinitionText, PlainTextTable)
{
    // A broken sequence gives one mark for each byte: the encoded surrogate ED A0 80 gives three,
    // the overlong C0 AF two.
    const struct
    {
        std::string reply;
        std::string shown;
    } cases[] = {
        {"", ""},
        {"a fruit", "a fruit"},
        {"{\"w\":\"apple\"}", "{\"w\":\"apple\"}"},
        {"line one\r\nline two\ttab", "line one\nline two\ttab"},
        {"[b]x[/b]", "[[b]x[[/b]"},
        {"caf\xC3\xA9 \xF0\x9F\x8D\x8E", "caf\xC3\xA9 \xF0\x9F\x8D\x8E"},
        {std::string("a\0b", 3), "a" + R + "b"},
        {"\xC3", R},
        {"\xC0\xAF", R + R},
        {"\xED\xA0\x80", R + R + R},
        {"\x1B[31m", R + "[[31m"},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(DefinitionText(c.reply), c.shown) << c.reply;
    }
}

TEST(DefinitionText, LongRepliesAreCutAtACodePoint)
{
    EXPECT_EQ(DefinitionText(std::string(DefinitionMaxChars, 'a')), std::string(DefinitionMaxChars, 'a'));
    EXPECT_EQ(DefinitionText(std::string(DefinitionMaxChars + 1, 'a')),
              std::string(DefinitionMaxChars, 'a') + "...");
    std::string accents;
    for (std::size_t i = 0; i < DefinitionMaxChars + 5; ++i)
    {
        accents += "\xC3\xA9";
    }
    const std::string shown = DefinitionText(accents);
    // Each accented letter is two bytes, so a limit counted in bytes would give half this size;
    // the 3 is the dots.
    EXPECT_EQ(shown.size(), DefinitionMaxChars * 2 + 3);
}

TEST(DefinitionText, NothingInAReplyStylesTheText)
{
    const std::string replies[] = {"[b]bold[/b]", "[color=#FF0000]red[/color]", "[[b]]", "[br][br]", "a[b"};
    for (const std::string& reply : replies)
    {
        std::string shown;
        for (const Gui::TextRun& run : Gui::ParseMarkup(DefinitionText(reply)))
        {
            EXPECT_FALSE(run.bold) << reply;
            EXPECT_FALSE(run.color) << reply;
            shown += run.text;
        }
        // Parsing undoes the doubled brackets, so the joined runs must equal the reply exactly.
        EXPECT_EQ(shown, reply);
    }
}

} // namespace
