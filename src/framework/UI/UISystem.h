// The panel system: panels opened, hidden and closed by name, their packages, and the current panel.
#pragma once

#include "di/Container.h"
#include "di/LifeCycle.h"
#include "framework/UI/EState.h"
#include "framework/UI/ILayout.h"
#include "framework/UI/IUIBundleLoader.h"
#include "framework/UI/IUIData.h"
#include "framework/UI/IUIElementEx.h"
#include "framework/UI/UIInfo.h"
#include "ui/Component.h"
#include "ui/Toolkit.h"

#include <concepts>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace Gui
{
class Package;
}

namespace Framework::UI
{

// A panel class: a component (derived from its binding) that implements ILayout. Any other class is
// refused at compile time.
template <class T>
concept PanelClass = std::derived_from<T, ILayout> && std::derived_from<T, Gui::Component>;

// Keeps the registry of panel names, opens, hides and closes panels (direct children of the UI root),
// loads and releases their packages through the asset system, injects new panels and their widgets, and
// numbers the panels by their last open so that the most recent one is current.
//
// Packages are counted by holder: every AddPackage of a package is one hold, every UnloadPackage lets
// one go; the package leaves the toolkit, and its one bundle reference is given back, when the last hold
// goes. Closing a panel disposes it at once (it leaves the root) and frees it at the end of the frame,
// so a panel may close itself from its own handlers. Main thread only; requests run synchronously and
// may nest (a panel's OnShow may request other panels).
class UISystem : public Di::IInitializable, public Di::IDisposable
{
public:
    // Both optional: without them no panel opens and no package loads (each request is logged or
    // ignored), so the project container starts before the UI world is bound.
    void Inject(Di::Injector& in)
    {
        in(_abLoadSystem, Di::Optional);
        in(_toolkit, Di::Optional);
    }

    // Creates the open-panel table.
    void Initialize() override;
    // Disposes every child of the UI root, then removes every package from the toolkit without giving
    // bundle references back.
    void Dispose() override;

    // Registers `uiInfo` under `key`. A name registered before is refused: false, and a log line.
    bool LoadUIInfo(const std::string& key, UIInfo uiInfo);
    // The record of a name; null when it has none.
    UIInfo* GetUIInfo(const std::string& key);

    // EShow opens the panel as T, EHide hides it, EClose closes it; other values do nothing.
    template <PanelClass T>
    void ExcuteUI(EState eState, const std::string& uiname, std::shared_ptr<IUIData> data);
    // Opens (creating on first use, or after a close) the panel `uiname` as class T.
    template <PanelClass T> void OpenUI(const std::string& uiname, std::shared_ptr<IUIData> data);
    void HideUI(const std::string& uiname, std::shared_ptr<IUIData> data);
    void CloseUI(const std::string& uiname, std::shared_ptr<IUIData> data);
    // For a registered name whose object is a child of the root: OnShow and visible; no open number.
    void ShowUI(const std::string& uiname, std::shared_ptr<IUIData> data);

    // The open panel with the highest open number; null when none is open.
    ILayout* CurrentUI() const;
    // The first child of the root, from the top down, that is a T; false and null when there is none.
    template <class T> bool TryGetUIClass(T*& t) const;
    // The open number of a panel; none when it is not open.
    std::optional<std::int64_t> OpenNumber(const ILayout* layout) const;

    // Adds the package of `relativPath` ("UIPackages/PkgCommon/PkgCommon") as one more hold: loaded
    // through the asset system on its first hold. Null (and a log line) when its bundle or
    // description cannot be read.
    Gui::Package* AddPackage(const std::string& relativPath);
    // Lets one hold of the package go; the last one removes the package and gives its bundle reference
    // back. A package that is not held is left alone.
    void UnloadPackage(const std::string& relativPath);
    // The number of holds on a package (by its name).
    int PackageHolders(const std::string& packageName) const;

    // Injects (from `container`) and initialises every IUIElementEx nested in `component`, depth first
    // in child order, entering every child component whether it is a widget or not.
    void GetChildsInject(Gui::Component& component, Di::Container* container);
    // Makes a panel full screen at (0, 0).
    void Resize(Gui::Object& panelObject);
    // Takes the open number away from a panel.
    void RemoveFromUIDic(const ILayout* layout);

    // The package name of a path (its last '/' segment) and the asset key of its description.
    static std::string PackageName(const std::string& relativPath);
    static std::string PackageAssetKey(const std::string& relativPath);

private:
    Gui::Component* FindPanel(const std::string& uiname) const;
    void GiveOpenNumber(ILayout* layout);

    IUIBundleLoader* _abLoadSystem = nullptr;
    Gui::Toolkit* _toolkit = nullptr;
    std::optional<std::map<const ILayout*, std::int64_t>> _uiDic;
    // The next open number; grows for the whole run.
    std::int64_t _uiCursor = 0;
    std::map<std::string, UIInfo> _dicUiInfo;
    std::map<std::string, int> _holders;
};

template <PanelClass T>
void UISystem::ExcuteUI(EState eState, const std::string& uiname, std::shared_ptr<IUIData> data)
{
    switch (eState)
    {
    case EState::EShow:
        OpenUI<T>(uiname, std::move(data));
        break;
    case EState::EHide:
        HideUI(uiname, std::move(data));
        break;
    case EState::EClose:
        CloseUI(uiname, std::move(data));
        break;
    }
}

template <PanelClass T> void UISystem::OpenUI(const std::string& uiname, std::shared_ptr<IUIData> data)
{
    auto record = _dicUiInfo.find(uiname);
    if (record == _dicUiInfo.end() || _toolkit == nullptr)
    {
        return;
    }
    T* panel = nullptr;
    if (record->second.Exist)
    {
        panel = dynamic_cast<T*>(FindPanel(uiname));
        if (panel == nullptr)
        {
            return;
        }
    }
    else
    {
        // Copies: the record may be looked at again by nested requests.
        const UIInfo info = record->second;
        if (!info.DependPkg.empty())
        {
            AddPackage(info.DependPkg);
        }
        Gui::Package* package = AddPackage(info.UIPKgPath);
        if (package == nullptr)
        {
            return;
        }
        info.InvokeBind();
        Gui::Object* made = _toolkit->CreateObjectAs(PackageName(info.UIPKgPath), uiname,
                                                     [] { return std::make_unique<T>(); });
        panel = dynamic_cast<T*>(made);
        if (panel == nullptr)
        {
            return;
        }
        Resize(*panel);
        GetChildsInject(*panel, info.DiContainer);
        if (info.DiContainer != nullptr)
        {
            info.DiContainer->Inject<T>(*panel);
        }
        static_cast<ILayout*>(panel)->OnCreate(data);
        if (panel->IsDisposed())
        {
            return;
        }
    }
    _dicUiInfo[uiname].Exist = true;
    _toolkit->GetRoot().AddChild(panel);
    ILayout* layout = panel;
    layout->OnShow(data);
    panel->SetVisible(true);
    layout->OnLanguage();
    panel->SetName(uiname);
    // A panel that closed itself while it was being shown gets no number.
    if (!panel->IsDisposed())
    {
        GiveOpenNumber(layout);
    }
}

template <class T> bool UISystem::TryGetUIClass(T*& t) const
{
    t = nullptr;
    if (_toolkit == nullptr)
    {
        return false;
    }
    const Gui::Root& root = _toolkit->GetRoot();
    for (int i = root.NumChildren() - 1; i >= 0; --i)
    {
        if (auto* found = dynamic_cast<T*>(root.GetChildAt(i)))
        {
            t = found;
            return true;
        }
    }
    return false;
}

} // namespace Framework::UI
