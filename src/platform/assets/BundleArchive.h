// Read access to one asset bundle: a zip archive whose entries are named by asset file name.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct zip;

namespace Assets
{

// Where the bytes of an entry stored by reference live: the entry `entry` of the bundle `bundle`
// (another bundle, which the holding bundle depends on, or the holding bundle itself).
struct BundleReference
{
    std::string bundle;
    std::string entry;

    bool operator==(const BundleReference&) const = default;
};

// An opened bundle file (or bundle bytes in memory). Entries are looked up by their exact
// name (ordinal, case-sensitive). Reading is main-thread only; the archive owns its handle
// and, for the in-memory form, its bytes.
class BundleArchive
{
public:
    // Opens the archive at `path`; none with a reason in `error` (when given) when the file
    // is missing or not a readable zip archive.
    static std::unique_ptr<BundleArchive> OpenFile(const std::string& path, std::string* error = nullptr);

    // Opens an archive held in memory; the archive keeps the bytes.
    static std::unique_ptr<BundleArchive> OpenMemory(std::vector<std::uint8_t> bytes,
                                                     std::string* error = nullptr);

    ~BundleArchive();
    BundleArchive(const BundleArchive&) = delete;
    BundleArchive& operator=(const BundleArchive&) = delete;

    // The archive's own table of the entries stored by reference (one line per entry: its
    // name, the bundle and the entry holding its bytes, separated by tabs). An archive written
    // before references existed has none, and reads as it always did.
    static constexpr const char* ReferencesEntry = ".references";

    // Names of the entries holding bytes, in archive order (not the reference table).
    const std::vector<std::string>& Names() const { return _names; }
    // The entries stored by reference, by name.
    const std::map<std::string, BundleReference, std::less<>>& References() const { return _references; }

    // True for an entry holding bytes and for one stored by reference.
    bool Contains(std::string_view name) const;
    // Where an entry stored by reference lives; null for any other name.
    const BundleReference* ReferenceOf(std::string_view name) const;

    // The bytes of an entry holding bytes; none when there is no such entry, it is stored by
    // reference (the caller reads the bundle it names), or it cannot be read (a damaged archive).
    // With the environment variable PLINDOR_READ_LIST=<file>, each entry read from a bundle file
    // is added to that file as a line "<bundle path>\t<entry>" (for the start-up benchmark's floor,
    // which reads the same data once).
    std::optional<std::vector<std::uint8_t>> Read(std::string_view name) const;

private:
    BundleArchive(zip* archive, std::vector<std::uint8_t> bytes);
    std::optional<std::vector<std::uint8_t>> ReadIndex(std::int64_t index) const;

    zip* _archive;
    std::string _path; // the file opened; empty for an archive in memory
    std::vector<std::uint8_t> _bytes;
    std::vector<std::string> _names;
    std::map<std::string, BundleReference, std::less<>> _references;
};

// Builds a bundle archive. Entries keep the order in which they were added and a fixed
// time stamp, so the same content always gives the same bytes (and the same content hash).
class BundleArchiveWriter
{
public:
    // Adds an entry. Already-compressed data (PNG, OGG) is stored; other data is deflated
    // when `compress` is true. A second entry of the same name is a programmer error
    // reported by Write.
    void Add(std::string name, std::vector<std::uint8_t> bytes, bool compress);
    // Adds an entry stored by reference: its bytes are those of `where`. A name used twice
    // (by entries or references) is a programmer error reported by Write.
    void AddReference(std::string name, BundleReference where);

    // Writes the archive to `path` through a temporary file in the same folder, so a reader
    // never sees half a bundle. False with a reason in `error` when writing fails.
    bool WriteFile(const std::string& path, std::string* error = nullptr) const;

private:
    struct Entry
    {
        std::string name;
        std::vector<std::uint8_t> bytes;
        bool compress = false;
    };
    bool Fill(zip* archive, std::string& table, std::string* error) const;

    std::vector<Entry> _entries;
    std::vector<std::pair<std::string, BundleReference>> _references;
};

} // namespace Assets
