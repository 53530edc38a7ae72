// The speaking parrot and its speech bubble.
#include "ui_game/PkgGame/UI_WidgetParrot.h"

#include "assets/PrefabInstantiator.h"
#include "engine/Scene.h"
#include "framework/ABSystem/AssetBundleSystem.h"
#include "ui/Toolkit.h"
#include "ui/Transition.h"

namespace Game::UI::ItemEx
{

// Lets a parrot figure speak a text in a bubble, and takes either the whole parrot or just the
// bubble away again. Show loads the figure on demand, runs the entrance unless the parrot already
// stands there, and then sets the text; Hide plays the same effects backwards. The two share
// _effEnterReverse: Hide raises it, Show lowers it, and the end of the backward entrance makes the
// widget invisible only while it is still raised.
void UI_WidgetParrot::Inject(Di::Injector& in)
{
    in(_assetBundleSystem);
    in(_instantiator);
    in(_scene);
}

bool UI_WidgetParrot::CheckLoadParrotAnim()
{
    if (_assetBundleSystem == nullptr)
    {
        return false;
    }
    return _figure.Load(*_assetBundleSystem, *_instantiator, *_scene, *m_GpYingwu);
}

void UI_WidgetParrot::PlayParrotAnim(EParrotAnim anim)
{
    _figure.Play(anim);
}

void UI_WidgetParrot::Show(const std::string& msg)
{
    const bool loaded = CheckLoadParrotAnim();
    // The load result is also false for a figure loaded earlier, so Loaded() decides whether there
    // is a parrot at all.
    if (!_figure.Loaded())
    {
        SetVisible(false);
        return;
    }
    // A leaving parrot is still visible, so the flag is needed to bring it back.
    if (loaded || !Visible() || _effEnterReverse)
    {
        _effEnterReverse = false;
        m_EffEnter->Stop(false, false);
        m_EffEnter->SetHook(TalkLabel, [this] { PlayParrotAnim(EParrotAnim::ESpeak); });
        m_EffEnter->Play();
        SetVisible(true);
    }
    PlayParrotAnim(EParrotAnim::ESpeak);
    ShowLabCheck();
    m_LabParrotInfo->SetTitle(msg);
}

bool UI_WidgetParrot::BubbleShown() const
{
    return m_LabParrotInfo->ScaleX() > 0;
}

void UI_WidgetParrot::ShowLabCheck()
{
    m_EffLabShow->Stop(true, false);
    // A fresh parrot's entrance was started just before by Show, so the separate pop-in is for a
    // parrot already standing.
    const bool entering = m_EffEnter->Playing();
    if (Visible() && !entering && !BubbleShown())
    {
        m_EffLabShow->Play();
    }
}

void UI_WidgetParrot::Hide(bool isAllHide)
{
    if (isAllHide)
    {
        _effEnterReverse = true;
        m_EffEnter->PlayReverse(
            [this]
            {
                if (_effEnterReverse)
                {
                    SetVisible(false);
                }
            });
        return;
    }
    if (BubbleShown())
    {
        m_EffLabShow->PlayReverse();
    }
}

void UI_WidgetParrot::Lab_WordPreviewFade(bool isFade)
{
    m_EffLabShowFade->Stop(false, false);
    // An earlier fade would go on writing the alpha against the new one.
    _labFade.Kill();
    const float from = isFade ? 1.0f : FadeAlpha;
    const float to = isFade ? FadeAlpha : 1.0f;
    m_LabParrotInfo->SetAlpha(from);
    _labFade = GetToolkit()->Tweens().Fade(*m_LabParrotInfo, to, FadeSeconds);
}

void UI_WidgetParrot::Dispose()
{
    if (IsDisposed())
    {
        return;
    }
    _labFade.Kill();
    _figure.Release();
    PkgGame::UI_WidgetParrot::Dispose();
}

} // namespace Game::UI::ItemEx
