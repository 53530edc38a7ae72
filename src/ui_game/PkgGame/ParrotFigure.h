// The animated parrot figure shared by the speaking parrot and the quotation board: the scene object
// built from its template, wrapped into a UI graph, and its "Idle" and "talk" clips.
#pragma once

#include "ui_shell/ItemEx/GoWrapper.h"

#include <memory>
#include <string>

namespace Assets
{
class PrefabInstantiator;
}

namespace Engine
{
class Animation;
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

// What the parrot plays: nothing, "Idle" looping at half speed, or "talk" once at full speed.
enum class EParrotAnim
{
    ENone = 0,
    EIdle = 1,
    ESpeak = 2,
};

// Owns the parrot's scene object and its wrapper from Load to Release (or destruction). The
// template is loaded once; one asset reference is held while the figure lives and given back by
// Release. A template that is missing (or not a template) is logged once per figure, and the figure
// stays unloaded. Main thread only.
class ParrotFigure
{
public:
    static constexpr const char* DefaultKey = "Assets/AssetBundle/Prefab/Parrot.prefab";
    static constexpr const char* IdleClip = "Idle";
    static constexpr const char* TalkClip = "talk";
    static constexpr float IdleTimeScale = 0.5f;

    ParrotFigure() = default;
    ~ParrotFigure();
    ParrotFigure(const ParrotFigure&) = delete;
    ParrotFigure& operator=(const ParrotFigure&) = delete;

    // The template key (tests point it at a missing key).
    void SetTemplateKey(std::string key) { _key = std::move(key); }

    // Loads the figure into `holder` when not loaded yet; true only when this call loaded it.
    bool Load(Framework::ABSystem::AssetBundleSystem& assets, Assets::PrefabInstantiator& instantiator,
              Engine::Scene& scene, Gui::Graph& holder);
    bool Loaded() const;

    // ESpeak plays "talk" once and then returns to EIdle by itself; EIdle loops "Idle" at half
    // speed; ENone stops. Nothing when not loaded.
    void Play(EParrotAnim anim);
    EParrotAnim Current() const { return _current; }
    // The clip playing now; empty when none.
    std::string PlayingClip() const;

    // Shows or hides the scene object itself; nothing when not loaded.
    void SetVisible(bool visible);
    bool Visible() const;

    // Destroys the scene object, unhooks the wrapper and gives back the template reference.
    void Release();

    Engine::GameObject* Object() const { return Loaded() ? _object : nullptr; }

private:
    std::string _key = DefaultKey;
    Framework::ABSystem::AssetBundleSystem* _assets = nullptr;
    Engine::GameObject* _object = nullptr;
    Engine::Animation* _animation = nullptr;
    std::unique_ptr<GoWrapper> _wrapper;
    EParrotAnim _current = EParrotAnim::ENone;
    bool _referenced = false;
    bool _missingLogged = false;
};

} // namespace Game::UI::ItemEx
