// The star twinkles on revealed word labels of the picture and quotation boards.
#pragma once

#include "ui_shell/ItemEx/GoWrapper.h"

#include <map>
#include <memory>
#include <string>

namespace Assets
{
class PrefabInstantiator;
}

namespace Engine
{
class GameObject;
class Scene;
} // namespace Engine

namespace Framework::ABSystem
{
class AssetBundleSystem;
}

namespace Gui
{
class Graph;
}

namespace Game::UI::ItemEx
{

// Holds the star template with one asset reference from the first Load until Release, and the stars
// it started, one per holder graph (a new star in a holder replaces the old one). A template that does
// not load is logged once; then no star plays. Main thread only.
class LabStars
{
public:
    static constexpr const char* DefaultKey = "Assets/AssetBundle/Eff/EFF/EFF_DailyLabStar.prefab";

    LabStars() = default;
    ~LabStars();
    LabStars(const LabStars&) = delete;
    LabStars& operator=(const LabStars&) = delete;

    void SetTemplateKey(std::string key) { _key = std::move(key); }
    // Takes the template reference once; later calls do nothing.
    void Load(Framework::ABSystem::AssetBundleSystem& assets);
    bool Loaded() const { return _prefab != nullptr; }
    // Starts a star in `holder` (replacing the one it held).
    void Play(Gui::Graph& holder, Assets::PrefabInstantiator& instantiator, Engine::Scene& scene);
    // Removes every star (their holders are about to go).
    void Clear();
    // Clear, then gives back the template reference.
    void Release();
    // Stars on the board now.
    std::size_t Count() const { return _stars.size(); }
    // Template references taken (0 or 1).
    int References() const { return _referenced ? 1 : 0; }

private:
    struct Star
    {
        std::unique_ptr<GoWrapper> wrapper;
        Engine::GameObject* object = nullptr;
    };
    static void Destroy(Star& star);

    std::string _key = DefaultKey;
    Framework::ABSystem::AssetBundleSystem* _assets = nullptr;
    std::shared_ptr<const void> _prefab;
    const void* _template = nullptr;
    std::map<Gui::Graph*, Star> _stars;
    bool _referenced = false;
    bool _missingLogged = false;
};

} // namespace Game::UI::ItemEx
