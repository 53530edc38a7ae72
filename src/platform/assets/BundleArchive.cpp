// Bundle archives through libzip: lookup by entry name, deterministic writing.
#include "assets/BundleArchive.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <system_error>
#include <zip.h>

namespace Assets
{
namespace
{
// Entries carry a fixed time stamp (2000-01-01) so equal content gives equal bytes.
constexpr time_t FixedTime = 946684800;

// Reads and writes zip archives whose entries are either stored bytes or references to an entry in
// another bundle. References travel in one reserved table entry: the writer's Fill builds it, and
// the BundleArchive constructor parses it into _references and keeps it out of _names. Lookups go
// by name to libzip and end in ReadIndex, which returns whole, checked contents or nothing.
// WriteFile fills a temporary archive, closes it and renames it into place. Because libzip borrows
// buffers here instead of copying them, their lifetimes decide much of the order of steps.
void SetError(std::string* error, std::string text)
{
    if (error != nullptr)
    {
        *error = std::move(text);
    }
}

std::string ZipErrorText(int code)
{
    zip_error_t zipError;
    zip_error_init_with_code(&zipError, code);
    // The text belongs to zipError, so it is copied before zip_error_fini releases it.
    std::string text = zip_error_strerror(&zipError);
    zip_error_fini(&zipError);
    return text;
}

// The reference table: "<name>\t<bundle>\t<entry>\n" per entry stored by reference. A line that
// does not read so is left out (its entry is then missing, as in a damaged archive).
void ReadReferences(const std::optional<std::vector<std::uint8_t>>& bytes,
                    std::map<std::string, BundleReference, std::less<>>& out)
{
    // A table that could not be read leaves the map empty; the archive still opens.
    if (!bytes)
    {
        return;
    }
    const std::string_view text(reinterpret_cast<const char*>(bytes->data()), bytes->size());
    std::size_t start = 0;
    while (start < text.size())
    {
        std::size_t end = text.find('\n', start);
        // The last line may lack its line break. start then becomes size + 1, which ends the loop.
        if (end == std::string_view::npos)
        {
            end = text.size();
        }
        const std::string_view line = text.substr(start, end - start);
        start = end + 1;
        const std::size_t first = line.find('\t');
        const std::size_t second = first == std::string_view::npos ? first : line.find('\t', first + 1);
        // A line needs exactly two tabs and three non-empty fields. In "a\tbc\td" first is 1 and
        // second is 4, so the name is "a", the bundle is substr(2, 2) = "bc" and the entry is "d".
        if (second == std::string_view::npos || line.find('\t', second + 1) != std::string_view::npos ||
            first == 0 || second == first + 1 || second + 1 == line.size())
        {
            continue;
        }
        // emplace keeps the first line when a name occurs twice.
        out.emplace(std::string(line.substr(0, first)),
                    BundleReference{std::string(line.substr(first + 1, second - first - 1)),
                                    std::string(line.substr(second + 1))});
    }
}
} // namespace

// Takes ownership of the open archive. The bytes are empty for a file; for a memory archive they
// are the buffer libzip reads from, so they must live as long as _archive.
BundleArchive::BundleArchive(zip* archive, std::vector<std::uint8_t> bytes)
    : _archive(archive), _bytes(std::move(bytes))
{
    const zip_int64_t count = zip_get_num_entries(_archive, 0);
    for (zip_int64_t i = 0; i < count; ++i)
    {
        const char* name = zip_get_name(_archive, static_cast<zip_uint64_t>(i), ZIP_FL_ENC_GUESS);
        if (name != nullptr && std::string_view(name) == ReferencesEntry)
        {
            ReadReferences(ReadIndex(i), _references);
            continue;
        }
        _names.emplace_back(name != nullptr ? name : "");
    }
}

BundleArchive::~BundleArchive()
{
    // Releases the archive without writing. This runs before the members are destroyed, so _bytes
    // still exists while libzip lets go of it.
    zip_discard(_archive);
}

std::unique_ptr<BundleArchive> BundleArchive::OpenFile(const std::string& path, std::string* error)
{
    int code = 0;
    zip* archive = zip_open(path.c_str(), ZIP_RDONLY, &code);
    if (archive == nullptr)
    {
        SetError(error, path + ": " + ZipErrorText(code));
        return nullptr;
    }
    auto opened = std::unique_ptr<BundleArchive>(new BundleArchive(archive, {}));
    // Set for file archives alone; an empty path keeps memory archives out of the read list in
    // Read.
    opened->_path = path;
    return opened;
}

std::unique_ptr<BundleArchive> BundleArchive::OpenMemory(std::vector<std::uint8_t> bytes, std::string* error)
{
    zip_error_t zipError;
    zip_error_init(&zipError);
    // The 0 tells libzip not to free the buffer, which stays the property of the vector.
    zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &zipError);
    if (source == nullptr)
    {
        SetError(error, zip_error_strerror(&zipError));
        zip_error_fini(&zipError);
        return nullptr;
    }
    zip* archive = zip_open_from_source(source, ZIP_RDONLY, &zipError);
    if (archive == nullptr)
    {
        SetError(error, zip_error_strerror(&zipError));
        // A successful open hands the source to the archive; after a failed one it is still ours
        // to free.
        zip_source_free(source);
        zip_error_fini(&zipError);
        return nullptr;
    }
    zip_error_fini(&zipError);
    // The buffer's heap block does not move when the vector is moved into the archive.
    return std::unique_ptr<BundleArchive>(new BundleArchive(archive, std::move(bytes)));
}

