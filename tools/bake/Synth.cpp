// Additive synthesis of recipe events with envelopes, glides, vibrato, filtered noise and echo.
#include "Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Bake
{
namespace
{
constexpr double TwoPi = 2.0 * std::numbers::pi;

// Gives the gain at `t` seconds into an event whose note is held for `held` seconds. With attack
// 0.1, decay 0.2, sustain 0.5, release 0.4 and held 0.2, the level at release is 0.75, and at t =
// 0.4 half of the release has passed, giving 0.375.
double EnvelopeAt(const Envelope& envelope, double held, double t)
{
    auto beforeRelease = [&](double time)
    {
        if (time < envelope.attack)
        {
            return envelope.attack > 0 ? time / envelope.attack : 1.0;
        }
        const double intoDecay = time - envelope.attack;
        if (intoDecay < envelope.decay && envelope.decay > 0)
        {
            return 1.0 - (1.0 - envelope.sustain) * (intoDecay / envelope.decay);
        }
        return envelope.sustain;
    };
    if (t < held)
    {
        return beforeRelease(t);
    }
    // The release falls from the level actually reached, not from sustain, so a note let go during
    // its attack or decay does not jump.
    const double level = beforeRelease(held);
    const double intoRelease = t - held;
    if (envelope.release <= 0 || intoRelease >= envelope.release)
    {
        return 0;
    }
    return level * (1.0 - intoRelease / envelope.release);
}

// `phase` counts cycles, not radians, and only its fraction matters. Bell and Noise give 0 here
// because RenderEvent computes them itself.
double WaveAt(Wave wave, double phase)
{
    const double cycle = phase - std::floor(phase);
    switch (wave)
    {
    case Wave::Sine:
        return std::sin(TwoPi * cycle);
    case Wave::Triangle:
        // Rises from -1 at the cycle's start to 1 at its middle, then falls back to -1.
        return cycle < 0.5 ? 4 * cycle - 1 : 3 - 4 * cycle;
    case Wave::Square:
        return cycle < 0.5 ? 0.7 : -0.7;
    case Wave::Saw:
        return 0.8 * (2 * cycle - 1);
    case Wave::Bell:
    case Wave::Noise:
        break;
    }
    return 0;
}

// Small deterministic generator for noise (xorshift32).
struct Noise
{
    // Must not be 0, since xorshift would then stay at 0 for good. Render replaces a zero seed
    // with 1.
    unsigned state;
    double Next()
    {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        // Dividing by 2^31 maps the 32-bit state to 0..2, and the subtraction shifts it to -1..1.
        return static_cast<double>(state) / 2147483648.0 - 1.0;
    }
};

// Adds one event onto `out`, so overlapping events mix. The generator is shared between events,
// which makes the noise of one depend on the noise events rendered before it.
void RenderEvent(const SoundEvent& event, int rate, Noise& noise, std::vector<double>& out)
{
    // The release comes after the held duration. At 1000 samples a second, start 0.5, duration 0.2
    // and release 0.1 fill samples 500 to 799.
    const double total = event.duration + event.envelope.release;
    const auto first = static_cast<std::size_t>(std::llround(event.start * rate));
    const auto count = static_cast<std::size_t>(std::llround(total * rate));
    if (out.size() < first + count)
    {
        out.resize(first + count, 0.0);
    }
    const double dt = 1.0 / rate;
    if (event.wave == Wave::Noise)
    {
        // One-pole low-pass and high-pass filters shape the burst.
        const double lowAlpha = event.lowpass > 0 ? 1.0 - std::exp(-TwoPi * event.lowpass * dt) : 1.0;
        // With no high-pass, `slow` stays 0. With no low-pass, the factor of 1 above lets the
        // noise through unfiltered.
        const double highAlpha = event.highpass > 0 ? 1.0 - std::exp(-TwoPi * event.highpass * dt) : 0.0;
        double low = 0;
        double slow = 0;
        for (std::size_t i = 0; i < count; ++i)
        {
            low += lowAlpha * (noise.Next() - low);
            slow += highAlpha * (low - slow);
            // `slow` follows the low frequencies, so subtracting it leaves the higher ones.
            const double value = event.highpass > 0 ? low - slow : low;
            out[first + i] += value * event.gain * EnvelopeAt(event.envelope, event.duration, i * dt);
        }
        return;
    }
    const double voices = static_cast<double>(event.pitches.size());
    for (double pitch : event.pitches)
    {
        double phase = 0;
        // The ratio is taken from the first pitch and applied to every voice, so a chord keeps its
        // intervals: 200 and 300 gliding to 400 end at 400 and 600.
        const double ratio = event.glideTo > 0 ? event.glideTo / event.pitches.front() : 1.0;
        for (std::size_t i = 0; i < count; ++i)
        {
            const double t = i * dt;
            double frequency = pitch;
            if (ratio != 1.0 && event.duration > 0)
            {
                // The power makes the glide even in musical intervals, and the cap at 1 holds the
                // target pitch through the release.
                frequency *= std::pow(ratio, std::min(t / event.duration, 1.0));
            }
            if (event.vibratoRate > 0)
            {
                // The depth is in semitones, twelve to an octave: a depth of 1 swings the
                // frequency by a factor of up to about 1.059 either way.
                frequency *=
                    std::pow(2.0, event.vibratoDepth / 12.0 * std::sin(TwoPi * event.vibratoRate * t));
            }
            // Summing the phase step by step keeps the wave continuous while the frequency
            // changes. It is left unwrapped because the bell's partials are not whole multiples,
            // and wrapping would make them jump.
            phase += frequency * dt;
            double value;
            if (event.wave == Wave::Bell)
            {
                // A struck bar: the fundamental with quickly fading inharmonic partials.
                value = std::sin(TwoPi * phase) + 0.45 * std::exp(-t * 9) * std::sin(TwoPi * phase * 2.76) +
                        0.25 * std::exp(-t * 16) * std::sin(TwoPi * phase * 5.4);
                // The partials can add up to 1.7 at most, which this brings down to about 1.02.
                value *= 0.6;
            }
            else
            {
                value = WaveAt(event.wave, phase);
            }
            // Dividing by the square root of the voice count keeps chords from growing too loud:
            // each of four voices plays at half gain.
            out[first + i] +=
                value * event.gain / std::sqrt(voices) * EnvelopeAt(event.envelope, event.duration, t);
        }
    }
}
} // namespace

// Mixes all events first, then applies echo, cuts or wraps to the final length, fades, and levels
// last, so the peak is measured on the finished sound.
std::vector<float> Render(const SoundRecipe& recipe)
{
    const int rate = recipe.sampleRate;
    std::vector<double> mix;
    Noise noise{recipe.seed == 0 ? 1u : recipe.seed};
    for (const SoundEvent& event : recipe.events)
    {
        RenderEvent(event, rate, noise, mix);
    }
    // Fixed before the echo lengthens the mix, so without a set length a sound that does not loop
    // still ends where its events end.
    const std::size_t length =
        recipe.length > 0 ? static_cast<std::size_t>(std::llround(recipe.length * rate)) : mix.size();
    if (recipe.echoDelay > 0 && recipe.echoFeedback > 0)
    {
        const auto delay = static_cast<std::size_t>(std::llround(recipe.echoDelay * rate));
        if (delay > 0)
        {
            // Let the echo ring out (looping sounds wrap it around below).
            const std::size_t tail = static_cast<std::size_t>(recipe.echoDelay * rate * 6);
            mix.resize(std::max(mix.size(), length) + tail, 0.0);
            // Going forwards reads samples that already hold echo, so repeats feed further
            // repeats: feedback 0.5 gives 0.5, 0.25, 0.125 and so on.
            for (std::size_t i = delay; i < mix.size(); ++i)
            {
                mix[i] += mix[i - delay] * recipe.echoFeedback;
            }
        }
    }
    std::vector<double> shaped(length, 0.0);
    // The length check also protects the remainder below from a division by zero.
    for (std::size_t i = 0; i < mix.size() && length > 0; ++i)
    {
        if (i < length)
        {
            shaped[i] += mix[i];
        }
        else if (recipe.loop)
        {
            // With a length of 1000, sample 2300 lands on 300, so a tail may wrap several times.
            shaped[i % length] += mix[i];
        }
    }
    if (!recipe.loop)
    {
        // A short fade avoids a click where the length cuts a tail.
        const std::size_t fade = std::min<std::size_t>(length, static_cast<std::size_t>(rate / 200));
        // Counts back from the end, so the last sample becomes exactly 0. The fade lasts 5 ms, or
        // 220 samples at 44100. Loops skip it because it would leave a dip at the seam.
        for (std::size_t i = 0; i < fade; ++i)
        {
            shaped[length - 1 - i] *= static_cast<double>(i) / static_cast<double>(fade);
        }
    }
    double peak = 0;
    for (double& value : shaped)
    {
        value *= recipe.gain;
        peak = std::max(peak, std::abs(value));
    }
    // One factor for the whole sound, so its shape is kept. A peak of 1.9 gives 0.5, while a peak
    // of 0.95 or less is left alone and never raised.
    const double limit = peak > 0.95 ? 0.95 / peak : 1.0;
    std::vector<float> samples(length);
    for (std::size_t i = 0; i < length; ++i)
    {
        samples[i] = static_cast<float>(shaped[i] * limit);
    }
    return samples;
}

} // namespace Bake
