// Parsing of the sound-recipe text format.
#include "SoundRecipe.h"

#include <charconv>
#include <cmath>
#include <sstream>

namespace Bake
{
namespace
{
// Reads a sound recipe line by line and collects its settings and events. ParseSoundRecipe cuts
// off comments, splits a line into words and picks a branch by the first word; a LineParser then
// walks the remaining words, reading numbers, times, pitches and options. Failures travel as empty
// optionals or false, with the reason left in the parser's `problem`, and the first one ends the
// parse with its line number. The tempo is carried from line to line, so a bpm line affects only
// the lines after it.
std::optional<double> ParseNumber(std::string_view text)
{
    if (text.empty())
    {
        return std::nullopt;
    }
    double value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // The whole text must be consumed, so "4x" fails. The finite check is needed because
    // from_chars also accepts "inf" and "nan".
    if (ec != std::errc() || ptr != end || !std::isfinite(value))
    {
        return std::nullopt;
    }
    return value;
}

// Noise is left out on purpose of the grammar: it has its own statement and can't be named as the
// wave of a tone, chord or run.
std::optional<Wave> ParseWave(std::string_view text)
{
    if (text == "sine")
        return Wave::Sine;
    if (text == "triangle")
        return Wave::Triangle;
    if (text == "square")
        return Wave::Square;
    if (text == "saw")
        return Wave::Saw;
    if (text == "bell")
        return Wave::Bell;
    return std::nullopt;
}

// Splits at any whitespace, so runs of blanks count as one separator and a carriage return before
// the line break disappears.
std::vector<std::string> Split(std::string_view line)
{
    std::vector<std::string> words;
    std::istringstream stream{std::string(line)};
    std::string word;
    while (stream >> word)
    {
        words.push_back(word);
    }
    return words;
}

// A cursor over the words of one line. It holds a reference to `words`, so the vector must outlive
// it, and `at` is the index of the next unread word. Readers move `at` forward and set `problem`
// when they fail. `step` and `durationGiven` carry what Options found but SoundEvent has no field
// for.
struct LineParser
{
    const std::vector<std::string>& words;
    std::size_t at;
    double bpm;
    std::string problem;
    bool allowStep = false;
    double step = 0;
    bool durationGiven = false;

    bool More() const { return at < words.size(); }

    std::optional<std::string> Word()
    {
        if (!More())
        {
            problem = "missing value";
            return std::nullopt;
        }
        return words[at++];
    }

    // Both bounds are inclusive.
    std::optional<double> Number(double low, double high)
    {
        const auto word = Word();
        if (!word)
        {
            return std::nullopt;
        }
        const auto value = ParseNumber(*word);
        if (!value || *value < low || *value > high)
        {
            problem = "bad number '" + *word + "'";
            return std::nullopt;
        }
        return value;
    }

    // Gives seconds. At 120 bpm, "2b" has a scale of 60 / 120 = 0.5 and becomes 1 second. The
    // 0..600 range applies to the number as written, before scaling.
    std::optional<double> Time()
    {
        const auto word = Word();
        if (!word)
        {
            return std::nullopt;
        }
        std::string_view text = *word;
        double scale = 1;
        if (!text.empty() && text.back() == 'b')
        {
            if (bpm <= 0)
            {
                problem = "a time in beats needs a bpm line first";
                return std::nullopt;
            }
            text.remove_suffix(1);
            scale = 60.0 / bpm;
        }
        const auto value = ParseNumber(text);
        if (!value || *value < 0 || *value > 600)
        {
            problem = "bad time '" + *word + "'";
            return std::nullopt;
        }
        return *value * scale;
    }

    std::optional<double> Pitch()
    {
        const auto word = Word();
        if (!word)
        {
            return std::nullopt;
        }
        const auto value = ParsePitch(*word);
        if (!value)
        {
            problem = "bad pitch '" + *word + "'";
        }
        return value;
    }

