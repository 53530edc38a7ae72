// Text fields: plain and rich text with alignment, auto-size, shadow, outline and template variables.
#pragma once

#include "ui/Graphics.h"
#include "ui/Object.h"
#include "ui/TextLayout.h"

#include <span>
#include <string>
#include <utility>
#include <vector>

namespace Gui
{

enum class AlignType
{
    Left,
    Center,
    Right,
};

enum class VertAlignType
{
    Top,
    Middle,
    Bottom,
};

// How a text field's box follows its text: not at all, both ways, height only (wrapping at the width), or
// by shrinking the font until the text fits the box.
enum class AutoSizeType
{
    None,
    Both,
    Height,
    Shrink,
};

// A text field. Its text may be a template with variables ("{value}" or "{value=default}"): SetVar
// collects values and FlushVars shows them. Text is drawn upright (a rotation of the field is ignored).
class TextField : public Object
{
public:
    TextField();

    // Between BeginChanges and EndChanges (nestable) the setters only note that the layout is
    // stale; EndChanges lays the text out once. The builder wraps a field's settings from its file
    // this way, so that no font is opened and no text measured for the intermediate states.
    void BeginChanges() { ++_changes; }
    void EndChanges();

    // The field's text (the template, when variables are used).
    std::string GetText() const override { return _text; }
    void SetText(const std::string& text) override;
    // The text as shown: the template with its variables filled in.
    const std::string& DisplayText() const { return _display; }
    // The text as shown: the template's variables filled in, markup tags left out.
    std::string ShownText() const override;

    const FontFace& Face() const { return _face; }
    void SetFont(const std::string& font);
    int FontSize() const { return _face.size; }
    void SetFontSize(int size);
    void SetBold(bool bold);
    Color GetColor() const override { return _color; }
    void SetColor(Color color) override;
    AlignType Align() const { return _align; }
    void SetAlign(AlignType align);
    VertAlignType VerticalAlign() const { return _vAlign; }
    void SetVerticalAlign(VertAlignType align);
    AutoSizeType AutoSize() const { return _autoSize; }
    void SetAutoSize(AutoSizeType autoSize);
    bool SingleLine() const { return _singleLine; }
    void SetSingleLine(bool singleLine);
    float LineSpacing() const { return _lineSpacing; }
    void SetLineSpacing(float spacing);
    // A shadow drawn `offset` below-right in `color`; `enabled` false removes it.
    void SetShadow(bool enabled, Color color = Color::Black(), Vec2 offset = {2, 2});
    // An outline of `width` pixels in `color`; a width of 0 removes it.
    void SetOutline(float width, Color color = Color::Black());

    // Sets a template variable; shown at the next FlushVars. Turns template variables on.
    TextField& SetVar(const std::string& name, const std::string& value);
    // Shows the variables set so far.
    void FlushVars();
    void SetTemplateVars(bool enabled);
    bool TemplateVars() const { return _templateVars; }

    // The size of the laid-out text.
    Vec2 TextSize() const { return {_layout.width, _layout.height}; }
    // The size the text is drawn at (after shrinking to fit the field).
    Vec2 ShownTextSize() const { return {_layout.width * _shrink, _layout.height * _shrink}; }
    const TextLayoutResult& Layout() const { return _layout; }

    void SetSize(float width, float height) override;
    void Draw(DrawContext& context) override;

protected:
    explicit TextField(ObjectKind kind);
    virtual bool ParsesMarkup() const { return false; }
    void Relayout();
    // Relayout after the changes end when a change asked for it during them.
    int _changes = 0;
    bool _relayoutPending = false;

private:
    // With `outlineOffsets`, each piece is drawn outlined by copies at those offsets.
    void DrawLines(DrawContext& context, Vec2 offset, const std::optional<Color>& forced,
                   std::span<const Vec2> outlineOffsets = {});

    std::string _text;
    std::string _display;
    FontFace _face;
    Color _color = Color::Black();
    AlignType _align = AlignType::Left;
    VertAlignType _vAlign = VertAlignType::Top;
    AutoSizeType _autoSize = AutoSizeType::Both;
    bool _singleLine = false;
    float _lineSpacing = 3.0f;
    bool _shadow = false;
    Color _shadowColor = Color::Black();
    Vec2 _shadowOffset{2, 2};
    float _outline = 0.0f;
    Color _outlineColor = Color::Black();
    bool _templateVars = false;
    std::vector<std::pair<std::string, std::string>> _vars;
    TextLayoutResult _layout;
    float _shrink = 1.0f;
    bool _resizing = false;
};

// A text field whose text carries markup: "[b]", "[color=#RRGGBB]" and "[br]" (see ParseMarkup).
class RichTextField : public TextField
{
public:
    RichTextField();

protected:
    bool ParsesMarkup() const override { return true; }
};

} // namespace Gui
