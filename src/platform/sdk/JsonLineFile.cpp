// JSON-line files and whole-file reads and writes of the stand-ins.
#include "sdk/JsonLineFile.h"

#include "engine/Debug.h"
#include "engine/JsonLimits.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace Sdk
{

nlohmann::json ParseFileJson(const std::string& text)
{
    if (!Engine::CheckJsonLimits(text).empty())
    {
        return nlohmann::json::value_t::discarded;
    }
    return nlohmann::json::parse(text, nullptr, false);
}

std::string TextMember(const nlohmann::json& object, const char* key)
{
    if (!object.is_object())
    {
        return {};
    }
    const auto found = object.find(key);
    return found != object.end() && found->is_string() ? found->get<std::string>() : std::string();
}

void JsonLineFile::Append(const nlohmann::ordered_json& record)
{
    std::error_code ignored;
    std::filesystem::create_directories(std::filesystem::path(_path).parent_path(), ignored);
    std::ofstream out(_path, std::ios::app | std::ios::binary);
    if (out)
    {
        out << record.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    }
    if (!out && !_failureLogged)
    {
        _failureLogged = true;
        Engine::Debug::LogWarning("Sdk: cannot append to " + _path);
    }
}

std::string ReadTextFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
    {
        return {};
    }
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool WriteTextFileAtomically(const std::string& path, const std::string& text)
{
    std::error_code error;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), error);
    const std::string temporary = path + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << text;
        if (!out.flush())
        {
            Engine::Debug::LogWarning("Sdk: cannot write " + temporary);
            return false;
        }
    }
    std::filesystem::rename(temporary, path, error);
    if (error)
    {
        Engine::Debug::LogWarning("Sdk: cannot replace " + path + ": " + error.message());
        return false;
    }
    return true;
}

} // namespace Sdk
