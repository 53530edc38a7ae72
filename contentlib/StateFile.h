// The library's own state in one JSON file of the writable folder: the unique id and offer times.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>

namespace ContentLib
{

// Loaded when made, written back by Save. A missing or unreadable file reads as a fresh state; with
// an empty path nothing is read or written (the state then lives for the process only). The file
// is replaced atomically (written beside it, then renamed). Not thread-safe.
class StateFile
{
public:
    explicit StateFile(std::filesystem::path path);

    // The persisted unique id: 32 lowercase hex digits, made once from a random source.
    const std::string& UniqueId();

    // Unix time at which the offer of `offerId` was last made; 0 when never.
    std::int64_t LastOffer(int offerId) const;
    // Unix time until which the last offer made is still running; 0 when none.
    std::int64_t OfferActiveUntil() const { return _activeUntil; }
    // Records an offer made at `now` that runs until `until`.
    void RecordOffer(int offerId, std::int64_t now, std::int64_t until);

    // Writes the state; false when the file cannot be written (the state stays in memory).
    bool Save() const;

private:
    void Load();

    std::filesystem::path _path;
    std::string _uniqueId;
    std::map<int, std::int64_t> _lastOffers;
    std::int64_t _activeUntil = 0;
};

} // namespace ContentLib
