// Frame time: scaled and unscaled deltas, time scale, frame count and the target frame rate.
#pragma once

#include <cstdint>

namespace Engine
{

// The clock of one application, advanced once per frame before input is read.
// In the headless back end every frame lasts exactly 1/60 s of unscaled time, and the real time
// since start-up is that simulated clock too, so headless runs are repeatable.
class Time
{
public:
    // Scaled seconds since the previous frame (UnscaledDeltaTime * TimeScale).
    float DeltaTime() const { return _deltaTime; }
    // Seconds since the previous frame, ignoring the time scale, at most MaximumDeltaTime.
    float UnscaledDeltaTime() const { return _unscaledDeltaTime; }
    // Scaled seconds since the first frame.
    double TimeSinceStart() const { return _time; }
    // Unscaled seconds since the first frame.
    double UnscaledTime() const { return _unscaledTime; }
    // Seconds of the back end's clock since the application started (keeps running while the time
    // scale is 0).
    double RealtimeSinceStartup() const { return _realtime; }
    // The number of the current frame; the first frame is 1, 0 before it.
    std::int64_t FrameCount() const { return _frameCount; }

    float TimeScale() const { return _timeScale; }
    // Scales DeltaTime from the next frame on; negative values are taken as 0.
    void SetTimeScale(float scale) { _timeScale = scale < 0 ? 0 : scale; }

    // Frames per second the window back end paces to; 0 or less runs unpaced. 60 by default.
    int TargetFrameRate() const { return _targetFrameRate; }
    void SetTargetFrameRate(int framesPerSecond) { _targetFrameRate = framesPerSecond; }

    static constexpr float MaximumDeltaTime = 1.0f / 3.0f;

    // Starts a new frame whose back-end clock reads `realtime`; called by the Application.
    void BeginFrame(double realtime);

private:
    float _deltaTime = 0;
    float _unscaledDeltaTime = 0;
    double _time = 0;
    double _unscaledTime = 0;
    double _realtime = 0;
    double _lastRealtime = 0;
    std::int64_t _frameCount = 0;
    float _timeScale = 1;
    int _targetFrameRate = 60;
};

} // namespace Engine
