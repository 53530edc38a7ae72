// The sound-recipe text format.
#include "SoundRecipe.h"

#include <cmath>
#include <gtest/gtest.h>

// Runs the recipe parser on good and bad text. `ParsePitch` is tested alone first, then
// `ParseSoundRecipe` as a whole, which returns a recipe with its times already in seconds, or no
// value and one message through the error pointer.
TEST(SoundRecipe, PitchTable)
{
    struct Case
    {
        const char* text;
        double hertz;
    };
    // Notes are tuned in equal steps from A4 = 440 Hz: C4 lies nine semitones below, so 440 *
    // 2^(-9/12) = 261.626. Bare numbers are taken as hertz.
    const Case cases[] = {{"A4", 440.0},    {"C4", 261.626}, {"F#5", 739.989},
                          {"Bb3", 233.082}, {"A0", 27.5},    {"523.25", 523.25}};
    for (const Case& c : cases)
    {
        const auto pitch = Bake::ParsePitch(c.text);
        ASSERT_TRUE(pitch.has_value()) << c.text;
        EXPECT_NEAR(*pitch, c.hertz, 0.01) << c.text;
    }
    // A note needs a letter from A to G and an octave, `A10` is refused, and a plain frequency
    // must be above zero.
    for (const char* bad : {"H4", "A", "C#", "-5", "0", "A10", "Cx4"})
    {
        EXPECT_FALSE(Bake::ParsePitch(bad).has_value()) << bad;
    }
}

TEST(SoundRecipe, ReadsStatementsAndNoteRuns)
{
    std::string error;
    const auto recipe =
        Bake::ParseSoundRecipe("# a comment line\n"
                               "bpm 120\nlength 4b\nloop\ngain 0.5\necho 0.25 0.3\n"
                               "tone sine A4 to A5 at 1b dur 0.5 adsr 0.01 0.1 0.5 0.2 # tail\n"
                               "chord bell C4+E4+G4 dur 1b\n"
                               "notes triangle step 0.5b dur 0.1 at 1 : C5 . F#5\n"
                               "noise dur 0.1 lowpass 2000 highpass 100\n",
                               &error);
    ASSERT_TRUE(recipe.has_value()) << error;
    // At 120 bpm a beat lasts 0.5 s, so `4b` becomes 2.0 s.
    EXPECT_DOUBLE_EQ(recipe->length, 2.0);
    EXPECT_TRUE(recipe->loop);
    EXPECT_DOUBLE_EQ(recipe->gain, 0.5);
    EXPECT_DOUBLE_EQ(recipe->echoDelay, 0.25);
    ASSERT_EQ(recipe->events.size(), 5u); // tone, chord, two notes (one rest), noise
    EXPECT_DOUBLE_EQ(recipe->events[0].start, 0.5);
    // The `to A5` part of the tone gives the end of the glide, one octave above 440 Hz.
    EXPECT_NEAR(recipe->events[0].glideTo, 880.0, 1e-6);
    EXPECT_EQ(recipe->events[1].pitches.size(), 3u);
    EXPECT_DOUBLE_EQ(recipe->events[1].duration, 0.5);
    EXPECT_DOUBLE_EQ(recipe->events[2].start, 1.0);
    // A step of 0.5b is 0.25 s: C5 at 1.0, the rest at 1.25, F#5 at 1.5.
    EXPECT_DOUBLE_EQ(recipe->events[3].start, 1.5); // after one rest step
    // `dur 0.1` has no `b`, so it is seconds and independent of the step.
    EXPECT_DOUBLE_EQ(recipe->events[3].duration, 0.1);
    EXPECT_EQ(recipe->events[4].wave, Bake::Wave::Noise);
}

TEST(SoundRecipe, MalformedLinesNameTheirLine)
{
    struct Case
    {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"tone sine A4\nwobble 3\n", "line 2: unknown statement 'wobble'"},
        {"tone sine Q4\n", "line 1: bad pitch 'Q4'"},
        {"tone organ A4\n", "line 1: unknown wave 'organ'"},
        {"tone sine A4 at 2b\n", "line 1: a time in beats needs a bpm line first"},
        {"tone sine A4+C5\n", "line 1: a tone has one pitch; use chord"},
        {"notes sine : A4\n", "line 1: notes needs 'step <time>'"},
        {"tone sine A4 gain\n", "line 1: missing value"},
        {"length 2\n", "line 0: the recipe makes no sound"},
    };
    for (const Case& c : cases)
    {
        std::string error;
        EXPECT_FALSE(Bake::ParseSoundRecipe(c.text, &error).has_value()) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
    }
}
