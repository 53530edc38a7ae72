// Whole-file writes through a temporary file and a rename.
#include "framework/Persist/FileUtils.h"

#include "engine/Debug.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace Framework::Utils
{

bool FileUtils::CheckDirectory(const std::string& path)
{
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    if (folder.empty())
    {
        return true;
    }
    std::error_code ec;
    if (std::filesystem::is_directory(folder, ec))
    {
        return true;
    }
    std::filesystem::create_directories(folder, ec);
    if (ec)
    {
        Engine::Debug::LogError("FileUtils: cannot create the folder of \"" + path + "\": " + ec.message());
        return false;
    }
    return true;
}

bool FileUtils::WriteAllBytes(const std::string& path, std::string_view bytes)
{
    if (!CheckDirectory(path))
    {
        return false;
    }
    const std::string temporary = path + ".part";
    {
        errno = 0;
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        out.close();
        if (!out)
        {
            const int cause = errno;
            std::error_code ec;
            std::filesystem::remove(temporary, ec);
            Engine::Debug::LogError("FileUtils: cannot write \"" + path +
                                    "\": " + (cause ? std::strerror(cause) : "write failed"));
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temporary, path, ec);
    if (ec)
    {
        std::filesystem::remove(temporary, ec);
        Engine::Debug::LogError("FileUtils: cannot replace \"" + path + "\": " + ec.message());
        return false;
    }
    return true;
}

bool FileUtils::WriteAllText(const std::string& path, std::string_view text)
{
    return WriteAllBytes(path, text);
}

bool FileUtils::WriteAllLines(const std::string& path, const std::vector<std::string>& lines)
{
    std::string text;
    for (const auto& line : lines)
    {
        text += line;
        text += '\n';
    }
    return WriteAllBytes(path, text);
}

} // namespace Framework::Utils
