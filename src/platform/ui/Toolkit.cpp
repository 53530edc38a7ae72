// Package registry, object store with end-of-frame destruction, and the frame steps of the toolkit.
#include "ui/Toolkit.h"

#include "engine/Debug.h"
#include "ui/Button.h"
#include "ui/Image.h"
#include "ui/Label.h"
#include "ui/ObjectBuilder.h"
#include "ui/Package.h"
#include "ui/ProgressBar.h"
#include "ui/Transition.h"

#include <algorithm>

namespace Gui
{

// The root is attached here without going through Adopt, so it has no entry in _index: ObjectCount
// leaves it out and ScheduleDestroy ignores it.
Toolkit::Toolkit() : _root(std::make_unique<Root>())
{
    _root->AttachToolkit(this, nullptr);
}

Toolkit::~Toolkit()
{
    // Set before anything is destroyed: from here on ScheduleDestroy and RemovePlaying do nothing,
    // so an object or a playing transition that dies below cannot touch the lists being emptied.
    _shuttingDown = true;
    _playing.clear();
    _graveyard.clear();
    // Objects go while the root still exists; the root is released last.
    _objects.clear();
    _root.reset();
}

// Counts UTF-8 code points, not bytes. At size 20, "abé" is four bytes but three glyphs, which
// gives 30 by 24.
Vec2 Toolkit::ApproximateMeasure(const FontFace& face, std::string_view text)
{
    std::size_t glyphs = 0;
    for (unsigned char ch : text)
    {
        // Bytes of the form 10xxxxxx continue a character that was already counted at its lead
        // byte.
        if ((ch & 0xC0) != 0x80)
        {
            ++glyphs;
        }
    }
    return {static_cast<float>(glyphs) * face.size * 0.5f, face.size * 1.2f};
}

// Returns a cached size where there is one and asks the renderer otherwise. Approximate sizes are
// returned before the cache is reached, so they are not kept once a renderer is set.
Vec2 Toolkit::MeasureText(const FontFace& face, std::string_view text)
{
    if (_graphics == nullptr)
    {
        return ApproximateMeasure(face, text);
    }
    // Works on a copy so that the default font can be filled in; the key then holds the resolved
    // font name, and a later change of default does not hit sizes measured with the old one.
    FontFace f = face;
    if (f.font.empty())
    {
        f.font = _defaultFont;
    }
    auto key = std::make_pair(f.font + (f.bold ? "|b|" : "|r|") + std::string(text), f.size);
    auto it = _measureCache.find(key);
    if (it != _measureCache.end())
    {
        return it->second;
    }
    // Bounds the memory used by text that keeps changing, such as counters. The whole cache is
    // dropped at once and refills on demand.
    if (_measureCache.size() > 8192)
    {
        _measureCache.clear();
    }
    const Vec2 size = _graphics->MeasureText(f, text);
    _measureCache.emplace(std::move(key), size);
    return size;
}

// The description is loaded first because the name and id are known only from the loaded package.
// When the name is already taken, the new load is discarded and the existing package returned.
Package* Toolkit::AddPackage(std::shared_ptr<IPackageFiles> files, const std::string& descriptionName)
{
    std::unique_ptr<Package> package = Package::Load(std::move(files), descriptionName);
    if (!package)
    {
        return nullptr;
    }
    if (Package* existing = GetPackageByName(package->Name()))
    {
        return existing;
    }
    // Ids must be unique because GetItemByURL finds the package of a URL by its id.
    if (GetPackageById(package->Id()) != nullptr)
    {
        Engine::Debug::LogError("UI: package id " + package->Id() + " of " + package->Name() +
                                " is already used");
        return nullptr;
    }
    _packages.push_back(std::move(package));
    return _packages.back().get();
}

bool Toolkit::RemovePackage(const std::string& name)
{
    auto it =
        std::find_if(_packages.begin(), _packages.end(), [&](const auto& p) { return p->Name() == name; });
    if (it == _packages.end())
    {
        return false;
    }
    (*it)->ReleaseTextures();
    _packages.erase(it);
    return true;
}

// Frees the textures of each package before the list drops them, as RemovePackage does for one.
void Toolkit::RemoveAllPackages()
{
    for (auto& p : _packages)
    {
        p->ReleaseTextures();
    }
    _packages.clear();
}

Package* Toolkit::GetPackageByName(const std::string& name) const
{
    for (const auto& p : _packages)
    {
        if (p->Name() == name)
        {
            return p.get();
        }
    }
    return nullptr;
}

Package* Toolkit::GetPackageById(const std::string& id) const
{
    for (const auto& p : _packages)
    {
        if (p->Id() == id)
        {
            return p.get();
        }
    }
    return nullptr;
}

std::string Toolkit::GetItemURL(const std::string& packageName, const std::string& itemName) const
{
    const Package* package = GetPackageByName(packageName);
    const auto item = package != nullptr ? package->ItemByName(itemName) : nullptr;
    return item ? item->URL() : std::string();
}

std::shared_ptr<PackageItem> Toolkit::GetItemByURL(const std::string& url) const
{
    if (url.rfind("ui://", 0) != 0)
    {
        return nullptr;
    }
    const std::string rest = url.substr(5);
    for (const auto& p : _packages)
    {
        // One id can be the prefix of another, so a match here is not final. With packages "ab"
        // and "abc", the rest "abcx1" is tried as item "cx1" of "ab" and, if that is not found, as
        // "x1" of "abc". The size test rules out an empty item id.
        if (rest.size() > p->Id().size() && rest.compare(0, p->Id().size(), p->Id()) == 0)
        {
            if (auto item = p->ItemById(rest.substr(p->Id().size())))
            {
                return item;
            }
        }
    }
    return nullptr;
}

void Toolkit::SetItemClass(const std::string& url, Creator creator)
{
    _classes[url] = std::move(creator);
}

Object* Toolkit::CreateObject(const std::string& packageName, const std::string& itemName)
{
    const Package* package = GetPackageByName(packageName);
    const auto item = package != nullptr ? package->ItemByName(itemName) : nullptr;
    if (!item)
    {
        Engine::Debug::LogError("UI: no item \"" + itemName + "\" in package \"" + packageName + "\"");
        return nullptr;
    }
    return Build(item);
}

Object* Toolkit::CreateObjectAs(const std::string& packageName, const std::string& itemName,
                                const Creator& creator)
{
    const Package* package = GetPackageByName(packageName);
    const auto item = package != nullptr ? package->ItemByName(itemName) : nullptr;
    // Build ignores the creator for images, so other item types are refused here instead of
    // yielding an object of the wrong class.
    if (!item || item->type != PackageItem::Type::Component)
    {
        Engine::Debug::LogError("UI: no component \"" + itemName + "\" in package \"" + packageName + "\"");
        return nullptr;
    }
    return Build(item, &creator);
}

Object* Toolkit::CreateObjectFromURL(const std::string& url)
{
    const auto item = GetItemByURL(url);
    if (!item)
    {
        Engine::Debug::LogError("UI: no item at \"" + url + "\"");
        return nullptr;
    }
    return Build(item);
}

// Shared end of the Create functions. An image is set up directly from its item; anything else
// needs component XML, gets its instance from a creator or by kind, is adopted, and is then filled
// in by ConstructComponent. Returns null when there is no XML or the instance is not a Component.
Object* Toolkit::Build(const std::shared_ptr<PackageItem>& item, const Creator* creator)
{
    if (item->type == PackageItem::Type::Image)
    {
        auto* image = static_cast<Image*>(Adopt(std::make_unique<Image>(), item));
        image->SetName(item->name);
        image->SetSize(item->size.x, item->size.y);
        image->SetSourceSize(item->size);
        image->SetScale9Grid(item->scale9);
        return image;
    }
    const pugi::xml_node xml = item->ComponentXml();
    if (!xml)
    {
        return nullptr;
    }
    std::unique_ptr<Object> made;
    // The order sets the precedence: the caller's creator, then the class registered for the URL,
    // then the built-in class for the item's kind.
    if (creator != nullptr)
    {
        made = (*creator)();
    }
    else if (auto it = _classes.find(item->URL()); it != _classes.end())
    {
        made = it->second();
    }
    else
    {
        switch (item->kind)
        {
        case ObjectKind::Button:
            made = std::make_unique<Button>();
            break;
        case ObjectKind::Label:
            made = std::make_unique<Label>();
            break;
        case ObjectKind::ProgressBar:
            made = std::make_unique<ProgressBar>();
            break;
        default:
            made = std::make_unique<Component>();
            break;
        }
    }
    // A creator may return any Object, or null; both a non-component and null end up in the error
    // branch. The instance is not adopted yet, so it is simply destroyed on return.
    auto* component = dynamic_cast<Component*>(made.get());
    if (component == nullptr)
    {
        Engine::Debug::LogError("UI: the class registered for " + item->URL() + " is no component");
        return nullptr;
    }
    // Adoption comes before construction so that the component already has its toolkit and item
    // while its content is built. The plain pointer stays valid because only ownership moves.
    Adopt(std::move(made), item);
    ConstructComponent(*this, *component, *item, xml);
    return component;
}

// Takes ownership and records the object's slot. _index must hold the position in _objects of
// every adopted object, since EndFrame relies on it to remove objects without searching.
Object* Toolkit::Adopt(std::unique_ptr<Object> object, std::shared_ptr<PackageItem> item)
{
    Object* raw = object.get();
    raw->AttachToolkit(this, std::move(item));
    _index[raw] = _objects.size();
    _objects.push_back(std::move(object));
    return raw;
}

void Toolkit::ScheduleDestroy(Object* object)
{
    // Only adopted objects that are still alive are queued. The same object may be queued twice;
    // EndFrame skips the second entry.
    if (!_shuttingDown && _index.count(object) != 0)
    {
        _graveyard.push_back(object);
    }
}

void Toolkit::AddPlaying(Transition* transition)
{
    // A transition listed twice would be stepped twice in each Update.
    if (std::find(_playing.begin(), _playing.end(), transition) == _playing.end())
    {
        _playing.push_back(transition);
    }
}

void Toolkit::RemovePlaying(Transition* transition)
{
    if (_shuttingDown)
    {
        return;
    }
    std::erase(_playing, transition);
}

void Toolkit::Update(float dt)
{
    _tweens.Update(dt);
    // A copy: transitions start and stop each other while they play. A transition in the copy stays
    // alive for the whole step, since objects are destroyed only at EndFrame.
    const std::vector<Transition*> playing = _playing;
    for (Transition* t : playing)
    {
        // A transition stopped by an earlier one in this step is no longer listed and must not
        // advance. One started during the step is not in the copy and gets its first Update next
        // frame.
        if (std::find(_playing.begin(), _playing.end(), t) != _playing.end())
        {
            t->Update(dt);
        }
    }
}

void Toolkit::EndFrame()
{
    // Destruction runs no user code, so nothing new is disposed while the graveyard is emptied.
    const std::vector<Object*> dead = std::move(_graveyard);
    _graveyard.clear();
    // A press held across the frame must not reach what goes now.
    if (!dead.empty())
    {
        GetRoot().ForgetObjects(dead);
    }
    for (Object* object : dead)
    {
        auto it = _index.find(object);
        // Already destroyed through an earlier entry for the same pointer, which is used here only
        // as a key.
        if (it == _index.end())
        {
            continue;
        }
        const std::size_t slot = it->second;
        _index.erase(it);
        // Fills the gap with the last object instead of shifting the rest. With three objects and
        // slot 0 dying, the object in slot 2 moves to slot 0, its index becomes 0, and the emptied
        // last slot is popped. The last object itself needs no move.
        if (slot + 1 != _objects.size())
        {
            _objects[slot] = std::move(_objects.back());
            _index[_objects[slot].get()] = slot;
        }
        _objects.pop_back();
    }
}

// Intersects the new clip with the current one, so a nested clip cannot draw outside its parent.
// Inside {0, 0, 100, 100}, a clip of {80, 80, 50, 50} becomes {80, 80, 20, 20}. Each call needs a
// matching PopClip.
void Toolkit::PushClip(IGraphics& graphics, const Rect& clip)
{
    Rect r = clip;
    if (!_clips.empty())
    {
        const Rect& top = _clips.back();
        const float x0 = std::max(r.x, top.x);
        const float y0 = std::max(r.y, top.y);
        const float x1 = std::min(r.x + r.width, top.x + top.width);
        const float y1 = std::min(r.y + r.height, top.y + top.height);
        // Rectangles that do not overlap would give a negative size; clamping makes the clip empty
        // instead.
        r = {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
    }
    _clips.push_back(r);
    graphics.SetClip(r);
}

void Toolkit::PopClip(IGraphics& graphics)
{
    if (!_clips.empty())
    {
        _clips.pop_back();
    }
    // The stack holds rectangles that are already intersected, so the one below can be set as it
    // is. With none left, clipping is switched off.
    graphics.SetClip(_clips.empty() ? std::nullopt : std::optional<Rect>(_clips.back()));
}

} // namespace Gui
