// Laying out and drawing text fields.
#include "ui/TextField.h"

#include "ui/DrawContext.h"
#include "ui/Toolkit.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace Gui
{

// Turns a field's text and settings into a stored layout and draws from that layout. Setters that
// affect measuring end in Relayout, which fills in the template, parses markup, breaks lines
// through LayoutText and may resize the box; colours, alignment, shadow and outline are only read
// when Draw runs. Draw goes over the lines through DrawLines, layer by layer from back to front.
// Between BeginChanges and the last EndChanges the layout may be stale.
TextField::TextField() : TextField(ObjectKind::Text) {}

TextField::TextField(ObjectKind kind) : Object(kind) {}

RichTextField::RichTextField() : TextField(ObjectKind::RichText) {}

void TextField::SetText(const std::string& text)
{
    _text = text;
    // At this point GetText already gives the new text, while DisplayText and the layout are still
    // those of the old one.
    UpdateGear(GearKind::Text);
    Relayout();
}

void TextField::SetFont(const std::string& font)
{
    _face.font = font;
    Relayout();
}

void TextField::SetFontSize(int size)
{
    _face.size = std::max(1, size);
    Relayout();
}

void TextField::SetBold(bool bold)
{
    _face.bold = bold;
    Relayout();
}

void TextField::SetColor(Color color)
{
    // No new layout is needed: segments without a colour of their own take _color in DrawLines.
    _color = color;
    UpdateGear(GearKind::Color);
}

void TextField::SetAlign(AlignType align)
{
    _align = align;
}

void TextField::SetVerticalAlign(VertAlignType align)
{
    _vAlign = align;
}

void TextField::SetAutoSize(AutoSizeType autoSize)
{
    _autoSize = autoSize;
    Relayout();
}

void TextField::SetSingleLine(bool singleLine)
{
    _singleLine = singleLine;
    Relayout();
}

void TextField::SetLineSpacing(float spacing)
{
    _lineSpacing = spacing;
    Relayout();
}

void TextField::SetShadow(bool enabled, Color color, Vec2 offset)
{
    _shadow = enabled;
    _shadowColor = color;
    _shadowOffset = offset;
}

void TextField::SetOutline(float width, Color color)
{
    _outline = std::max(0.0f, width);
    _outlineColor = color;
}

TextField& TextField::SetVar(const std::string& name, const std::string& value)
{
    // The layout is left alone here, so DisplayText stays as it was until FlushVars or another
    // setter lays out again.
    _templateVars = true;
    auto it = std::find_if(_vars.begin(), _vars.end(), [&](const auto& v) { return v.first == name; });
    if (it != _vars.end())
    {
        it->second = value;
    }
    else
    {
        _vars.emplace_back(name, value);
    }
    return *this;
}

std::string TextField::ShownText() const
{
    if (!ParsesMarkup())
    {
        return _display;
    }
    std::string shown;
    for (const TextRun& run : ParseMarkup(_display))
    {
        shown += run.text;
    }
    return shown;
}

void TextField::FlushVars()
{
    Relayout();
}

void TextField::SetTemplateVars(bool enabled)
{
    _templateVars = enabled;
    Relayout();
}

void TextField::SetSize(float width, float height)
{
    Object::SetSize(width, height);
    // Relayout sets the size itself; the flag keeps a SetSize call made during that from starting
    // a second layout.
    if (!_resizing)
    {
        Relayout();
    }
}

void TextField::EndChanges()
{
    // The order of the tests matters: an unmatched call never takes the count below zero, and only
    // the outermost call lays out. After two BeginChanges, the first call leaves 1 and the second
    // reaches 0.
    if (_changes > 0 && --_changes == 0 && _relayoutPending)
    {
        Relayout();
    }
}

void TextField::Relayout()
{
    if (_changes > 0)
    {
        _relayoutPending = true;
        return;
    }
    _relayoutPending = false;
    // Variables go in before markup is parsed, so tags inside a value take effect in a rich field.
    _display = _templateVars ? ApplyTemplate(_text, _vars) : _text;
    std::vector<TextRun> runs = ParsesMarkup() ? ParseMarkup(_display) : std::vector<TextRun>{{_display}};
    if (_singleLine)
    {
        for (TextRun& run : runs)
        {
            // Done after parsing so that breaks from "[br]" are replaced too; only the runs
            // change, not _display.
            std::replace(run.text.begin(), run.text.end(), '\n', ' ');
        }
    }
    FontFace face = _face;
    Toolkit* toolkit = GetToolkit();
    TextMeasure measure = [&](std::string_view text, bool bold)
    {
        FontFace f = face;
        f.bold = f.bold || bold;
        return toolkit != nullptr ? toolkit->MeasureText(f, text) : Toolkit::ApproximateMeasure(f, text);
    };
    // A width of 0 tells LayoutText not to wrap. Both takes its width from the text, and Shrink
    // fits the unwrapped text.
    const bool wraps = !_singleLine && (_autoSize == AutoSizeType::None || _autoSize == AutoSizeType::Height);
    _layout = LayoutText(runs, measure, wraps ? Width() : 0.0f, _lineSpacing);
    _shrink = 1.0f;
    if (_autoSize == AutoSizeType::Shrink && _layout.width > 0.0f && _layout.height > 0.0f)
    {
        // The tighter side decides and the text is never enlarged: a 400 by 50 layout in a 200 by
        // 40 box gives min(1, 0.5, 0.8) = 0.5.
        _shrink = std::min({1.0f, Width() / _layout.width, Height() / _layout.height});
    }
    _resizing = true;
    if (_autoSize == AutoSizeType::Both)
    {
        Object::SetSize(std::ceil(_layout.width), std::ceil(_layout.height));
    }
    else if (_autoSize == AutoSizeType::Height)
    {
        Object::SetSize(Width(), std::ceil(_layout.height));
    }
    _resizing = false;
}

void TextField::DrawLines(DrawContext& context, Vec2 offset, const std::optional<Color>& forced,
                          std::span<const Vec2> outlineOffsets)
{
    const float scaleY = context.transform.ScaleY() * _shrink;
    const float total = _layout.height * _shrink;
    float top = 0.0f;
    if (_vAlign == VertAlignType::Middle)
    {
        top = (Height() - total) / 2;
    }
    else if (_vAlign == VertAlignType::Bottom)
    {
        top = Height() - total;
    }
    for (const TextLine& line : _layout.lines)
    {
        const float lineWidth = line.width * _shrink;
        float left = 0.0f;
        if (_align == AlignType::Center)
        {
            left = (Width() - lineWidth) / 2;
        }
        else if (_align == AlignType::Right)
        {
            left = Width() - lineWidth;
        }
        for (const TextSegment& seg : line.segments)
        {
            FontFace face = _face;
            if (face.font.empty())
            {
                face.font = context.toolkit.DefaultFont();
            }
            face.bold = face.bold || seg.bold;
            // The font is asked for at its final pixel size: 24 at a scale of 1.5 and a shrink of
            // 0.5 becomes 18.
            face.size = std::max(1, static_cast<int>(std::lround(_face.size * scaleY)));
            const Color color = forced ? *forced : seg.color.value_or(_color);
            // Positions are field units up to here; `offset` is added after the transform, so it
            // is not scaled again.
            const Vec2 at = context.transform.Apply({left + seg.x * _shrink, top + line.y * _shrink});
            if (outlineOffsets.empty())
            {
                context.graphics.DrawText(face, seg.text, at + offset, context.Final(color));
            }
            else
            {
                context.graphics.DrawOutlinedText(face, seg.text, at + offset, context.Final(color),
                                                  outlineOffsets, context.Final(_outlineColor));
            }
        }
    }
}

void TextField::Draw(DrawContext& context)
{
    if (_display.empty())
    {
        return;
    }
    const float s = context.transform.ScaleY();
    if (_shadow)
    {
        DrawLines(context, _shadowOffset * s, _shadowColor);
    }
    if (_outline > 0.0f)
    {
        const float o = std::max(1.0f, _outline * s);
        static const Vec2 Directions[8] = {{-1, -1}, {0, -1}, {1, -1}, {-1, 0},
                                           {1, 0},   {-1, 1}, {0, 1},  {1, 1}};
        // A text of one piece: its outline copies and the text are drawn together, so that the
        // graphics can make them one image (all outline copies lie under the text either way).
        if (_layout.lines.size() == 1 && _layout.lines[0].segments.size() == 1)
        {
            std::array<Vec2, 8> offsets;
            for (std::size_t i = 0; i < offsets.size(); ++i)
            {
                offsets[i] = Directions[i] * o;
            }
            DrawLines(context, {}, std::nullopt, offsets);
            return;
        }
        // One pass over the whole text per direction, so that no outline copy is drawn over the
        // text of a neighbouring piece.
        for (const Vec2& d : Directions)
        {
            DrawLines(context, d * o, _outlineColor);
        }
    }
    DrawLines(context, {}, std::nullopt);
}

} // namespace Gui
