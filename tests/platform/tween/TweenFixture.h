// A tween manager and a few plain values to animate, shared by the tween tests.
#pragma once

#include "tween/TweenManager.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

class TweenFixture : public ::testing::Test
{
protected:
    static constexpr float Frame = 1.0f / 60.0f;

    Tween::TweenManager tweens;
    float value = 0.0f;
    Tween::Vec3 point{};
    std::vector<std::string> log;

    // Tweens `value` to `end` over `duration`.
    Tween::TweenHandle ValueTo(float end, float duration)
    {
        return tweens.To([this] { return value; }, [this](float v) { value = v; }, end, duration);
    }

    Tween::TweenHandle PointTo(Tween::Vec3 end, float duration)
    {
        return tweens.To([this] { return point; }, [this](Tween::Vec3 v) { point = v; }, end, duration);
    }

    // Advances the manager by `seconds` in steps of `step`.
    void Run(float seconds, float step = Frame)
    {
        for (float t = 0.0f; t < seconds - 1e-6f; t += step)
        {
            tweens.Update(step, step);
        }
    }

    // A hook that writes `entry` into the log.
    std::function<void()> Note(std::string entry)
    {
        return [this, entry] { log.push_back(entry); };
    }
};
