// Text markup ([b], [color=#RRGGBB]) and line breaking of text fields.
#pragma once

#include "ui/Types.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Gui
{

// A piece of text in one style. Colour is empty for the field's own colour.
struct TextRun
{
    std::string text;
    bool bold = false;
    std::optional<Color> color;

    bool operator==(const TextRun&) const = default;
};

// The runs of marked-up text: "[b]...[/b]" is bold, "[color=#RRGGBB]...[/color]" coloured; tags nest;
// an unknown or malformed tag stays as literal text; "[br]" is a line break like "\n"; "[[" is a
// literal "[" that opens no tag.
std::vector<TextRun> ParseMarkup(std::string_view text);

// `text` written so that ParseMarkup shows it literally: every "[" doubled.
std::string EscapeMarkup(std::string_view text);

// One drawn piece of a line, at `x` from the line's left end.
struct TextSegment
{
    float x = 0.0f;
    float width = 0.0f;
    std::string text;
    bool bold = false;
    std::optional<Color> color;
};

struct TextLine
{
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
    std::vector<TextSegment> segments;
};

struct TextLayoutResult
{
    std::vector<TextLine> lines;
    float width = 0.0f;
    float height = 0.0f;
};

// Measures one piece of text on one line: (width, height).
using TextMeasure = std::function<Vec2(std::string_view text, bool bold)>;

// Breaks `runs` into lines at "\n" and, when `maxWidth` is above 0, between words so that no line is
// wider than `maxWidth` (a single word wider than that keeps a line of its own).
TextLayoutResult LayoutText(const std::vector<TextRun>& runs, const TextMeasure& measure, float maxWidth,
                            float lineSpacing);

// `text` with every "{name}" or "{name=default}" replaced by the variable's value (or the default, or
// nothing); other braces stay as they are.
std::string ApplyTemplate(std::string_view text,
                          const std::vector<std::pair<std::string, std::string>>& vars);

} // namespace Gui
