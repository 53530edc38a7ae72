// The program's settings: the shipped file, overlaid by the player's file, then by the environment.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Engine
{

// Settings read from "settings.json" in the read-only data folder, overlaid by "settings.json" in
// the writable folder (objects merge member by member; a null member removes the shipped value),
// then by environment variables. A key names a member of the top-level object; dots step into
// nested objects ("Ads.FillRate"). The variable for a key is the program's prefix, "SETTING_", then
// the key in upper case with every character other than a letter or digit turned into '_'
// (prefix "APP_": "Ads.FillRate" -> APP_SETTING_ADS_FILLRATE); a variable always wins over the
// files. Without a prefix no variable is read.
// Values are never logged (some are secrets). Not thread-safe.
class Settings
{
public:
    // Returns the value of an environment variable, or nothing when it is not set.
    using Environment = std::function<std::optional<std::string>(const std::string& name)>;

    // Empty settings reading the process environment.
    Settings();
    ~Settings();
    Settings(Settings&&) noexcept;
    Settings& operator=(Settings&&) noexcept;

    // Reads `<readOnlyDir>/settings.json` then overlays `<writableDir>/settings.json`. A missing
    // file is skipped; a file that is not a JSON object is skipped with a warning naming the file.
    void LoadFiles(const std::string& readOnlyDir, const std::string& writableDir);
    // Overlays a JSON object given as text; returns false (and changes nothing) when it is not one.
    bool OverlayJson(std::string_view jsonText);
    // Replaces where environment variables are read from (tests pass a table).
    void SetEnvironment(Environment environment);

    // The prefix of the program's variables (LaunchOptions' identity); empty: none is read.
    void SetEnvironmentPrefix(std::string prefix);
    // The variable of `key`; empty without a prefix.
    std::string EnvironmentName(std::string_view key) const;

    // True when the key has a value in the environment or the files.
    bool Has(std::string_view key) const;
    // The value as text (numbers and booleans as their JSON text); `fallback` when absent.
    std::string GetString(std::string_view key, std::string_view fallback = {}) const;
    // Typed getters: a JSON number or boolean, or text that reads wholly as one; `fallback` when
    // the key is absent or its value does not convert.
    std::int64_t GetInt(std::string_view key, std::int64_t fallback) const;
    double GetDouble(std::string_view key, double fallback) const;
    // Booleans also read "true"/"false"/"1"/"0" text.
    bool GetBool(std::string_view key, bool fallback) const;

private:
    struct Data;
    std::unique_ptr<Data> _data;
};

} // namespace Engine
