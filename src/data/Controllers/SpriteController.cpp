// The photo package and its picture addresses.
#include "data/Controllers/SpriteController.h"

#include "engine/Debug.h"
#include "framework/ABSystem/AssetBundleSystem.h"
#include "framework/UI/UISystem.h"
#include "ui/Package.h"

namespace Game::Controllers
{

void SpriteController::Inject(Di::Injector& in)
{
    in(_uiSystem);
    in(_abLoadSystem);
    in(_photoDailyCollection, "PhotoDailyEntity");
}

void SpriteController::Initialize()
{
    _package = _uiSystem->AddPackage(PhotoPackagePath);
}

std::string SpriteController::GetDailyPhotoUrl(const std::string& name)
{
    if (_package == nullptr)
    {
        _package = _uiSystem->AddPackage(PhotoPackagePath);
        if (_package == nullptr)
        {
            return {};
        }
    }
    // The level names its photo by asset path ("Assets/AssetBundle/Photo/photo_001.png"); the package
    // names its pictures by file name without the extension.
    const auto slash = name.rfind('/');
    const std::string file = slash == std::string::npos ? name : name.substr(slash + 1);
    const auto dot = file.rfind('.');
    const std::string stem = dot == std::string::npos ? file : file.substr(0, dot);
    const auto item = _package->ItemByName(stem);
    return item ? item->URL() : std::string();
}

void SpriteController::TestAll() const
{
    const auto photos = _photoDailyCollection->FindAll();
    for (const auto& photo : photos)
    {
        Engine::Debug::Log("levelId:" + std::to_string(photo.DocId.Integer()));
    }
    Engine::Debug::Log("totalCount:" + std::to_string(photos.size()));
}

} // namespace Game::Controllers
