// Sound recipes: small text files that describe a sound as tones, chords, note runs and noise.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Bake
{

enum class Wave
{
    Sine,
    Triangle,
    Square,
    Saw,
    Bell,
    Noise,
};

// Attack, decay and release in seconds, sustain as a level of 0..1.
struct Envelope
{
    double attack = 0.005;
    double decay = 0.05;
    double sustain = 0.7;
    double release = 0.08;
};

// One sounding event: a voice per pitch (a chord has several), starting at `start` and held
// for `duration` before its release. `glideTo` (Hz, 0 for none) sweeps every voice's pitch
// exponentially over the held time. Noise ignores the pitches and may be filtered.
struct SoundEvent
{
    Wave wave = Wave::Sine;
    std::vector<double> pitches;
    double glideTo = 0;
    double start = 0;
    double duration = 0.1;
    double gain = 0.5;
    Envelope envelope;
    double vibratoRate = 0;
    double vibratoDepth = 0;
    double lowpass = 0;
    double highpass = 0;
};

// A whole recipe. `length` 0 means: as long as the last event's release.
struct SoundRecipe
{
    int sampleRate = 44100;
    double length = 0;
    double gain = 0.8;
    bool loop = false;
    double echoDelay = 0;
    double echoFeedback = 0;
    unsigned seed = 1;
    std::vector<SoundEvent> events;
};

// Parses a recipe. The format, one statement per line; a word beginning
// with '#' starts a comment:
//   length <time>          total length (cut with a short fade, or wrapped when looping)
//   gain <g>               master gain before the final peak limit
//   bpm <n>                lets times be written in beats: "2b", "0.5b"
//   loop                   the sound is a loop: tails past the end wrap to the start
//   echo <time> <feedback> one feedback delay
//   seed <n>               seed of the noise generator (output is deterministic)
//   tone <wave> <pitch> [options]                one voice
//   chord <wave> <pitch>+<pitch>+... [options]   several voices at once
//   notes <wave> step <time> [options] : <pitch or .> ...  a run, one note per step, "." rests;
//                          each note lasts one step unless dur says otherwise
//   noise [options]                              a noise burst
// options: at <time>, dur <time>, gain <g>, adsr <a> <d> <s> <r>, to <pitch> (glide),
//          vib <rate> <depth in semitones>, lowpass <hz>, highpass <hz>.
// Waves: sine, triangle, square, saw, bell. Pitches: note names (C4, F#5, Bb3) or Hz.
// Times: seconds, or beats with a 'b' suffix. None with "line N: reason" in `error` when a
// line is malformed.
std::optional<SoundRecipe> ParseSoundRecipe(std::string_view text, std::string* error);

// The frequency of a note name such as "A4" (440 Hz), "C#5" or "Eb3", or of a number in Hz;
// none when the text is neither.
std::optional<double> ParsePitch(std::string_view text);

} // namespace Bake
