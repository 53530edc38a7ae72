// Markup, templates, line breaking and auto-size of text fields.
#include "GuiFixture.h"
#include "ui/Component.h"
#include "ui/Graphics.h"
#include "ui/TextField.h"
#include "ui/TextLayout.h"
#include "ui/Toolkit.h"

#include <gtest/gtest.h>
#include <set>

namespace
{

// A run holds its text, whether it is bold, and an optional colour. Tags the parser does not
// accept, such as [u] or a colour given by name, stay in the text as written, and a tag left open
// lasts to the end.
TEST(GuiText, MarkupTable)
{
    const Gui::Color red{255, 0, 0, 255};
    struct Case
    {
        const char* text;
        std::vector<Gui::TextRun> runs;
    };
    // Two opening brackets in a row stand for one literal bracket and are read from the left. In
    // "a[[[b]c[/b]" the first two give "[", which joins the "a" before it, and the third opens a
    // real bold tag.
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
        {"[[b]x", {{"[b]x"}}},
        {"a[[[b]c[/b]", {{"a["}, {"c", true}}},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(Gui::ParseMarkup(c.text), c.runs) << c.text;
    }
}

// Escaping followed by parsing must give back the original text with no style on it. Even "[[" has
// to survive, which would show as a single bracket if it were not escaped.
TEST(GuiText, EscapedMarkupShowsLiterally)
{
    const char* texts[] = {"[b]bold[/b]", "[color=#FF0000]red[/color][br]", "[[", "]][", "plain", ""};
    for (const char* text : texts)
    {
        // The pieces are joined because the parser may return the text as several runs; an empty
        // text may give none.
        std::string shown;
        for (const Gui::TextRun& run : Gui::ParseMarkup(Gui::EscapeMarkup(text)))
        {
            EXPECT_FALSE(run.bold) << text;
            EXPECT_FALSE(run.color) << text;
            shown += run.text;
        }
        EXPECT_EQ(shown, text);
    }
}

// A set variable wins over the default after the equals sign, so {value=0} gives 42 while
// {max=100} gives 100. A name with neither becomes nothing. Braces around words with spaces, or a
// brace left open, are not placeholders and stay as they are.
TEST(GuiText, TemplateTable)
{
    const std::vector<std::pair<std::string, std::string>> vars = {{"value", "42"}, {"name", "Ann"}};
    EXPECT_EQ(Gui::ApplyTemplate("Level {value}", vars), "Level 42");
    EXPECT_EQ(Gui::ApplyTemplate("{name}: {value=0}/{max=100}", vars), "Ann: 42/100");
    EXPECT_EQ(Gui::ApplyTemplate("{missing}!", vars), "!");
    EXPECT_EQ(Gui::ApplyTemplate("{not a var} {", vars), "{not a var} {");
}

// Setting a variable only stores it, so several can change before one flush updates the display.
// The template stays as the field's text throughout, which is why defaults can be shown before any
// variable is set.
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

// What the screen shows of a text, for the scene dump: the template filled in, markup left out; and a
// button or label whose title is such a field shows the same.
TEST(GuiText, ShownTextIsTheTextAsDrawn)
{
    // Both the filled template and the removed markup must show in the result: the rich field's
    // default of 25 sits inside bold and colour tags and comes out as "+25 coins". The last field
    // never turns templates on, so its braces are plain text.
    Gui::Toolkit toolkit;
    auto* text = toolkit.New<Gui::TextField>();
    text->SetText("LEVEL {value=1}");
    text->SetTemplateVars(true);
    EXPECT_EQ(text->ShownText(), "LEVEL 1");
    text->SetVar("value", "26").FlushVars();
    EXPECT_EQ(text->ShownText(), "LEVEL 26");
    EXPECT_EQ(text->GetText(), "LEVEL {value=1}");
    auto* rich = toolkit.New<Gui::RichTextField>();
    rich->SetText("[b]+[color=#FF0000]{value=25}[/color][/b] coins");
    rich->SetTemplateVars(true);
    EXPECT_EQ(rich->ShownText(), "+25 coins");
    auto* plain = toolkit.New<Gui::TextField>();
    plain->SetText("{value} stays");
    EXPECT_EQ(plain->ShownText(), "{value} stays");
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
    // A width of 100 holds ten characters. "aaaa bbbb" takes 90, and " cccc" would bring it to
    // 140, so that word wraps and the space at the break is dropped. The newline forces the third
    // line.
    text->SetText("aaaa bbbb cccc\nd");
    ASSERT_EQ(text->Layout().lines.size(), 3u);
    EXPECT_EQ(text->Layout().lines[0].segments[0].text, "aaaa bbbb");
    EXPECT_EQ(text->Layout().lines[1].segments[0].text, "cccc");
    EXPECT_EQ(text->Layout().lines[2].segments[0].text, "d");
    // The height grows from 10 to 3 * 24 = 72, while the width stays as set in this mode.
    EXPECT_FLOAT_EQ(text->Height(), 72.0f);
    EXPECT_FLOAT_EQ(text->Width(), 100.0f);
}

