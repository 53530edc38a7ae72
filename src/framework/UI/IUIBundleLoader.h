// What the panel system needs of the asset system to load and release the bundles of UI packages.
#pragma once

#include "ui/PackageFiles.h"

#include <memory>
#include <string>

namespace Framework::UI
{

// The asset-bundle system as the panel system sees it. Every LoadBundle takes one reference of the
// asset key; every UnLoadByPath gives one back.
class IUIBundleLoader
{
public:
    virtual ~IUIBundleLoader() = default;
    // The files of the bundle that holds `assetKey` (a package description), taking one reference;
    // null when the bundle cannot be loaded.
    virtual std::shared_ptr<Gui::IPackageFiles> LoadBundle(const std::string& assetKey) = 0;
    // Gives back one reference of `assetKey`.
    virtual void UnLoadByPath(const std::string& assetKey) = 0;
};

} // namespace Framework::UI
