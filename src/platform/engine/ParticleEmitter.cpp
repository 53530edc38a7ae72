// Particle emission, simulation and drawing.
#include "engine/ParticleEmitter.h"

#include "engine/Application.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Renderer.h"
#include "engine/Texture.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Engine
{
namespace
{
// Does not clamp t; Draw passes a value already limited to 0 to 1.
Color Lerp(Color a, Color b, float t)
{
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
} // namespace

// Copies the base part and the settings only. Live particles, the emission state and the stop
// callback are not taken over from the other emitter.
ParticleEmitter::ParticleEmitter(const ParticleEmitter& other) : Drawable(other), _settings(other._settings)
{
}

void ParticleEmitter::ForEmitters(bool withChildren, const std::function<void(ParticleEmitter&)>& action)
{
    if (!withChildren)
    {
        action(*this);
        return;
    }
    for (ParticleEmitter* emitter : Object().GetComponentsInChildren<ParticleEmitter>(true))
    {
        action(*emitter);
    }
}

void ParticleEmitter::Play(bool withChildren)
{
    ForEmitters(withChildren, [](ParticleEmitter& emitter) { emitter.StartCycle(); });
}

// Restarts the cycle without removing particles still in flight; Clear does that. Setting
// _aliveSincePlay arms the stop callback for this run.
void ParticleEmitter::StartCycle()
{
    _emitting = true;
    _aliveSincePlay = true;
    _cycleTime = 0;
    _emitDebt = 0;
    Emit(_settings.burst);
}

// Ends emission only: particles already out keep moving in Simulate until their lifetime is over.
void ParticleEmitter::Stop(bool withChildren)
{
    ForEmitters(withChildren, [](ParticleEmitter& emitter) { emitter._emitting = false; });
}

void ParticleEmitter::Clear(bool withChildren)
{
    ForEmitters(withChildren, [](ParticleEmitter& emitter) { emitter._particles.clear(); });
}

void ParticleEmitter::Emit(int count)
{
    if (count <= 0)
    {
        return;
    }
    const Transform& transform = GetTransform();
    const Vector3 origin = transform.Position();
    // The 90 degrees make an unrotated emitter shoot along +y.
    const float up = 90.0f + transform.WorldRotationZ();
    std::uniform_real_distribution<float> unit(-0.5f, 0.5f);
    for (int i = 0; i < count; ++i)
    {
        // The spread is the full angle of the cone: with a spread of 30 and no rotation,
        // directions lie between 75 and 105 degrees.
        const float degrees = up + unit(_random) * _settings.spread;
        const float radians = degrees * std::numbers::pi_v<float> / 180.0f;
        Particle particle;
        particle.position = origin;
        particle.velocity = {std::cos(radians) * _settings.speed, std::sin(radians) * _settings.speed};
        particle.rotation = unit(_random) * 360.0f;
        _particles.push_back(particle);
    }
}

void ParticleEmitter::Simulate(float seconds)
{
    if (seconds < 0)
    {
        return;
    }
    for (Particle& particle : _particles)
    {
        particle.age += seconds;
        // Velocity changes before position, so the move uses the new speed: 10 upwards with
        // gravity 10 over 0.1 s becomes 9, and the particle rises 0.9.
        particle.velocity.y -= _settings.gravity * seconds;
        particle.position.x += particle.velocity.x * seconds;
        particle.position.y += particle.velocity.y * seconds;
    }
    const float lifetime = _settings.lifetime;
    // Ageing and removal come before emission, so particles emitted below start at age 0 and first
    // move in the next call.
    std::erase_if(_particles, [lifetime](const Particle& particle) { return particle.age >= lifetime; });

    if (_emitting)
    {
        float left = seconds;
        // Splits a long time step at the cycle ends so that no burst is skipped. A looping cycle
        // of 1 s given 2.5 s from its start runs steps of 1, 1 and 0.5 and fires two more bursts.
        while (_emitting && left > 0)
        {
            // The lower bound keeps the loop finite: with a duration of 0 each step would be 0 and
            // `left` would never shrink.
            const float duration = std::max(_settings.duration, 1e-3f);
            const float step = std::min(left, duration - _cycleTime);
            _emitDebt += _settings.rate * step;
            const int count = static_cast<int>(_emitDebt);
            // The fraction carries over to later steps. At a rate of 25, a step of 0.1 s owes 2.5,
            // emits 2 and keeps 0.5; the next one owes 3 and emits 3.
            _emitDebt -= static_cast<float>(count);
            Emit(count);
            _cycleTime += step;
            left -= step;
            if (_cycleTime >= duration)
            {
                if (_settings.loop)
                {
                    _cycleTime = 0;
                    Emit(_settings.burst);
                }
                else
                {
                    _emitting = false;
                }
            }
        }
    }
    if (_aliveSincePlay && !IsAlive())
    {
        // Cleared before the callback, so it runs once per Play, and a callback that calls Play
        // again arms it anew. No member is touched after the call, since the object may be gone.
        _aliveSincePlay = false;
        if (_onStopped)
        {
            // The callback may replace itself or destroy the object: call a copy.
            auto callback = _onStopped;
            callback();
        }
    }
}

void ParticleEmitter::OnEnable()
{
    if (_settings.playOnAwake)
    {
        Play(false);
    }
}

void ParticleEmitter::Update()
{
    Simulate(GetApplication().GetTime().DeltaTime());
}

void ParticleEmitter::Draw(Renderer& renderer, const Camera& camera)
{
    if (!_settings.texture || _particles.empty())
    {
        return;
    }
    const float ppu = camera.PixelsPerUnit();
    const Vector3 scale = GetTransform().LossyScale();
    // The absolute value keeps the size positive when the object is mirrored by a negative x
    // scale.
    const float scaleFactor = std::fabs(scale.x);
    const float screenHeight = static_cast<float>(renderer.ScreenSize().y);
    for (const Particle& particle : _particles)
    {
        const float t = std::clamp(particle.age / std::max(_settings.lifetime, 1e-3f), 0.0f, 1.0f);
        const float size = (_settings.size + (_settings.sizeEnd - _settings.size) * t) * scaleFactor * ppu;
        const Color color = Lerp(_settings.color, _settings.colorEnd, t);
        if (size <= 0.0f || color.a <= 0.0f)
        {
            continue;
        }
        const Vector3 screen = camera.WorldToScreenPoint(particle.position);
        // Camera points count y from the bottom and the destination from the top, so y is flipped:
        // on a screen 600 high, y 500 with size 20 puts the upper edge at 90.
        const Rect destination{screen.x - size / 2, screenHeight - screen.y - size / 2, size, size};
        renderer.DrawTexture(*_settings.texture, RectInt{}, destination, color, particle.rotation);
    }
}

std::optional<Rect> ParticleEmitter::ScreenRect(const Camera& camera, Renderer& /*renderer*/) const
{
    if (!_settings.texture || _particles.empty())
    {
        return std::nullopt;
    }
    const float ppu = camera.PixelsPerUnit();
    // The bounds start inside out so that the first particle replaces all four; the list is not
    // empty here.
    float left = 1e30f;
    float bottom = 1e30f;
    float right = -1e30f;
    float top = -1e30f;
    // Uses the larger of the start and end sizes for every particle instead of its size at its
    // current age.
    const float half =
        std::max(_settings.size, _settings.sizeEnd) * std::fabs(GetTransform().LossyScale().x) * ppu / 2;
    for (const Particle& particle : _particles)
    {
        const Vector3 screen = camera.WorldToScreenPoint(particle.position);
        left = std::min(left, screen.x - half);
        right = std::max(right, screen.x + half);
        bottom = std::min(bottom, screen.y - half);
        top = std::max(top, screen.y + half);
    }
    // Stays in the camera's bottom-up coordinates, without the flip Draw makes.
    return Rect{left, bottom, right - left, top - bottom};
}

} // namespace Engine