// No size mode is set here, so the field takes both measures from its text: four characters make
// 40 and one line makes 24. The change of style splits the line into two segments, and the second
// starts where the first ends, at 2 * 10 = 20.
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

namespace
{
// Graphics that only record the font sizes text was measured at (a layout measures a few texts).
class MeasureRecorder final : public Gui::IGraphics
{
public:
    // The font size of each measuring call, in call order; the test clears it between its steps.
    std::vector<int> sizes;

    Gui::TexturePtr LoadTexture(const std::vector<std::uint8_t>&) override { return nullptr; }
    void DrawQuad(const Gui::ITexture&, const Gui::QuadCommand&) override {}
    void FillRect(const Gui::Rect&, float, Gui::Color) override {}
    Gui::Vec2 MeasureText(const Gui::FontFace& face, std::string_view text) override
    {
        sizes.push_back(face.size);
        // Returns the toolkit's approximate measure, so that layouts come out with usable sizes
        // while being recorded.
        return Gui::Toolkit::ApproximateMeasure(face, text);
    }
    void DrawText(const Gui::FontFace&, std::string_view, Gui::Vec2, Gui::Color) override {}
    void SetClip(const std::optional<Gui::Rect>&) override {}
};
} // namespace

// A text field built from its file is laid out once, at its own size: no font is opened or text
// measured for the states between its settings.
TEST(GuiText, FieldFromAFileIsMeasuredOnceAtItsOwnSize)
{
    Gui::Toolkit toolkit;
    MeasureRecorder graphics;
    // Has to be set before the panel is created, as the measuring under test happens during that
    // build.
    toolkit.SetGraphics(&graphics);
    ASSERT_NE(GuiTest::AddTestPackage(toolkit, {{"Panel", R"(<component size="400,200"><children>
        <text name="title" xy="0,0" size="300,60" autoSize="none" fontSize="44" bold="true" singleLine="true"
              text="Loading"/>
        </children></component>)"}}),
              nullptr);
    auto* panel = dynamic_cast<Gui::Component*>(toolkit.CreateObject("Test", "Panel"));
    ASSERT_NE(panel, nullptr);
    auto* title = dynamic_cast<Gui::TextField*>(panel->GetChild("title"));
    ASSERT_NE(title, nullptr);
    // A set is compared because one layout may measure several texts at the same size. A layout
    // run before the font size was applied would add a second size here.
    EXPECT_EQ(std::set<int>(graphics.sizes.begin(), graphics.sizes.end()), std::set<int>{44});
    EXPECT_EQ(title->Layout().lines.size(), 1u);
    // Changes after the build still lay out at once; inside a change block only at its end.
    graphics.sizes.clear();
    title->SetText("Loading more");
    EXPECT_FALSE(graphics.sizes.empty());
    graphics.sizes.clear();
    // Size 10 is replaced before the block ends, so it must never reach the recorder; the one
    // layout at the end sees size 30 and the new text together.
    title->BeginChanges();
    title->SetFontSize(10);
    title->SetText("Done");
    title->SetFontSize(30);
    EXPECT_TRUE(graphics.sizes.empty());
    title->EndChanges();
    EXPECT_EQ(std::set<int>(graphics.sizes.begin(), graphics.sizes.end()), std::set<int>{30});
    EXPECT_EQ(title->Layout().lines[0].segments[0].text, "Done");
}
