// Panel requests, package holds and widget injection of the panel system.
#include "framework/UI/UISystem.h"

#include "engine/Debug.h"
#include "ui/Package.h"
#include "ui/Root.h"

namespace Framework::UI
{

void UISystem::Initialize()
{
    // Starts with an empty map; GiveOpenNumber makes one itself when a panel opens before this has
    // run.
    _uiDic.emplace();
}

void UISystem::Dispose()
{
    if (_toolkit == nullptr)
    {
        return;
    }
    Gui::Root& root = _toolkit->GetRoot();
    // The count is read again on each pass, so the loop ends only when the root is empty. Panels
    // go before the packages they were built from.
    while (root.NumChildren() > 0)
    {
        root.RemoveChildAt(root.NumChildren() - 1, true);
    }
    if (_uiDic)
    {
        _uiDic->clear();
    }
    _toolkit->RemoveAllPackages();
    _holders.clear();
}

// The first registration of a name wins: a second one is logged and refused, and the stored record
// stays as it was.
bool UISystem::LoadUIInfo(const std::string& key, UIInfo uiInfo)
{
    if (_dicUiInfo.count(key) != 0)
    {
        Engine::Debug::LogError("UISystem: the panel \"" + key + "\" is registered already");
        return false;
    }
    _dicUiInfo.emplace(key, std::move(uiInfo));
    return true;
}

// Points at the stored record itself, so changes made through it take effect in later requests;
// null for an unknown name.
UIInfo* UISystem::GetUIInfo(const std::string& key)
{
    auto it = _dicUiInfo.find(key);
    return it == _dicUiInfo.end() ? nullptr : &it->second;
}

Gui::Component* UISystem::FindPanel(const std::string& uiname) const
{
    if (_toolkit == nullptr)
    {
        return nullptr;
    }
    // The cast gives null both for a missing child and for one that is not a component, so callers
    // need a single test.
    return dynamic_cast<Gui::Component*>(_toolkit->GetRoot().GetChild(uiname));
}

// Numbers only rise, and opening again overwrites the old one. If A has 5 and B has 6, reopening A
// gives it 7 and makes it the current panel.
void UISystem::GiveOpenNumber(ILayout* layout)
{
    if (!_uiDic)
    {
        _uiDic.emplace();
    }
    (*_uiDic)[layout] = _uiCursor++;
}

void UISystem::RemoveFromUIDic(const ILayout* layout)
{
    if (_uiDic)
    {
        _uiDic->erase(layout);
    }
}

std::optional<std::int64_t> UISystem::OpenNumber(const ILayout* layout) const
{
    if (!_uiDic)
    {
        return std::nullopt;
    }
    auto it = _uiDic->find(layout);
    return it == _uiDic->end() ? std::nullopt : std::optional<std::int64_t>(it->second);
}

// The current panel is the one with the highest open number, found by a scan of the whole map;
// null when no panel has a number.
ILayout* UISystem::CurrentUI() const
{
    if (!_uiDic || _uiDic->empty())
    {
        return nullptr;
    }
    const ILayout* best = nullptr;
    std::int64_t number = -1;
    for (const auto& [layout, n] : *_uiDic)
    {
        if (n > number)
        {
            number = n;
            best = layout;
        }
    }
    return const_cast<ILayout*>(best);
}

void UISystem::HideUI(const std::string& uiname, std::shared_ptr<IUIData> data)
{
    if (_dicUiInfo.count(uiname) == 0)
    {
        return;
    }
    Gui::Component* panel = FindPanel(uiname);
    if (panel == nullptr)
    {
        return;
    }
    if (auto* layout = dynamic_cast<ILayout*>(panel))
    {
        // The number goes before the callback, so CurrentUI no longer returns this panel while
        // OnHide runs.
        RemoveFromUIDic(layout);
        layout->OnHide(std::move(data));
    }
    panel->SetVisible(false);
}

void UISystem::CloseUI(const std::string& uiname, std::shared_ptr<IUIData> data)
{
    auto record = _dicUiInfo.find(uiname);
    if (record == _dicUiInfo.end())
    {
        return;
    }
    const bool existed = record->second.Exist;
    if (Gui::Component* panel = FindPanel(uiname))
    {
        if (auto* layout = dynamic_cast<ILayout*>(panel))
        {
            RemoveFromUIDic(layout);
            // The data is copied, not moved, because OnClose needs it as well.
            layout->OnHide(data);
            layout->OnClose(data);
        }
        panel->Dispose();
    }
    // The record is looked up again: the callbacks above may have registered other names.
    UIInfo& info = _dicUiInfo[uiname];
    // Without the test of the earlier Exist value, closing a registered panel that was never
    // opened would give back a hold that another panel took on the same package.
    if (info.IsClosePKg && existed)
    {
        UnloadPackage(info.UIPKgPath);
        if (!info.DependPkg.empty())
        {
            UnloadPackage(info.DependPkg);
        }
    }
    info.Exist = false;
}

void UISystem::ShowUI(const std::string& uiname, std::shared_ptr<IUIData> data)
{
    if (_dicUiInfo.count(uiname) == 0)
    {
        return;
    }
    Gui::Component* panel = FindPanel(uiname);
    if (panel == nullptr)
    {
        return;
    }
    if (auto* layout = dynamic_cast<ILayout*>(panel))
    {
        // OnShow runs while a hidden panel is still invisible, so its content is up to date once
        // it appears.
        layout->OnShow(std::move(data));
    }
    panel->SetVisible(true);
}

// Packages are held under this name alone, so two paths with the same last segment share one
// package and one hold count.
std::string UISystem::PackageName(const std::string& relativPath)
{
    const std::size_t slash = relativPath.rfind('/');
    return slash == std::string::npos ? relativPath : relativPath.substr(slash + 1);
}

std::string UISystem::PackageAssetKey(const std::string& relativPath)
{
    return "Assets/AssetBundle/" + relativPath + Gui::Package::DescriptionSuffix;
}

Gui::Package* UISystem::AddPackage(const std::string& relativPath)
{
    if (_toolkit == nullptr)
    {
        return nullptr;
    }
    const std::string name = PackageName(relativPath);
    if (Gui::Package* held = _toolkit->GetPackageByName(name))
    {
        // A further holder only raises the count and takes no new bundle reference, which is why
        // UnloadPackage gives the reference back only with the last hold.
        ++_holders[name];
        return held;
    }
    if (_abLoadSystem == nullptr)
    {
        Engine::Debug::LogError("UISystem: no asset system to load the package " + name);
        return nullptr;
    }
    const std::string key = PackageAssetKey(relativPath);
    std::shared_ptr<Gui::IPackageFiles> files = _abLoadSystem->LoadBundle(key);
    Gui::Package* package =
        files ? _toolkit->AddPackage(files, name + Gui::Package::DescriptionSuffix) : nullptr;
    if (package == nullptr)
    {
        Engine::Debug::LogError("UISystem: the package " + name + " cannot be loaded from " + key);
        if (files)
        {
            // The bundle was loaded but gave no package, so its reference goes back at once; no
            // hold is recorded that could return it later.
            _abLoadSystem->UnLoadByPath(key);
        }
        return nullptr;
    }
    _holders[name] = 1;
    return package;
}

// Gives back one hold. With two holders the first call lowers the count to 1 and returns; the
// second reaches 0 and removes the package. A name without holds is ignored.
void UISystem::UnloadPackage(const std::string& relativPath)
{
    const std::string name = PackageName(relativPath);
    auto it = _holders.find(name);
    if (it == _holders.end() || it->second <= 0)
    {
        return;
    }
    if (--it->second > 0)
    {
        return;
    }
    _holders.erase(it);
    if (_toolkit != nullptr)
    {
        _toolkit->RemovePackage(name);
    }
    // The bundle reference goes last, after the toolkit has dropped the package that reads from
    // it. The key is built as in AddPackage, so it matches the one loaded.
    if (_abLoadSystem != nullptr)
    {
        _abLoadSystem->UnLoadByPath(PackageAssetKey(relativPath));
    }
}

int UISystem::PackageHolders(const std::string& packageName) const
{
    auto it = _holders.find(packageName);
    return it == _holders.end() ? 0 : it->second;
}

// Walks the tree below the component, which is not itself injected here. A widget is injected,
// then initialised, then its children follow, so a parent's Initialize runs before theirs. Without
// a container Initialize still runs.
void UISystem::GetChildsInject(Gui::Component& component, Di::Container* container)
{
    // The child count is read on each pass, so children that an Initialize appends to this
    // component are visited too.
    for (int i = 0; i < component.NumChildren(); ++i)
    {
        auto* child = dynamic_cast<Gui::Component*>(component.GetChildAt(i));
        if (child == nullptr)
        {
            continue;
        }
        if (auto* element = dynamic_cast<IUIElementEx*>(child))
        {
            if (container != nullptr)
            {
                container->Inject<IUIElementEx>(*element);
            }
            element->Initialize();
        }
        // Plain components are searched as well, since widgets may sit at any depth inside them.
        GetChildsInject(*child, container);
    }
}

void UISystem::Resize(Gui::Object& panelObject)
{
    panelObject.MakeFullScreen();
}

} // namespace Framework::UI
