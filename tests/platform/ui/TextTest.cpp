// Markup, templates, line breaking and auto-size of text fields.
#include <gtest/gtest.h>

#include "ui/TextField.h"
#include "ui/TextLayout.h"
#include "ui/Toolkit.h"

namespace
{

TEST(GuiText, MarkupTable)
{
    const Gui::Color red{255, 0, 0, 255};
    struct Case
    {
        const char* text;
        std::vector<Gui::TextRun> runs;
    };
    const Case cases[] = {
        {"plain", {{"plain"}}},
        {"a[b]b[/b]c", {{"a"}, {"b", true}, {"c"}}},
        {"[color=#FF0000]r[/color]", {{"r", false, red}}},
        {"[b][color=#FF0000]x[/color][/b]", {{"x", true, red}}},
        {"one[br]two", {{"one\ntwo"}}},
        {"[u]x[/u]", {{"[u]x[/u]"}}},
        {"[color=red]x", {{"[color=red]x"}}},
        {"[b]open", {{"open", true}}},
        {"a [ b", {{"a [ b"}}},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(Gui::ParseMarkup(c.text), c.runs) << c.text;
    }
}

TEST(GuiText, TemplateTable)
{
    const std::vector<std::pair<std::string, std::string>> vars = {{"value", "42"}, {"name", "Ann"}};
    EXPECT_EQ(Gui::ApplyTemplate("Level {value}", vars), "Level 42");
    EXPECT_EQ(Gui::ApplyTemplate("{name}: {value=0}/{max=100}", vars), "Ann: 42/100");
    EXPECT_EQ(Gui::ApplyTemplate("{missing}!", vars), "!");
    EXPECT_EQ(Gui::ApplyTemplate("{not a var} {", vars), "{not a var} {");
}

TEST(GuiText, VariablesShowOnlyAfterFlush)
{
    Gui::Toolkit toolkit;
    auto* text = toolkit.New<Gui::TextField>();
    text->SetText("Coins {value=0}");
    text->SetTemplateVars(true);
    EXPECT_EQ(text->DisplayText(), "Coins 0");
    text->SetVar("value", "25");
    EXPECT_EQ(text->DisplayText(), "Coins 0");
    text->FlushVars();
    EXPECT_EQ(text->DisplayText(), "Coins 25");
    EXPECT_EQ(text->GetText(), "Coins {value=0}");
}

TEST(GuiText, WrapsWordsAtTheWidthAndBreaksAtNewlines)
{
    // The stand-in measure: 10 units per character at size 20, lines 24 high.
    Gui::Toolkit toolkit;
    auto* text = toolkit.New<Gui::TextField>();
    text->SetFontSize(20);
    text->SetLineSpacing(0);
    text->SetAutoSize(Gui::AutoSizeType::Height);
    text->SetSize(100, 10);
    text->SetText("aaaa bbbb cccc\nd");
    ASSERT_EQ(text->Layout().lines.size(), 3u);
    EXPECT_EQ(text->Layout().lines[0].segments[0].text, "aaaa bbbb");
    EXPECT_EQ(text->Layout().lines[1].segments[0].text, "cccc");
    EXPECT_EQ(text->Layout().lines[2].segments[0].text, "d");
    EXPECT_FLOAT_EQ(text->Height(), 72.0f);
    EXPECT_FLOAT_EQ(text->Width(), 100.0f);
}

TEST(GuiText, AutoSizeBothFollowsTheText)
{
    Gui::Toolkit toolkit;
    auto* text = toolkit.New<Gui::RichTextField>();
    text->SetFontSize(20);
    text->SetText("[b]ab[/b]cd");
    EXPECT_FLOAT_EQ(text->Width(), 40.0f);
    EXPECT_FLOAT_EQ(text->Height(), 24.0f);
    ASSERT_EQ(text->Layout().lines[0].segments.size(), 2u);
    EXPECT_TRUE(text->Layout().lines[0].segments[0].bold);
    EXPECT_FLOAT_EQ(text->Layout().lines[0].segments[1].x, 20.0f);
}

} // namespace
