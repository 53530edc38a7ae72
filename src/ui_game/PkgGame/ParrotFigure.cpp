// The parrot figure's scene object and its animations.
#include "ui_game/PkgGame/ParrotFigure.h"

#include "assets/PrefabInstantiator.h"
#include "assets/PrefabTemplate.h"
#include "engine/Animation.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "framework/ABSystem/AssetBundleSystem.h"
#include "ui_shell/ItemEx/GoWrapper.h"

namespace Game::UI::ItemEx
{

// Keeps one animated scene object, hosted in a UI graph through a wrapper, from load to release.
// Load takes an asset reference, instantiates the template, wraps it and hooks the completion
// callback that turns a finished talk back into idle. Play, SetVisible and the clip and visibility
// queries first ask Loaded, which turns false once the wrapper hosts nothing. Release undoes
// Load's work and may run repeatedly, so both the destructor and Load call it.
ParrotFigure::~ParrotFigure()
{
    Release();
}

bool ParrotFigure::Loaded() const
{
    // _object alone proves nothing: it keeps its old address after the scene frees the object.
    // Hosted() turning null is the sign of that, so callers must test this before using _object.
    return _object != nullptr && _wrapper != nullptr && _wrapper->Hosted() != nullptr;
}

bool ParrotFigure::Load(Framework::ABSystem::AssetBundleSystem& assets,
                        Assets::PrefabInstantiator& instantiator, Engine::Scene& scene, Gui::Graph& holder)
{
    if (Loaded())
    {
        return false;
    }
    // Drops what an earlier load left when the scene freed its object, so its asset reference is
    // returned before a new one is taken.
    Release();
    _assets = &assets;
    const std::shared_ptr<Assets::PrefabTemplate> prefab = assets.LoadRes<Assets::PrefabTemplate>(_key);
    if (prefab == nullptr)
    {
        // A handle of another type still took a reference.
        assets.UnLoadByPath(_key);
        if (!_missingLogged)
        {
            _missingLogged = true;
            Engine::Debug::LogError("The parrot template " + _key +
                                    " does not load; the parrot stays hidden.");
        }
        return false;
    }
    // Set only on success: the failure path above has already returned its reference, and Release
    // must not return it twice.
    _referenced = true;
    _object = &instantiator.Instantiate(*prefab, scene);
    _animation = _object->GetComponent<Engine::Animation>();
    _wrapper = std::make_unique<GoWrapper>(holder, *_object);
    if (_animation != nullptr)
    {
        _animation->SetOnComplete(
            [this](const std::string& clip)
            {
                // Checking _current as well keeps a talk clip that ends after a switch to ENone or
                // EIdle from starting idle again.
                if (clip == TalkClip && _current == EParrotAnim::ESpeak)
                {
                    Play(EParrotAnim::EIdle);
                }
            });
    }
    return true;
}

void ParrotFigure::Play(EParrotAnim anim)
{
    if (!Loaded() || _animation == nullptr)
    {
        return;
    }
    _current = anim;
    switch (anim)
    {
    case EParrotAnim::ESpeak:
        _animation->SetTimeScale(1.0f);
        _animation->Play(TalkClip, false);
        break;
    case EParrotAnim::EIdle:
        _animation->SetTimeScale(IdleTimeScale);
        _animation->Play(IdleClip, true);
        break;
    case EParrotAnim::ENone:
        _animation->Stop();
        break;
    }
}

std::string ParrotFigure::PlayingClip() const
{
    if (!Loaded() || _animation == nullptr)
    {
        return {};
    }
    for (const char* clip : {TalkClip, IdleClip})
    {
        if (_animation->IsPlaying(clip))
        {
            return clip;
        }
    }
    return {};
}

void ParrotFigure::SetVisible(bool visible)
{
    if (Loaded())
    {
        _object->SetActive(visible);
    }
}

bool ParrotFigure::Visible() const
{
    return Loaded() && _object->ActiveSelf();
}

void ParrotFigure::Release()
{
    // The scene may have freed the object already (the run ending).
    if (_wrapper != nullptr && _wrapper->Hosted() == nullptr)
    {
        // Forgotten before the IsDestroyed test below, which would otherwise read a freed object.
        _object = nullptr;
        _animation = nullptr;
    }
    _wrapper.reset();
    if (_object != nullptr && !_object->IsDestroyed())
    {
        _object->Destroy();
    }
    _object = nullptr;
    _animation = nullptr;
    // The flag pairs one unload with one successful load; a second Release finds it cleared and
    // unloads nothing.
    if (_referenced && _assets != nullptr)
    {
        _assets->UnLoadByPath(_key);
    }
    _referenced = false;
}

} // namespace Game::UI::ItemEx
