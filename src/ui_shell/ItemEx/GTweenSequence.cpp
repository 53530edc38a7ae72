// UI tween steps played one after another.
#include "ui_shell/ItemEx/GTweenSequence.h"

namespace Game::UI::ItemEx
{

// Runs queued steps of UI tweens from the front of a list: Play calls PlayNext, which unpauses the
// front step, and OnStepComplete removes that step and calls PlayNext again until the list is
// empty. cur points at the playing step and is null between steps. Kill raises _generation, which
// cuts this loop off.
std::shared_ptr<GTweenSequence> GTweenSequence::CreateSequ()
{
    return std::shared_ptr<GTweenSequence>(new GTweenSequence());
}

GTweenSequence& GTweenSequence::Append(SequenceInfo tween)
{
    tween.GTweener.SetPaused(true);
    _listTweener.push_back({std::move(tween)});
    return *this;
}

GTweenSequence& GTweenSequence::AppendTweenSyn(SequenceInfo tween)
{
    if (_listTweener.empty() || cur == &_listTweener.back())
    {
        // No step to join (a playing step has already registered its end).
        return *this;
    }
    tween.GTweener.SetPaused(true);
    _listTweener.back().push_back(std::move(tween));
    return *this;
}

void GTweenSequence::OnComplete(std::function<void()> onSequCallback)
{
    _onComplete = std::move(onSequCallback);
}

void GTweenSequence::Play()
{
    if (_started)
    {
        return;
    }
    _started = true;
    _playing = true;
    PlayNext();
}

void GTweenSequence::PlayNext()
{
    if (_listTweener.empty())
    {
        cur = nullptr;
        _playing = false;
        if (_onComplete)
        {
            // Moved out before the call, so the callback may set a new one or kill the sequence
            // without destroying the function that is running.
            auto onComplete = std::move(_onComplete);
            _onComplete = nullptr;
            onComplete();
        }
        return;
    }
    cur = &_listTweener.front();
    const unsigned generation = _generation;
    auto self = shared_from_this();
    SequenceInfo& last = cur->back();
    last.GTweener.OnComplete([self, generation] { self->OnStepComplete(generation); });
    for (SequenceInfo& entry : *cur)
    {
        entry.GTweener.SetPaused(false);
    }
}

void GTweenSequence::OnStepComplete(unsigned generation)
{
    // After one Kill _generation is 1, so a completion registered with 0 stops here.
    if (generation != _generation || cur == nullptr)
    {
        return;
    }
    // Copied, because pop_front frees the step that holds it.
    auto callback = cur->back().OnGTweenerComplete;
    cur = nullptr;
    _listTweener.pop_front();
    if (callback)
    {
        callback();
    }
    if (generation != _generation)
    {
        return; // killed by the step's own callback
    }
    PlayNext();
}

void GTweenSequence::Kill()
{
    ++_generation;
    for (auto& step : _listTweener)
    {
        for (SequenceInfo& entry : step)
        {
            entry.GTweener.Kill(false);
        }
    }
    _listTweener.clear();
    cur = nullptr;
    _playing = false;
    _onComplete = nullptr;
    // Marks the sequence as used, so Play after Kill does nothing.
    _started = true;
}

} // namespace Game::UI::ItemEx
