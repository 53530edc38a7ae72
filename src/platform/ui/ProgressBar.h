// A progress bar: a value between a minimum and a maximum, shown by the width of its "bar" child.
#pragma once

#include "ui/Component.h"
#include "ui/UITweens.h"

namespace Gui
{

// What the "title" child shows.
enum class ProgressTitleType
{
    Percent, // "42%"
    ValueAndMax, // "42/100"
    Value, // "42"
    Max, // "100"
};

// The child "bar" stretches from 0 to its full width as the value goes from min to max; the child
// "title" (a text field) shows the value as the title type says.
class ProgressBar : public Component
{
public:
    ProgressBar();

    double Min() const { return _min; }
    void SetMin(double min);
    double Max() const { return _max; }
    void SetMax(double max);
    double Value() const { return _value; }
    void SetValue(double value);
    ProgressTitleType TitleType() const { return _titleType; }
    void SetTitleType(ProgressTitleType type);
    // Moves the value to `value` over `duration` seconds; the returned tween may be eased, delayed,
    // paused or killed. A later SetValue or TweenValue replaces it.
    TweenHandle TweenValue(double value, float duration);

    void SetupAfterChildren() override;
    void SetSize(float width, float height) override;
    void Dispose() override;

private:
    void Refresh();

    double _min = 0.0;
    double _max = 100.0;
    double _value = 50.0;
    ProgressTitleType _titleType = ProgressTitleType::Percent;
    Object* _bar = nullptr;
    Object* _title = nullptr;
    float _barFull = 0.0f;
    TweenHandle _tween;
};

} // namespace Gui
