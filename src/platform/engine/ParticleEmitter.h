// Particle emitters: bursts and streams of small fading sprites.
#pragma once

#include "engine/Drawable.h"
#include "engine/Math.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <vector>

namespace Engine
{

class Texture;

// What one emitter makes; every value is in world units and seconds.
struct ParticleSettings
{
    std::shared_ptr<Texture> texture;
    // Particles made at the start of each cycle.
    int burst = 0;
    // Particles made per second while the emitter emits ("emission rate over time").
    float rate = 0;
    // Each particle's life ("start lifetime").
    float lifetime = 1;
    // Start speed, and the width in degrees of the cone of directions around the object's up
    // (its world z rotation turns it); 360 sends them every way.
    float speed = 0;
    float spread = 0;
    // Size (width and height) at birth and at death, and colour at birth and at death.
    float size = 0.3f;
    float sizeEnd = 0.3f;
    Color color = Color::White();
    Color colorEnd = Color::White();
    // Downward acceleration.
    float gravity = 0;
    // One cycle lasts `duration`; a looping emitter starts a new cycle (and a new burst) after each.
    float duration = 1;
    bool loop = false;
    // Plays when the component is enabled (also after its object is activated again).
    bool playOnAwake = false;
};

// Emits particles from its object's position and draws them as tinted copies of the texture, in
// world space (particles stay where they were born when the object moves). Play starts a cycle:
// the burst at once, then `rate` per second until the cycle ends; a non-looping emitter then stops
// emitting, a looping one begins the next cycle. Stop ends the emission; the particles alive live
// out their lifetime. The emitter is alive while it emits or has particles; when it stops being
// alive after a Play, the stopped callback runs once (it may deactivate or destroy the object).
// Play and Stop with `withChildren` also play or stop the emitters of the object's descendants.
// Particles advance in Update by the scaled frame time; a deactivated object's particles freeze.
// The random numbers come from a per-emitter generator with a fixed seed, so headless runs repeat.
class ParticleEmitter : public Drawable
{
public:
    ParticleEmitter() = default;
    explicit ParticleEmitter(ParticleSettings settings) : _settings(std::move(settings)) {}
    // Copies the settings and the sorting, not the particles or the callback.
    ParticleEmitter(const ParticleEmitter& other);

    const ParticleSettings& Settings() const { return _settings; }
    ParticleSettings& MutableSettings() { return _settings; }
    float EmissionRate() const { return _settings.rate; }
    void SetEmissionRate(float rate) { _settings.rate = rate < 0 ? 0 : rate; }
    float StartLifetime() const { return _settings.lifetime; }

    void Play(bool withChildren = true);
    void Stop(bool withChildren = true);
    // Removes every live particle at once (a stopped emitter then stops being alive).
    void Clear(bool withChildren = true);
    // Emitting (a cycle under way).
    bool IsPlaying() const { return _emitting; }
    bool IsAlive() const { return _emitting || !_particles.empty(); }
    std::size_t ParticleCount() const { return _particles.size(); }
    // Makes `count` particles now, whether or not the emitter plays.
    void Emit(int count);

    // Called once each time the emitter stops being alive after a Play; replaces the earlier one.
    void SetStoppedCallback(std::function<void()> callback) { _onStopped = std::move(callback); }

    // Advances the particles by `seconds` (Update does it with the frame time).
    void Simulate(float seconds);

    void Draw(Renderer& renderer, const Camera& camera) override;
    std::optional<Rect> ScreenRect(const Camera& camera, Renderer& renderer) const override;
    std::unique_ptr<Component> Clone() const override { return std::make_unique<ParticleEmitter>(*this); }

protected:
    void OnEnable() override;
    void Update() override;

private:
    struct Particle
    {
        Vector3 position;
        Vector2 velocity;
        float age = 0;
        float rotation = 0;
    };

    void ForEmitters(bool withChildren, const std::function<void(ParticleEmitter&)>& action);
    void StartCycle();

    ParticleSettings _settings;
    std::vector<Particle> _particles;
    std::function<void()> _onStopped;
    std::mt19937 _random{20240611u};
    float _cycleTime = 0;
    float _emitDebt = 0;
    bool _emitting = false;
    bool _aliveSincePlay = false;
};

} // namespace Engine
