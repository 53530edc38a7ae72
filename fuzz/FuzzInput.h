// Splitting one fuzz input into the several texts a target feeds to the game.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

namespace Fuzz
{

// The input as text.
inline std::string_view AsText(const std::uint8_t* data, std::size_t size)
{
    return {reinterpret_cast<const char*>(data), size};
}

// The input cut at each "\n--\n" into at most `count` parts (the last part keeps the rest); missing
// parts are empty. Seeds stay readable: one text per part, separated by a line "--".
inline std::vector<std::string> Parts(const std::uint8_t* data, std::size_t size, std::size_t count)
{
    std::vector<std::string> parts;
    std::string_view text = AsText(data, size);
    while (parts.size() + 1 < count)
    {
        const std::size_t cut = text.find("\n--\n");
        if (cut == std::string_view::npos)
        {
            break;
        }
        parts.emplace_back(text.substr(0, cut));
        text.remove_prefix(cut + 4);
    }
    parts.emplace_back(text);
    parts.resize(count);
    return parts;
}

// This process's own temporary folder, made at the first use and removed with everything in it
// when the process ends normally.
inline const std::filesystem::path& TempFolder()
{
    struct Folder
    {
        std::filesystem::path path =
            std::filesystem::temp_directory_path() / ("plindor-fuzz-" + std::to_string(::getpid()));
        Folder() { std::filesystem::create_directories(path); }
        ~Folder()
        {
            std::error_code ec;
            std::filesystem::remove_all(path, ec);
        }
    };
    static const Folder folder;
    return folder.path;
}

// Writes `text` as the file `name` of this process's own temporary folder and returns its path:
// for parsers that read their input from a file of the player's folder.
inline std::string WriteTempFile(const std::string& name, std::string_view text)
{
    const std::filesystem::path path = TempFolder() / name;
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(text.data(), static_cast<std::streamsize>(text.size()));
    return path.string();
}

} // namespace Fuzz
