// Rendering of recipes and their encoding as Ogg Vorbis.
#include "Synth.h"

#include "OggEncoder.h"
#include "SoundRecipe.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

namespace
{
// Renders recipe texts to float samples at 44100 per second and checks length, level and looping,
// then encodes such samples as Ogg. `Parse` turns a text into a recipe for the tests; on a parse
// error it records a failure and returns a default recipe, so the calling test runs on.
Bake::SoundRecipe Parse(const char* text)
{
    std::string error;
    auto recipe = Bake::ParseSoundRecipe(text, &error);
    EXPECT_TRUE(recipe.has_value()) << error;
    return recipe.value_or(Bake::SoundRecipe{});
}
} // namespace

TEST(Synth, LengthDefaultsToTheLastRelease)
{
    const auto samples = Bake::Render(Parse("tone sine A4 dur 0.2 adsr 0.01 0.05 0.5 0.3\n"));
    EXPECT_EQ(samples.size(), 22050u); // 0.2 s held + 0.3 s release
}

TEST(Synth, StaysWithinFullScaleAndIsDeterministic)
{
    // The gains and the stacked square notes ask for far more than full scale, so the limit below
    // is really put to work.
    const char* text = "gain 4\nchord square C4+E4+G4 dur 0.2\nnoise dur 0.1 gain 2\n";
    const auto first = Bake::Render(Parse(text));
    const auto second = Bake::Render(Parse(text));
    EXPECT_EQ(first, second);
    // The comparison ignores the sign but returns the sample itself, which may be negative, hence
    // the outer `abs`.
    const float peak = std::abs(*std::max_element(
        first.begin(), first.end(), [](float a, float b) { return std::abs(a) < std::abs(b); }));
    EXPECT_LE(peak, 0.951f);
    EXPECT_GT(peak, 0.5f);
}

TEST(Synth, LoopWrapsTailsOntoTheStart)
{
    // A note that starts just before the end rings on at the start of the loop.
    const auto looped = Bake::Render(Parse("length 1\nloop\ntone sine A4 at 0.9 dur 0.3 adsr 0 0 1 0\n"));
    // The note would last until 1.2 s; without `loop` the 0.2 s past the length are dropped.
    const auto cut = Bake::Render(Parse("length 1\ntone sine A4 at 0.9 dur 0.3 adsr 0 0 1 0\n"));
    ASSERT_EQ(looped.size(), 44100u);
    ASSERT_EQ(cut.size(), 44100u);
    auto energy = [](const std::vector<float>& samples, std::size_t from, std::size_t to)
    {
        double sum = 0;
        for (std::size_t i = from; i < to; ++i)
            sum += samples[i] * samples[i];
        return sum;
    };
    // 4410 samples are 0.1 s, half of the wrapped tail.
    EXPECT_GT(energy(looped, 0, 4410), 100.0);
    EXPECT_EQ(energy(cut, 0, 4410), 0.0);
}

TEST(OggEncoder, WritesAnOggVorbisStream)
{
    const auto samples = Bake::Render(Parse("tone sine A4 dur 0.3\n"));
    std::string error;
    const auto ogg = Bake::EncodeOgg(samples, 44100, 0.5f, &error);
    ASSERT_TRUE(ogg.has_value()) << error;
    ASSERT_GT(ogg->size(), 100u);
    EXPECT_EQ(std::string(ogg->begin(), ogg->begin() + 4), "OggS");
    // The `- 1` leaves the literal's closing zero out of the search.
    EXPECT_NE(std::search(ogg->begin(), ogg->end(), std::begin("vorbis"), std::end("vorbis") - 1),
              ogg->end());
    EXPECT_EQ(*ogg, *Bake::EncodeOgg(samples, 44100, 0.5f, &error)); // same bytes every time
}
