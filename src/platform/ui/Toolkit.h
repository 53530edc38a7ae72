// The UI toolkit: packages, the item-class registry, object creation and disposal, the root, UI tweens,
// transitions in play, fonts and the frame steps.
#pragma once

#include "ui/Graphics.h"
#include "ui/Object.h"
#include "ui/PackageFiles.h"
#include "ui/Root.h"
#include "ui/UITweens.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Gui
{

class Package;
class PackageItem;
class Transition;

// One UI world. It owns every UI object it creates (objects are handed out as plain pointers, valid until
// the end of the frame in which they are disposed), the packages it was given, and the root.
// Main thread only. Frame order: input (Root::HandleTouch), Update, Render, EndFrame.
class Toolkit
{
public:
    Toolkit();
    ~Toolkit();
    Toolkit(const Toolkit&) = delete;
    Toolkit& operator=(const Toolkit&) = delete;

    Root& GetRoot() { return *_root; }
    TweenManager& Tweens() { return _tweens; }

    // The renderer used to load textures and measure text; may be null (text is then measured
    // approximately and nothing is drawn). Not owned.
    void SetGraphics(IGraphics* graphics) { _graphics = graphics; }
    IGraphics* Graphics() const { return _graphics; }
    // The font of text fields that name none.
    void SetDefaultFont(std::string font) { _defaultFont = std::move(font); }
    const std::string& DefaultFont() const { return _defaultFont; }
    // The size of one line of `text` in `face` (design units).
    Vec2 MeasureText(const FontFace& face, std::string_view text);
    // A stand-in measure for runs without a renderer: 0.5 of the size per character, 1.2 of it per line.
    static Vec2 ApproximateMeasure(const FontFace& face, std::string_view text);

    // Adds the package described by `descriptionName` in `files`. A package of the same name that is
    // already added is returned as it is. Null (and a log line) when the description cannot be read.
    Package* AddPackage(std::shared_ptr<IPackageFiles> files, const std::string& descriptionName);
    // Removes a package by name and frees its textures; objects made from it stay valid. False when no
    // package has that name.
    bool RemovePackage(const std::string& name);
    void RemoveAllPackages();
    Package* GetPackageByName(const std::string& name) const;
    Package* GetPackageById(const std::string& id) const;
    // The item URL of an item of an added package; empty when the package or the item is not there.
    std::string GetItemURL(const std::string& packageName, const std::string& itemName) const;
    // The item a URL names; null when its package is not added or it has no such item.
    std::shared_ptr<PackageItem> GetItemByURL(const std::string& url) const;

    // Registers the class made for every object of the item `url`, wherever it is created (directly or
    // as a child of another component). A later registration of the same URL replaces the earlier one.
    using Creator = std::function<std::unique_ptr<Object>()>;
    void SetItemClass(const std::string& url, Creator creator);
    template <class T> void SetItemClass(const std::string& url)
    {
        SetItemClass(url, [] { return std::make_unique<T>(); });
    }
    bool HasItemClass(const std::string& url) const { return _classes.count(url) != 0; }

    // Creates an object of a package item, with its children, controllers and transitions, and calls its
    // construction hook. The object has no parent. Null (and a log line) when the package or item is
    // missing.
    Object* CreateObject(const std::string& packageName, const std::string& itemName);
    Object* CreateObjectFromURL(const std::string& url);
    // As CreateObject, but the object itself is made by `creator` (its nested objects still follow the
    // registry): a panel class derived from its component's binding.
    Object* CreateObjectAs(const std::string& packageName, const std::string& itemName,
                           const Creator& creator);
    // An empty object of a toolkit kind, made in code.
    template <class T> T* New() { return static_cast<T*>(Adopt(std::make_unique<T>(), nullptr)); }

    // The player of UI sounds by asset key (a button's click sound); empty: the UI is silent. Called
    // from click listeners, so it must not dispose the toolkit.
    using SoundPlayer = std::function<void(const std::string& assetKey)>;
    void SetSoundPlayer(SoundPlayer player) { _soundPlayer = std::move(player); }
    // Plays `assetKey` through the sound player, when one is set.
    void PlaySound(const std::string& assetKey) const
    {
        if (_soundPlayer)
        {
            _soundPlayer(assetKey);
        }
    }

    // Advances UI tweens and transitions by `dt` seconds.
    void Update(float dt);
    // Draws the UI tree.
    void Render(IGraphics& graphics) { _root->Render(graphics); }
    // Destroys the objects disposed during the frame.
    void EndFrame();
    // The number of live objects (disposed ones included until EndFrame).
    std::size_t ObjectCount() const { return _objects.size(); }

    // Toolkit-internal.
    Object* Adopt(std::unique_ptr<Object> object, std::shared_ptr<PackageItem> item);
    void ScheduleDestroy(Object* object);
    void AddPlaying(Transition* transition);
    void RemovePlaying(Transition* transition);
    void PushClip(IGraphics& graphics, const Rect& clip);
    void PopClip(IGraphics& graphics);
    Object* Build(const std::shared_ptr<PackageItem>& item, const Creator* creator = nullptr);

private:
    std::unique_ptr<Root> _root;
    TweenManager _tweens;
    IGraphics* _graphics = nullptr;
    std::string _defaultFont;
    std::vector<std::unique_ptr<Package>> _packages;
    std::unordered_map<std::string, Creator> _classes;
    SoundPlayer _soundPlayer;
    std::vector<std::unique_ptr<Object>> _objects;
    std::unordered_map<const Object*, std::size_t> _index;
    std::vector<Object*> _graveyard;
    std::vector<Transition*> _playing;
    std::vector<Rect> _clips;
    bool _shuttingDown = false;
    std::map<std::pair<std::string, int>, Vec2> _measureCache;
};

} // namespace Gui
