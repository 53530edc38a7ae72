// The registration record of one panel name.
#pragma once

#include <functional>
#include <string>

namespace Di
{
class Container;
}

namespace Framework::UI
{

// Fields in the registry's order. UISystem maintains Exist; the rest is the registrant's.
struct UIInfo
{
    // The panel's package path, such as "UIPackages/PkgGame/PkgGame"; its name is the last segment.
    std::string UIPKgPath;
    // A package added before the panel's own; empty for none.
    std::string DependPkg;
    bool IsBatching = true;
    // Release the panel's packages when the panel is closed.
    bool IsClosePKg = false;
    bool IsFullScreenPanel = true;
    bool isBind = false;
    // Injects the panel and its widgets; not owned.
    Di::Container* DiContainer = nullptr;
    // True from the first open until the panel is closed.
    bool Exist = false;
    // Registers the package's binding classes; run each time the panel object is created. May be empty.
    std::function<void()> Bind;

    void InvokeBind() const
    {
        if (Bind)
        {
            Bind();
        }
    }
};

} // namespace Framework::UI
