// Value, bar width and title of progress bars.
#include "ui/ProgressBar.h"

#include "ui/Toolkit.h"

#include <algorithm>
#include <cmath>

namespace Gui
{

// Holds a value and its limits and shows them through two optional children. Setters store their
// argument and call Refresh, which works out bar width and title anew from the fields; until
// SetupAfterChildren has found the children, nothing visible changes. A tween writes the same
// value, so SetValue, TweenValue and Dispose kill a running one first.
ProgressBar::ProgressBar() : Component(ObjectKind::ProgressBar) {}

void ProgressBar::SetMin(double min)
{
    _min = min;
    Refresh();
}

void ProgressBar::SetMax(double max)
{
    _max = max;
    Refresh();
}

void ProgressBar::SetValue(double value)
{
    _tween.Kill(false);
    _value = value;
    Refresh();
}

void ProgressBar::SetTitleType(ProgressTitleType type)
{
    _titleType = type;
    Refresh();
}

TweenHandle ProgressBar::TweenValue(double value, float duration)
{
    _tween.Kill(false);
    if (GetToolkit() == nullptr)
    {
        SetValue(value);
        return {};
    }
    _tween = GetToolkit()
                 ->Tweens()
                 .ToValue(static_cast<float>(_value), static_cast<float>(value), duration)
                 .SetTarget(this)
                 .OnUpdate(
                     [this, start = _value, value](float t)
                     {
                         // Writes the field directly, because SetValue would kill the tween
                         // running this callback.
                         _value = start + (value - start) * t;
                         Refresh();
                     });
    return _tween;
}

void ProgressBar::SetupAfterChildren()
{
    _bar = GetChild("bar");
    _title = GetChild("title");
    // Measured before Refresh shortens the bar, which must still have its full width here.
    _barFull = _bar != nullptr ? _bar->Width() : 0.0f;
    Refresh();
}

void ProgressBar::SetSize(float width, float height)
{
    // Taken before the base call changes Width(): growing from 200 to 250 lifts a full width of
    // 180 to 230.
    const float dw = std::max(0.0f, width) - Width();
    Component::SetSize(width, height);
    if (_bar != nullptr)
    {
        _barFull = std::max(0.0f, _barFull + dw);
        Refresh();
    }
}

void ProgressBar::Dispose()
{
    _tween.Kill(false);
    Component::Dispose();
}

void ProgressBar::Refresh()
{
    const double range = _max - _min;
    // Limits 0 and 200 with value 50 give 0.25, so a full width of 120 becomes 30. An empty or
    // reversed range gives 0 and avoids the division.
    const double fraction = range > 0.0 ? std::clamp((_value - _min) / range, 0.0, 1.0) : 0.0;
    if (_bar != nullptr)
    {
        _bar->SetWidth(static_cast<float>(std::round(_barFull * fraction)));
    }
    if (_title != nullptr)
    {
        // The title's numbers are not clamped: 250 of 200 reads "250/200", while the percentage
        // stops at 100.
        const long long v = std::llround(_value);
        const long long m = std::llround(_max);
        std::string text;
        switch (_titleType)
        {
        case ProgressTitleType::Percent:
            text = std::to_string(std::llround(fraction * 100.0)) + "%";
            break;
        case ProgressTitleType::ValueAndMax:
            text = std::to_string(v) + "/" + std::to_string(m);
            break;
        case ProgressTitleType::Value:
            text = std::to_string(v);
            break;
        case ProgressTitleType::Max:
            text = std::to_string(m);
            break;
        }
        _title->SetText(text);
    }
}

} // namespace Gui