bool BundleArchive::Contains(std::string_view name) const
{
    if (name == ReferencesEntry)
    {
        return false;
    }
    const std::string text(name);
    // True for stored entries and for references. Read returns nothing for a name that exists just
    // as a reference, so a caller has to follow ReferenceOf for those.
    return zip_name_locate(_archive, text.c_str(), 0) >= 0 || _references.contains(name);
}

const BundleReference* BundleArchive::ReferenceOf(std::string_view name) const
{
    const auto it = _references.find(name);
    return it == _references.end() ? nullptr : &it->second;
}

std::optional<std::vector<std::uint8_t>> BundleArchive::Read(std::string_view name) const
{
    if (name == ReferencesEntry)
    {
        return std::nullopt;
    }
    const std::string text(name);
    // A name that is not found gives index -1, which ReadIndex turns into an empty result.
    auto bytes = ReadIndex(zip_name_locate(_archive, text.c_str(), 0));
    // The variable is looked up once per process. When it is set, each successful read from a file
    // archive appends one line with the archive path and entry name.
    static const char* const readList = std::getenv("PLINDOR_READ_LIST");
    if (bytes && readList != nullptr && !_path.empty())
    {
        if (std::FILE* list = std::fopen(readList, "a"))
        {
            std::fprintf(list, "%s\t%s\n", _path.c_str(), text.c_str());
            std::fclose(list);
        }
    }
    return bytes;
}

std::optional<std::vector<std::uint8_t>> BundleArchive::ReadIndex(std::int64_t index) const
{
    if (index < 0)
    {
        return std::nullopt;
    }
    zip_stat_t stat;
    zip_stat_init(&stat);
    // The size field means something only when its valid bit is set, and the buffer below is sized
    // from it.
    if (zip_stat_index(_archive, static_cast<zip_uint64_t>(index), 0, &stat) != 0 ||
        (stat.valid & ZIP_STAT_SIZE) == 0)
    {
        return std::nullopt;
    }
    zip_file_t* file = zip_fopen_index(_archive, static_cast<zip_uint64_t>(index), 0);
    if (file == nullptr)
    {
        return std::nullopt;
    }
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(stat.size));
    zip_uint64_t done = 0;
    // zip_fread may deliver less than asked, so reading goes on until the size is reached; 0 or a
    // negative result stops it early and the check after closing rejects the entry. An entry of
    // size 0 skips the loop and yields an empty vector, which differs from nullopt.
    while (done < stat.size)
    {
        const zip_int64_t got = zip_fread(file, bytes.data() + done, stat.size - done);
        if (got <= 0)
        {
            break;
        }
        done += static_cast<zip_uint64_t>(got);
    }
    // Closing checks the entry's CRC; a mismatch means damaged data.
    const bool closedClean = zip_fclose(file) == 0;
    if (done != stat.size || !closedClean)
    {
        return std::nullopt;
    }
    return bytes;
}

void BundleArchiveWriter::Add(std::string name, std::vector<std::uint8_t> bytes, bool compress)
{
    // Nothing is checked here; duplicate and reserved names are reported when Fill runs.
    _entries.push_back(Entry{std::move(name), std::move(bytes), compress});
}

void BundleArchiveWriter::AddReference(std::string name, BundleReference where)
{
    _references.emplace_back(std::move(name), std::move(where));
}

