// Steps of UI tweens played one after another: the result screen's sliders and the shop's rows.
#pragma once

#include "ui/UITweens.h"

#include <functional>
#include <list>
#include <memory>
#include <vector>

namespace Game::UI::ItemEx
{

// One entry of a sequence: a running UI tween (paused while it waits for its step) and the callback
// run when it ends its step (may be empty).
struct SequenceInfo
{
    Gui::TweenHandle GTweener;
    std::function<void()> OnGTweenerComplete;

    SequenceInfo(Gui::TweenHandle tween, std::function<void()> onComplete = {})
        : GTweener(tween), OnGTweenerComplete(std::move(onComplete))
    {
    }
};

// A step is a group of tweens that start together; it ends when the tween of its last-added entry
// completes (that entry's callback is the step's callback), and the next step starts then. The tweens
// are made by the caller (running) and paused here in the same frame, so they do not move before their
// step. A sequence keeps itself alive while a step plays (its completion handler holds it), so the
// caller may drop its pointer after Play. One run per sequence: a finished sequence is empty.
// Main thread only; callbacks may kill the sequence or dispose the tweens' targets.
class GTweenSequence : public std::enable_shared_from_this<GTweenSequence>
{
public:
    // A new empty sequence.
    static std::shared_ptr<GTweenSequence> CreateSequ();

    // Pauses the entry's tween and appends a step holding only it.
    GTweenSequence& Append(SequenceInfo tween);
    // Pauses the entry's tween and adds it to the last step, whose last entry it becomes. Without a
    // step nothing happens (the tween is left as it is).
    GTweenSequence& AppendTweenSyn(SequenceInfo tween);
    // The callback run once the last step has finished (or at once by Play when there is no step).
    void OnComplete(std::function<void()> onSequCallback);
    // Starts the first step; on an empty sequence runs the completion at once. A second Play does nothing.
    void Play();
    // Kills the tweens of every step, playing or waiting, without completing them: no further callback
    // runs. Safe before Play and after the end.
    void Kill();
    // Does nothing.
    void Join(Gui::TweenHandle) {}

    bool IsPlaying() const { return _playing; }
    std::size_t StepCount() const { return _listTweener.size(); }

private:
    GTweenSequence() = default;
    void PlayNext();
    void OnStepComplete(unsigned generation);

    std::list<std::vector<SequenceInfo>> _listTweener;
    std::vector<SequenceInfo>* cur = nullptr;
    std::function<void()> _onComplete;
    bool _playing = false;
    bool _started = false;
    // Changes at every Kill, so a late completion of a killed step does nothing.
    unsigned _generation = 0;
};

} // namespace Game::UI::ItemEx
