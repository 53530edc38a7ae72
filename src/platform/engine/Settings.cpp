// The game's settings.
#include "engine/Settings.h"

#include "engine/Debug.h"
#include "engine/JsonLimits.h"

#include <cctype>
#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

namespace Engine
{

// Answers settings lookups from one merged JSON tree, with environment variables consulted first.
// Loading overlays each file onto the tree, so what is loaded later wins. The typed getters all go
// through the text form of a value, which makes a variable and a JSON member convert by the same
// rules. Variables are read at each lookup and not cached, so the prefix and the environment
// source can be set before or after the files are loaded.
struct Settings::Data
{
    nlohmann::json root = nlohmann::json::object();
    Environment environment;
    std::string prefix;
};

namespace
{
std::optional<std::string> ProcessEnvironment(const std::string& name)
{
    const char* value = std::getenv(name.c_str());
    if (value == nullptr)
    {
        return std::nullopt;
    }
    return std::string(value);
}

// Steps through the key one dot at a time: "Ads.FillRate" finds "Ads" in the root, then "FillRate"
// in that object. A member whose own name contains a dot cannot be reached, and a final null
// counts as absent.
const nlohmann::json* FindMember(const nlohmann::json& root, std::string_view key)
{
    const nlohmann::json* node = &root;
    std::size_t start = 0;
    while (true)
    {
        const std::size_t dot = key.find('.', start);
        const std::string part(
            key.substr(start, dot == std::string_view::npos ? key.size() - start : dot - start));
        if (!node->is_object())
        {
            return nullptr;
        }
        auto it = node->find(part);
        if (it == node->end())
        {
            return nullptr;
        }
        node = &*it;
        if (dot == std::string_view::npos)
        {
            return node->is_null() ? nullptr : node;
        }
        start = dot + 1;
    }
}

// The number must fill the whole text: "30" converts to an integer, but "30 ", "+30" and "30.0" do
// not, nor does a value out of range.
template <typename T> std::optional<T> ParseWhole(const std::string& text)
{
    T value{};
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end || text.empty())
    {
        return std::nullopt;
    }
    return value;
}
} // namespace

Settings::Settings() : _data(std::make_unique<Data>())
{
    _data->environment = ProcessEnvironment;
}

Settings::~Settings() = default;
// A moved-from object has no data left, so it may only be destroyed or assigned to.
Settings::Settings(Settings&&) noexcept = default;
Settings& Settings::operator=(Settings&&) noexcept = default;

void Settings::LoadFiles(const std::string& readOnlyDir, const std::string& writableDir)
{
    // The writable folder comes second so that its members replace the shipped ones.
    for (const std::string& dir : {readOnlyDir, writableDir})
    {
        if (dir.empty())
        {
            continue;
        }
        const std::string path = dir + "/settings.json";
        std::error_code ec;
        if (!std::filesystem::exists(path, ec))
        {
            continue;
        }
        const auto size = std::filesystem::file_size(path, ec);
        // Tested before reading, so an oversized file is never brought into memory.
        if (ec || size > MaxFileBytes)
        {
            Debug::LogWarning(
                "Settings: " + path + " is " +
                (ec ? "not a readable file" : "larger than " + std::to_string(MaxFileBytes) + " bytes") +
                "; ignored");
            continue;
        }
        std::ifstream file(path, std::ios::binary);
        if (!file)
        {
            Debug::LogWarning("Settings: " + path + " cannot be read; ignored");
            continue;
        }
        const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        std::string reason;
        if (!OverlayJson(text, &reason))
        {
            Debug::LogWarning("Settings: " + path + " " + reason + "; ignored");
        }
    }
}

bool Settings::OverlayJson(std::string_view jsonText, std::string* reason)
{
    // Size and nesting are checked on the raw text, before the parser builds a tree from it.
    const std::string limits = CheckJsonLimits(jsonText, {MaxFileBytes, MaxDepth});
    if (!limits.empty())
    {
        if (reason != nullptr)
        {
            *reason = "is " + limits;
        }
        return false;
    }
    nlohmann::json overlay = nlohmann::json::parse(jsonText, nullptr, false);
    // The object test matters because merging a patch that is not an object would replace the
    // whole tree.
    if (overlay.is_discarded() || !overlay.is_object())
    {
        if (reason != nullptr)
        {
            *reason = "is not a JSON object";
        }
        return false;
    }
    // Overlaying {"Ads": {"FillRate": 1}} leaves the other members of "Ads" in place; an array is
    // replaced as a whole.
    _data->root.merge_patch(overlay);
    return true;
}

void Settings::SetEnvironment(Environment environment)
{
    _data->environment = std::move(environment);
}

void Settings::SetEnvironmentPrefix(std::string prefix)
{
    _data->prefix = std::move(prefix);
}

std::string Settings::EnvironmentName(std::string_view key) const
{
    if (_data->prefix.empty())
    {
        return {};
    }
    std::string name = _data->prefix + "SETTING_";
    for (char c : key)
    {
        // The character functions are undefined for negative values, which a plain char can hold.
        // Different keys can share a variable, as "a.b" and "a_b" do.
        const auto u = static_cast<unsigned char>(c);
        name += std::isalnum(u) ? static_cast<char>(std::toupper(u)) : '_';
    }
    return name;
}

// A variable that is set but empty counts as a value and hides the one from the files.
bool Settings::Has(std::string_view key) const
{
    return (_data->environment && !_data->prefix.empty() && _data->environment(EnvironmentName(key))) ||
           FindMember(_data->root, key);
}

std::string Settings::GetString(std::string_view key, std::string_view fallback) const
{
    if (_data->environment && !_data->prefix.empty())
    {
        if (auto value = _data->environment(EnvironmentName(key)))
        {
            return *value;
        }
    }
    const nlohmann::json* member = FindMember(_data->root, key);
    if (member == nullptr)
    {
        return std::string(fallback);
    }
    // A string comes back without its quotes; anything else comes back as its JSON text, so an
    // object or array is returned serialized.
    return member->is_string() ? member->get<std::string>() : member->dump();
}

std::int64_t Settings::GetInt(std::string_view key, std::int64_t fallback) const
{
    if (!Has(key))
    {
        return fallback;
    }
    // A variable that does not convert gives the fallback, not the value from the files, because
    // GetString has already chosen the variable.
    return ParseWhole<std::int64_t>(GetString(key)).value_or(fallback);
}

double Settings::GetDouble(std::string_view key, double fallback) const
{
    if (!Has(key))
    {
        return fallback;
    }
    return ParseWhole<double>(GetString(key)).value_or(fallback);
}

bool Settings::GetBool(std::string_view key, bool fallback) const
{
    if (!Has(key))
    {
        return fallback;
    }
    // The match is exact, so "True" or a JSON 1.0 gives the fallback, while a JSON true or 1 reads
    // as true.
    const std::string text = GetString(key);
    if (text == "true" || text == "1")
    {
        return true;
    }
    if (text == "false" || text == "0")
    {
        return false;
    }
    return fallback;
}

} // namespace Engine
