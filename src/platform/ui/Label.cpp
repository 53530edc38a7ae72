// Titles and icons of labels (and, through TitleParts, of buttons).
#include "ui/Label.h"

#include "ui/Button.h"
#include "ui/Loader.h"
#include "ui/TextField.h"

namespace Gui
{

// Finds the children named "title" and "icon" of a component and passes text, colour, size and URL
// on to them. A title set before Find is held as pending and handed over once the child is known,
// so Find must run after the children exist; Label does this in SetupAfterChildren. Either part
// may be absent, and the getters then give fallback values.
void TitleParts::Find(Component& owner)
{
    _title = owner.GetChild("title");
    _icon = dynamic_cast<Loader*>(owner.GetChild("icon"));
    if (_hasPendingTitle)
    {
        SetTitle(_pendingTitle);
        _hasPendingTitle = false;
    }
}

std::string TitleParts::Title() const
{
    if (_title == nullptr)
    {
        return _pendingTitle;
    }
    return _title->GetText();
}

std::string TitleParts::ShownTitle() const
{
    return _title == nullptr ? _pendingTitle : _title->ShownText();
}

void TitleParts::SetTitle(const std::string& text)
{
    if (_title == nullptr)
    {
        _pendingTitle = text;
        _hasPendingTitle = true;
        return;
    }
    _title->SetText(text);
}

std::string TitleParts::Icon() const
{
    return _icon != nullptr ? _icon->URL() : std::string();
}

void TitleParts::SetIcon(const std::string& url)
{
    // A URL is not held back as a title is; it takes effect only once Find has found a Loader.
    if (_icon != nullptr)
    {
        _icon->SetURL(url);
    }
}

Color TitleParts::TitleColor() const
{
    return _title != nullptr ? _title->GetColor() : Color::Black();
}

void TitleParts::SetTitleColor(Color color)
{
    if (_title != nullptr)
    {
        _title->SetColor(color);
    }
}

int TitleParts::TitleFontSize() const
{
    // The title may be an object other than a TextField, which has no font size to ask for here;
    // that case and a missing title both give 0.
    if (auto* text = dynamic_cast<TextField*>(_title))
    {
        return text->FontSize();
    }
    return 0;
}

void TitleParts::SetTitleFontSize(int size)
{
    if (auto* text = dynamic_cast<TextField*>(_title))
    {
        text->SetFontSize(size);
    }
}

Label::Label() : Component(ObjectKind::Label) {}

void Label::SetText(const std::string& text)
{
    _parts.SetTitle(text);
    // Comes after the title is set, because a gear records by reading the owner's current value.
    UpdateGear(GearKind::Text);
}

void Label::SetIcon(const std::string& url)
{
    _parts.SetIcon(url);
    UpdateGear(GearKind::Icon);
}

void Label::SetupAfterChildren()
{
    _parts.Find(*this);
}

} // namespace Gui
