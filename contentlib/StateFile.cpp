// Reading and writing the library's state file.
#include "contentlib/StateFile.h"

#include "contentlib/Clock.h"

#include <chrono>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>

namespace ContentLib
{

// Supplies the wall clock in whole Unix seconds and keeps the unique id and offer times across
// runs. The constructor loads the file once; afterwards reads and changes work on memory, and Save
// writes the whole state back. UniqueId saves by itself when it makes an id, whereas RecordOffer
// leaves saving to its caller.
Clock SystemClock()
{
    return []
    {
        return static_cast<std::int64_t>(std::chrono::duration_cast<std::chrono::seconds>(
                                             std::chrono::system_clock::now().time_since_epoch())
                                             .count());
    };
}

namespace
{

// A stored id that fails this test is ignored by Load, so the next UniqueId call makes a new one.
bool IsUniqueId(const std::string& id)
{
    if (id.size() != 32)
    {
        return false;
    }
    for (const char c : id)
    {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
        {
            return false;
        }
    }
    return true;
}

} // namespace

StateFile::StateFile(std::filesystem::path path) : _path(std::move(path))
{
    Load();
}

void StateFile::Load()
{
    if (_path.empty())
    {
        return;
    }
    std::ifstream in(_path);
    if (!in)
    {
        return;
    }
    const auto json = nlohmann::json::parse(in, nullptr, false);
    if (!json.is_object())
    {
        return;
    }
    // Each entry is checked by itself: one that is absent or of the wrong type keeps its default
    // while the others still load.
    if (const auto id = json.find("uniq_id");
        id != json.end() && id->is_string() && IsUniqueId(id->get<std::string>()))
    {
        _uniqueId = id->get<std::string>();
    }
    if (const auto until = json.find("offer_active_until"); until != json.end() && until->is_number_integer())
    {
        _activeUntil = until->get<std::int64_t>();
    }
    if (const auto offers = json.find("last_offers"); offers != json.end() && offers->is_object())
    {
        for (const auto& [key, value] : offers->items())
        {
            if (!value.is_number_integer())
            {
                continue;
            }
            try
            {
                _lastOffers[std::stoi(key)] = value.get<std::int64_t>();
            }
            catch (const std::exception&)
            {
                // A key that is not an offer id is dropped.
            }
        }
    }
}

const std::string& StateFile::UniqueId()
{
    if (_uniqueId.empty())
    {
        std::random_device device;
        static constexpr char Hex[] = "0123456789abcdef";
        for (int i = 0; i < 32; ++i)
        {
            // The mask keeps the low four bits, 0 to 15, which is one hex digit per pass.
            _uniqueId += Hex[device() & 0xF];
        }
        Save();
    }
    return _uniqueId;
}

std::int64_t StateFile::LastOffer(int offerId) const
{
    const auto it = _lastOffers.find(offerId);
    return it == _lastOffers.end() ? 0 : it->second;
}

void StateFile::RecordOffer(int offerId, std::int64_t now, std::int64_t until)
{
    _lastOffers[offerId] = now;
    _activeUntil = until;
}

bool StateFile::Save() const
{
    if (_path.empty())
    {
        return false;
    }
    nlohmann::ordered_json json;
    json["uniq_id"] = _uniqueId;
    json["offer_active_until"] = _activeUntil;
    // Made an object explicitly, since a default value with no entries would be written as null
    // instead of {}.
    nlohmann::ordered_json offers = nlohmann::ordered_json::object();
    for (const auto& [id, time] : _lastOffers)
    {
        offers[std::to_string(id)] = time;
    }
    json["last_offers"] = std::move(offers);
    std::error_code error;
    // The error is not looked at here: if the folder is still missing, opening the file below
    // fails, and rename sets the error anew.
    std::filesystem::create_directories(_path.parent_path(), error);
    // "state.json" becomes "state.json.tmp" in the same folder, so the rename stays within one
    // file system.
    const auto temporary = std::filesystem::path(_path).concat(".tmp");
    {
        std::ofstream out(temporary, std::ios::trunc);
        if (!out)
        {
            return false;
        }
        out << json.dump();
        if (!out)
        {
            return false;
        }
    }
    // The stream was closed at the end of its block, which flushes it, before the new file takes
    // the old one's place.
    std::filesystem::rename(temporary, _path, error);
    return !error;
}

} // namespace ContentLib
