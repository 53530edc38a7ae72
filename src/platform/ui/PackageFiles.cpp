// Reading package files from folders, functions and memory, never outside the package.
#include "ui/PackageFiles.h"

#include <fstream>
#include <iterator>

namespace Gui
{

// Serves package bytes by name from a folder, a callback or a map. The folder and callback sources
// put the caller's name through the check below before joining it to their folder or prefix, and
// answer a refused name like a missing file. Their SourceOf returns a function for reading later,
// or an empty one when the name is refused or no provider was given.
bool IsSafeRelativeName(const std::string& name)
{
    if (name.empty() || name[0] == '/' || name.find('\\') != std::string::npos ||
        name.find('\0') != std::string::npos)
    {
        return false;
    }
    std::size_t start = 0;
    // The bound includes the end of the text so that a trailing slash is caught: for "a/" the
    // second pass starts at 2, finds an empty part and refuses the name.
    while (start <= name.size())
    {
        const std::size_t end = name.find('/', start);
        const std::string part =
            name.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (part == ".." || part.empty())
        {
            return false;
        }
        if (end == std::string::npos)
        {
            break;
        }
        start = end + 1;
    }
    return true;
}

std::optional<std::vector<std::uint8_t>> DirectoryFiles::Read(const std::string& name) const
{
    if (!IsSafeRelativeName(name))
    {
        return std::nullopt;
    }
    std::ifstream in(_folder + "/" + name, std::ios::binary);
    if (!in)
    {
        return std::nullopt;
    }
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

IPackageFiles::Source DirectoryFiles::SourceOf(const std::string& name) const
{
    if (!IsSafeRelativeName(name))
    {
        return {};
    }
    // The lambda owns copies of the folder and the name, so it does not depend on this object's
    // lifetime.
    return [files = DirectoryFiles(_folder), name] { return files.Read(name); };
}

IPackageFiles::Source FunctionFiles::SourceOf(const std::string& name) const
{
    if (!IsSafeRelativeName(name) || !_sourceOf)
    {
        return {};
    }
    return _sourceOf(_prefix + name);
}

std::optional<std::vector<std::uint8_t>> FunctionFiles::Read(const std::string& name) const
{
    if (!IsSafeRelativeName(name) || !_reader)
    {
        return std::nullopt;
    }
    return _reader(_prefix + name);
}

void MemoryFiles::Add(const std::string& name, std::string text)
{
    _files[name] = std::vector<std::uint8_t>(text.begin(), text.end());
}

void MemoryFiles::Add(const std::string& name, std::vector<std::uint8_t> bytes)
{
    _files[name] = std::move(bytes);
}

std::optional<std::vector<std::uint8_t>> MemoryFiles::Read(const std::string& name) const
{
    auto it = _files.find(name);
    if (it == _files.end())
    {
        return std::nullopt;
    }
    return it->second;
}

} // namespace Gui