    // Reads options until the end of the line or a ':' word.
    bool Options(SoundEvent& event)
    {
        // Stopping at ":" leaves that word unread: a run uses it to find its notes, while other
        // statements then report it as unexpected. When an option is repeated, the last one wins.
        while (More() && words[at] != ":")
        {
            const std::string name = words[at++];
            // Outside a run, "step" falls through to the unknown-option error.
            if (name == "step" && allowStep)
            {
                const auto value = Time();
                if (!value)
                    return false;
                step = *value;
            }
            else if (name == "at")
            {
                const auto value = Time();
                if (!value)
                    return false;
                event.start = *value;
            }
            else if (name == "dur")
            {
                const auto value = Time();
                if (!value)
                    return false;
                event.duration = *value;
                durationGiven = true;
            }
            else if (name == "gain")
            {
                const auto value = Number(0, 4);
                if (!value)
                    return false;
                event.gain = *value;
            }
            else if (name == "adsr")
            {
                // Each value is read only if the one before it succeeded. This keeps the written
                // order and stops a later read from replacing the first failure's `problem`.
                const auto a = Time();
                const auto d = a ? Time() : std::nullopt;
                const auto s = d ? Number(0, 1) : std::nullopt;
                const auto r = s ? Time() : std::nullopt;
                if (!r)
                    return false;
                event.envelope = Envelope{*a, *d, *s, *r};
            }
            else if (name == "to")
            {
                const auto value = Pitch();
                if (!value)
                    return false;
                event.glideTo = *value;
            }
            else if (name == "vib")
            {
                const auto rate = Number(0, 40);
                const auto depth = rate ? Number(0, 12) : std::nullopt;
                if (!depth)
                    return false;
                event.vibratoRate = *rate;
                event.vibratoDepth = *depth;
            }
            else if (name == "lowpass" || name == "highpass")
            {
                const auto value = Number(10, 22000);
                if (!value)
                    return false;
                (name == "lowpass" ? event.lowpass : event.highpass) = *value;
            }
            else
            {
                problem = "unknown option '" + name + "'";
                return false;
            }
        }
        return true;
    }
};
} // namespace

// A plain number is tried first and taken as Hz, strictly between 0 and 22000. Otherwise the text
// must be a capital letter A to G, an optional '#' or 'b', and a whole octave of 0 to 9.
std::optional<double> ParsePitch(std::string_view text)
{
    if (const auto number = ParseNumber(text))
    {
        return *number > 0 && *number < 22000 ? number : std::nullopt;
    }
    if (text.size() < 2)
    {
        return std::nullopt;
    }
    static constexpr int Semitones[] = {9, 11, 0, 2, 4, 5, 7}; // A B C D E F G from C
    const char letter = text[0];
    if (letter < 'A' || letter > 'G')
    {
        return std::nullopt;
    }
    // The accidental may push this outside 0..11, which the sum below absorbs: "Cb4" gives -1 and
    // so lands on the same note as "B3".
    int semitone = Semitones[letter - 'A'];
    std::size_t at = 1;
    if (text[at] == '#')
    {
        ++semitone;
        ++at;
    }
    else if (text[at] == 'b')
    {
        --semitone;
        ++at;
    }
    // With no octave, as in "C#", the remainder is empty and ParseNumber rejects it.
    const auto octave = ParseNumber(text.substr(at));
    if (!octave || *octave < 0 || *octave > 9 || std::floor(*octave) != *octave)
    {
        return std::nullopt;
    }
    // MIDI numbering puts C4 at 60 and A4 at 69. "A4" is (4 + 1) * 12 + 9 = 69, exactly 440 Hz;
    // "Bb3" is (3 + 1) * 12 + 10 = 58, about 233.08 Hz.
    const int midi = (static_cast<int>(*octave) + 1) * 12 + semitone;
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

std::optional<SoundRecipe> ParseSoundRecipe(std::string_view text, std::string* error)
{
    SoundRecipe recipe;
    double bpm = 0;
    int lineNumber = 0;
    std::size_t position = 0;
    // Captures `lineNumber` by reference, so the message names the line being parsed at the time
    // of the call.
    auto fail = [&](const std::string& reason)
    {
        if (error != nullptr)
        {
            *error = "line " + std::to_string(lineNumber) + ": " + reason;
        }
        return std::nullopt;
    };
    while (position <= text.size())
    {
        std::size_t end = text.find('\n', position);
        if (end == std::string_view::npos)
        {
            end = text.size();
        }
        std::string_view line = text.substr(position, end - position);
        // Stepping past the line break also ends the loop: on the last line `end` is the text's
        // size, so `position` becomes one more than that.
        position = end + 1;
        // Blank and comment lines count too, so the number matches what a text editor shows.
        ++lineNumber;
        // A comment starts at a '#' that begins a word ("F#4" is a pitch).
        for (std::size_t at = 0; at < line.size(); ++at)
        {
            if (line[at] == '#' && (at == 0 || line[at - 1] == ' ' || line[at - 1] == '\t'))
            {
                line = line.substr(0, at);
                break;
            }
        }
        const std::vector<std::string> words = Split(line);
        if (words.empty())
        {
            continue;
        }
        // Reading starts at word 1, since word 0 is the command.
        LineParser parser{words, 1, bpm, {}};
        const std::string& command = words[0];
        if (command == "length" || command == "gain" || command == "bpm")
        {
            // The ranges are 0..400 for bpm and 0..4 for gain. A bpm of 0 passes, but times in
            // beats are then refused as if no tempo had been set.
            const auto value =
                command == "length" ? parser.Time() : parser.Number(0, command == "bpm" ? 400 : 4);
            if (!value)
                return fail(parser.problem);
            if (command == "length")
                recipe.length = *value;
            else if (command == "gain")
                recipe.gain = *value;
            else
                bpm = *value;
        }
        else if (command == "loop")
        {
            recipe.loop = true;
        }
        else if (command == "seed")
        {
            // The limit of 4e9 fits a 32-bit unsigned integer; a fraction is cut off by the cast.
            const auto value = parser.Number(0, 4e9);
            if (!value)
                return fail(parser.problem);
            recipe.seed = static_cast<unsigned>(*value);
        }
        else if (command == "echo")
        {
            const auto delay = parser.Time();
            // The cap of 0.95 keeps the feedback factor below 1.
            const auto feedback = delay ? parser.Number(0, 0.95) : std::nullopt;
            if (!feedback)
                return fail(parser.problem);
            recipe.echoDelay = *delay;
            recipe.echoFeedback = *feedback;
        }
        else if (command == "tone" || command == "chord" || command == "notes")
        {
            const auto waveWord = parser.Word();
            const auto wave = waveWord ? ParseWave(*waveWord) : std::nullopt;
            if (!wave)
                return fail(waveWord ? "unknown wave '" + *waveWord + "'" : parser.problem);
            SoundEvent event;
            event.wave = *wave;
            if (command == "notes")
            {
                parser.allowStep = true;
                if (!parser.Options(event))
                    return fail(parser.problem);
                // A step that is missing or zero is refused, since notes placed with it would all
                // start at the same time.
                if (parser.step <= 0)
                    return fail("notes needs 'step <time>'");
                if (!parser.More())
                    return fail("notes needs ': <pitch> ...'");
                // Options succeeded with words left, so the current word is the ":"; skip it to
                // reach the first pitch.
                ++parser.at;
                const double step = parser.step;
                // A flag is needed because a written "dur 0.1" can't be told from the default
                // duration by its value.
                if (!parser.durationGiven)
                    event.duration = step;
                // With "at 1", a step of 0.25 and the notes "C4 . E4", C4 starts at 1.0 and E4 at
                // 1.5; the rest adds no event but still takes its step.
                double at = event.start;
                while (parser.More())
                {
                    const std::string& word = words[parser.at];
                    if (word != ".")
                    {
                        const auto pitch = parser.Pitch();
                        if (!pitch)
                            return fail(parser.problem);
                        // `event` serves as a pattern holding the shared wave and options; each
                        // note is a copy with its own start and pitch.
                        SoundEvent note = event;
                        note.start = at;
                        note.pitches = {*pitch};
                        recipe.events.push_back(note);
                    }
                    else
                    {
                        ++parser.at;
                    }
                    at += step;
                }
                continue;
            }
            const auto pitchWord = parser.Word();
            if (!pitchWord)
                return fail(parser.problem);
            std::string_view pitches = *pitchWord;
            // Takes pitches off the front: "C4+E4" yields "C4", then "E4", which has no plus after
            // it and ends the loop. An empty part between two pluses is a bad pitch.
            while (!pitches.empty())
            {
                const std::size_t plus = pitches.find('+');
                const std::string_view one = pitches.substr(0, plus);
                const auto pitch = ParsePitch(one);
                if (!pitch)
                    return fail("bad pitch '" + std::string(one) + "'");
                event.pitches.push_back(*pitch);
                if (plus == std::string_view::npos)
                    break;
                pitches.remove_prefix(plus + 1);
            }
            // A chord may have a single pitch, but a tone may not have several.
            if (command == "tone" && event.pitches.size() != 1)
                return fail("a tone has one pitch; use chord");
            if (!parser.Options(event))
                return fail(parser.problem);
            recipe.events.push_back(event);
        }
        else if (command == "noise")
        {
            // The event keeps an empty pitch list.
            SoundEvent event;
            event.wave = Wave::Noise;
            if (!parser.Options(event))
                return fail(parser.problem);
            recipe.events.push_back(event);
        }
        else
        {
            return fail("unknown statement '" + command + "'");
        }
        // Catches words the statement didn't use, so "loop 3" fails with "unexpected '3'". Runs
        // skip this check because their loop reads to the end of the line.
        if (parser.More())
        {
            return fail("unexpected '" + words[parser.at] + "'");
        }
    }
    if (recipe.events.empty())
    {
        lineNumber = 0;
        return fail("the recipe makes no sound");
    }
    return recipe;
}

} // namespace Bake
