// Bundle archives through libzip: lookup by entry name, deterministic writing.
#include "assets/BundleArchive.h"

#include <cstdio>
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
    std::string text = zip_error_strerror(&zipError);
    zip_error_fini(&zipError);
    return text;
}
} // namespace

BundleArchive::BundleArchive(zip* archive, std::vector<std::uint8_t> bytes)
    : _archive(archive), _bytes(std::move(bytes))
{
    const zip_int64_t count = zip_get_num_entries(_archive, 0);
    for (zip_int64_t i = 0; i < count; ++i)
    {
        const char* name = zip_get_name(_archive, static_cast<zip_uint64_t>(i), ZIP_FL_ENC_GUESS);
        _names.emplace_back(name != nullptr ? name : "");
    }
}

BundleArchive::~BundleArchive()
{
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
    return std::unique_ptr<BundleArchive>(new BundleArchive(archive, {}));
}

std::unique_ptr<BundleArchive> BundleArchive::OpenMemory(std::vector<std::uint8_t> bytes, std::string* error)
{
    zip_error_t zipError;
    zip_error_init(&zipError);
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
    const std::string text(name);
    return zip_name_locate(_archive, text.c_str(), 0) >= 0;
}

std::optional<std::vector<std::uint8_t>> BundleArchive::Read(std::string_view name) const
{
    const std::string text(name);
    const zip_int64_t index = zip_name_locate(_archive, text.c_str(), 0);
    if (index < 0)
    {
        return std::nullopt;
    }
    zip_stat_t stat;
    zip_stat_init(&stat);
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
    _entries.push_back(Entry{std::move(name), std::move(bytes), compress});
}

bool BundleArchiveWriter::Fill(zip* archive, std::string* error) const
{
    std::set<std::string> seen;
    for (const Entry& entry : _entries)
    {
        if (!seen.insert(entry.name).second)
        {
            SetError(error, "two entries named " + entry.name);
            return false;
        }
        zip_source_t* source = zip_source_buffer(archive, entry.bytes.data(), entry.bytes.size(), 0);
        if (source == nullptr)
        {
            SetError(error, zip_strerror(archive));
            return false;
        }
        const zip_int64_t index = zip_file_add(archive, entry.name.c_str(), source, ZIP_FL_ENC_UTF_8);
        if (index < 0)
        {
            zip_source_free(source);
            SetError(error, zip_strerror(archive));
            return false;
        }
        const auto at = static_cast<zip_uint64_t>(index);
        zip_set_file_compression(archive, at, entry.compress ? ZIP_CM_DEFLATE : ZIP_CM_STORE, 9);
        zip_file_set_mtime(archive, at, FixedTime, 0);
    }
    return true;
}

bool BundleArchiveWriter::WriteFile(const std::string& path, std::string* error) const
{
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
    if (!Fill(archive, error))
    {
        zip_discard(archive);
        return false;
    }
    if (_entries.empty())
    {
        // libzip writes no file for an empty archive; write the empty zip by hand.
        zip_discard(archive);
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
