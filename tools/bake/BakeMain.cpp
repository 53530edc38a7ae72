// Command-line baker for trying out art and sound sources by hand:
//   plindor_bake svg <in.svg> <out.png> [width height]
//   plindor_bake sound <in.sound> <out.ogg>
#include "OggEncoder.h"
#include "SoundRecipe.h"
#include "SvgBaker.h"
#include "Synth.h"

#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

namespace
{
// Turns one source file into one output file: main reads the source whole, bakes it to bytes in
// memory and writes those bytes out. The svg mode is a single bake call, while the sound mode
// parses a recipe, renders it to samples and encodes them. The output file is opened only once
// baking has succeeded, so a failed bake leaves an existing one untouched.
bool ReadText(const std::string& path, std::string& text)
{
    std::ifstream file(path, std::ios::binary);
    text.assign(std::istreambuf_iterator<char>(file), {});
    // The iterators bypass the stream's flags, so this tells whether the file opened; an empty
    // file succeeds with empty text.
    return static_cast<bool>(file) || file.eof();
}

bool WriteBytes(const std::string& path, const std::vector<std::uint8_t>& bytes)
{
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(file);
}

int Usage()
{
    std::cerr << "usage: plindor_bake svg <in.svg> <out.png> [width height]\n"
                 "       plindor_bake sound <in.sound> <out.ogg>\n";
    return 2;
}
} // namespace

int main(int argc, char** argv)
{
    if (argc < 4)
    {
        return Usage();
    }
    const std::string mode = argv[1];
    std::string source;
    if (!ReadText(argv[2], source))
    {
        std::cerr << argv[2] << ": cannot read\n";
        return 1;
    }
    std::string error;
    std::optional<std::vector<std::uint8_t>> bytes;
    if (mode == "svg" && (argc == 4 || argc == 6))
    {
        const int width = argc == 6 ? std::stoi(argv[4]) : 0;
        const int height = argc == 6 ? std::stoi(argv[5]) : 0;
        bytes = Bake::BakeSvg(source, width, height, &error);
    }
    else if (mode == "sound" && argc == 4)
    {
        if (const auto recipe = Bake::ParseSoundRecipe(source, &error))
        {
            const std::vector<float> samples = Bake::Render(*recipe);
            bytes = Bake::EncodeOgg(samples, recipe->sampleRate, 0.5f, &error);
        }
    }
    else
    {
        return Usage();
    }
    // A failed parse, like a failed bake or encode, leaves `bytes` empty, so all of them report
    // `error` here.
    if (!bytes)
    {
        std::cerr << argv[2] << ": " << error << "\n";
        return 1;
    }
    if (!WriteBytes(argv[3], *bytes))
    {
        std::cerr << argv[3] << ": cannot write\n";
        return 1;
    }
    return 0;
}
