// A label: a component with a title text and an icon, both optional children named "title" and "icon".
#pragma once

#include "ui/Component.h"

#include <string>

namespace Gui
{

class Loader;

// The title and icon children of labels and buttons. The title is the child "title" (a text field, or a
// label or button whose own title is used); the icon is the child "icon" (a loader).
class TitleParts
{
public:
    void Find(Component& owner);
    std::string Title() const;
    // The title as shown (a template's variables filled in).
    std::string ShownTitle() const;
    void SetTitle(const std::string& text);
    std::string Icon() const;
    void SetIcon(const std::string& url);
    Color TitleColor() const;
    void SetTitleColor(Color color);
    int TitleFontSize() const;
    void SetTitleFontSize(int size);
    Object* TitleObject() const { return _title; }
    Loader* IconObject() const { return _icon; }

private:
    Object* _title = nullptr;
    Loader* _icon = nullptr;
    // Set before the children exist (instance overrides), applied once they are found.
    std::string _pendingTitle;
    bool _hasPendingTitle = false;
};

class Label : public Component
{
public:
    Label();

    std::string Title() const { return _parts.Title(); }
    void SetTitle(const std::string& text) { SetText(text); }
    std::string GetText() const override { return _parts.Title(); }
    std::string ShownText() const override { return _parts.ShownTitle(); }
    void SetText(const std::string& text) override;
    std::string GetIcon() const override { return _parts.Icon(); }
    void SetIcon(const std::string& url) override;
    Color TitleColor() const { return _parts.TitleColor(); }
    void SetTitleColor(Color color) { _parts.SetTitleColor(color); }
    int TitleFontSize() const { return _parts.TitleFontSize(); }
    void SetTitleFontSize(int size) { _parts.SetTitleFontSize(size); }
    // The "title" child (a text field, label or button), or null.
    Object* TitleObject() const { return _parts.TitleObject(); }
    // The "icon" child, or null.
    Loader* IconObject() const { return _parts.IconObject(); }

    void SetupAfterChildren() override;

private:
    TitleParts _parts;
};

} // namespace Gui
