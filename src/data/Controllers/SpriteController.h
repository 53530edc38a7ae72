// Addresses of the pictures of picture challenges in the dynamic photo package.
#pragma once

#include "di/Injector.h"
#include "di/LifeCycle.h"
#include "docdb/DocumentCollection.h"

#include <string>

namespace Framework::UI
{
class UISystem;
}

namespace Framework::ABSystem
{
class AssetBundleSystem;
}

namespace Gui
{
class Package;
}

namespace Game::Controllers
{

class SpriteController : public Di::IInitializable, public Di::IDisposable
{
public:
    static constexpr const char* PhotoPackagePath = "UIPackages/PkgDynamic_Photo/PkgDynamic_Photo";

    void Inject(Di::Injector& in);

    // Adds the photo package to the UI toolkit.
    void Initialize() override;
    void Dispose() override {}

    // The item address ("ui://...") of the picture named like the file name of `name` (an asset path
    // or a bare file name) without its extension;
    // the empty text when the package has no such picture or cannot be added.
    std::string GetDailyPhotoUrl(const std::string& name);

    // A diagnostic: logs "levelId:{0}" for every picture challenge, then "totalCount:{0}".
    void TestAll() const;

private:
    Framework::UI::UISystem* _uiSystem = nullptr;
    Framework::ABSystem::AssetBundleSystem* _abLoadSystem = nullptr;
    DocDb::DocumentCollection* _photoDailyCollection = nullptr;
    Gui::Package* _package = nullptr;
};

} // namespace Game::Controllers