// Adds the stored entries in the order given, then checks the references and adds their table
// last. On false the archive may be partly filled, and the caller must discard it.
bool BundleArchiveWriter::Fill(zip* archive, std::string& table, std::string* error) const
{
    // zip_close reads the sources' bytes, so the reference table lives with the caller.
    std::set<std::string> seen{BundleArchive::ReferencesEntry};
    const auto add = [&](const std::string& name, const void* data, std::size_t size, bool compress)
    {
        // The data is borrowed until zip_close, so it must not move or change before then; the
        // entries stay in this const writer and the table in WriteFile.
        zip_source_t* source = zip_source_buffer(archive, data, size, 0);
        if (source == nullptr)
        {
            SetError(error, zip_strerror(archive));
            return false;
        }
        const zip_int64_t index = zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_UTF_8);
        if (index < 0)
        {
            // The archive takes over the source only when zip_file_add succeeds.
            zip_source_free(source);
            SetError(error, zip_strerror(archive));
            return false;
        }
        const auto at = static_cast<zip_uint64_t>(index);
        zip_set_file_compression(archive, at, compress ? ZIP_CM_DEFLATE : ZIP_CM_STORE, 9);
        zip_file_set_mtime(archive, at, FixedTime, 0);
        return true;
    };
    for (const Entry& entry : _entries)
    {
        // seen starts with the reserved table name, so an entry of that name fails the same insert
        // as a duplicate; the message tells the two apart.
        if (!seen.insert(entry.name).second)
        {
            SetError(error, entry.name == BundleArchive::ReferencesEntry ? "an entry named " + entry.name
                                                                         : "two entries named " + entry.name);
            return false;
        }
        if (!add(entry.name, entry.bytes.data(), entry.bytes.size(), entry.compress))
        {
            return false;
        }
    }
    table.clear();
    for (const auto& [name, where] : _references)
    {
        for (const std::string* part : {&name, &where.bundle, &where.entry})
        {
            // Tabs and line breaks separate the table's fields and lines, so a name holding one
            // would not read back as written.
            if (part->empty() || part->find_first_of("\t\r\n") != std::string::npos)
            {
                SetError(error,
                         "the reference " + name + " has an empty name or one with a tab or a line break");
                return false;
            }
        }
        // Stored entries and references share one set of names, so a name cannot be both.
        if (!seen.insert(name).second)
        {
            SetError(error, "two entries named " + name);
            return false;
        }
        table += name + "\t" + where.bundle + "\t" + where.entry + "\n";
    }
    // The table is added once it is complete, because growing the string could move its data.
    // Without references no table entry is written.
    return table.empty() || add(BundleArchive::ReferencesEntry, table.data(), table.size(), true);
}

bool BundleArchiveWriter::WriteFile(const std::string& path, std::string* error) const
{
    // Writing beside the target keeps an existing file at path intact until the new archive is
    // complete.
    const std::string temporary = path + ".tmp";
    std::error_code ignored;
    std::filesystem::remove(temporary, ignored);
    int code = 0;
    zip* archive = zip_open(temporary.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (archive == nullptr)
    {
        SetError(error, temporary + ": " + ZipErrorText(code));
        return false;
    }
    // Declared here so that it outlives zip_close, which reads it.
    std::string table;
    if (!Fill(archive, table, error))
    {
        zip_discard(archive);
        return false;
    }
    if (_entries.empty() && _references.empty())
    {
        // libzip writes no file for an empty archive; write the empty zip by hand.
        zip_discard(archive);
        // The four given bytes are followed by 18 zeros from the initialiser, and all 22 are
        // written.
        static constexpr std::uint8_t EmptyZip[22] = {0x50, 0x4b, 0x05, 0x06};
        std::FILE* file = std::fopen(temporary.c_str(), "wb");
        if (file == nullptr || std::fwrite(EmptyZip, 1, sizeof(EmptyZip), file) != sizeof(EmptyZip))
        {
            if (file != nullptr)
            {
                std::fclose(file);
            }
            SetError(error, temporary + ": cannot write");
            return false;
        }
        std::fclose(file);
    }
    else if (zip_close(archive) != 0)
    {
        // A failed zip_close leaves the archive open, so its error text is read first and the
        // archive discarded afterwards.
        SetError(error, temporary + ": " + zip_strerror(archive));
        zip_discard(archive);
        return false;
    }
    std::error_code renameError;
    std::filesystem::rename(temporary, path, renameError);
    if (renameError)
    {
        SetError(error, path + ": " + renameError.message());
        return false;
    }
    return true;
}

} // namespace Assets
