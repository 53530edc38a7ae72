// Where a package's files come from: a folder on disk, an asset bundle, or memory.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Gui
{

// Reads the files of one package by their names relative to the package description.
class IPackageFiles
{
public:
    virtual ~IPackageFiles() = default;
    using Source = std::function<std::optional<std::vector<std::uint8_t>>()>;

    // The bytes of `name`; nothing when the file is missing or `name` leaves the package (".." or "/").
    virtual std::optional<std::vector<std::uint8_t>> Read(const std::string& name) const = 0;
    // A function reading `name` again later, whatever becomes of this object (a picture reads its
    // bytes again through it instead of keeping its pixels); none where the files live only
    // while they are held (memory).
    virtual Source SourceOf(const std::string& /*name*/) const { return {}; }
};

// True for a relative name that stays inside its folder (no "..", no leading "/", no "\").
bool IsSafeRelativeName(const std::string& name);

// The files of a folder on disk.
class DirectoryFiles : public IPackageFiles
{
public:
    explicit DirectoryFiles(std::string folder) : _folder(std::move(folder)) {}
    std::optional<std::vector<std::uint8_t>> Read(const std::string& name) const override;
    Source SourceOf(const std::string& name) const override;

private:
    std::string _folder;
};

// Files read through a function (an asset bundle hands its entries over this way); names are prefixed
// with `prefix` before the function sees them.
class FunctionFiles : public IPackageFiles
{
public:
    using Reader = std::function<std::optional<std::vector<std::uint8_t>>(const std::string&)>;
    // `sourceOf` gives SourceOf's functions (for the prefixed name); without it there are none.
    using SourceOfName = std::function<Source(const std::string&)>;
    FunctionFiles(Reader reader, std::string prefix, SourceOfName sourceOf = {})
        : _reader(std::move(reader)), _prefix(std::move(prefix)), _sourceOf(std::move(sourceOf))
    {
    }
    std::optional<std::vector<std::uint8_t>> Read(const std::string& name) const override;
    Source SourceOf(const std::string& name) const override;

private:
    Reader _reader;
    std::string _prefix;
    SourceOfName _sourceOf;
};

// Files held in memory (tests and generated packages).
class MemoryFiles : public IPackageFiles
{
public:
    void Add(const std::string& name, std::string text);
    void Add(const std::string& name, std::vector<std::uint8_t> bytes);
    std::optional<std::vector<std::uint8_t>> Read(const std::string& name) const override;

private:
    std::map<std::string, std::vector<std::uint8_t>> _files;
};

} // namespace Gui
