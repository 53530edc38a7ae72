// Percent-encoding and loggable addresses.
#include "web/Url.h"

namespace Web
{

std::string PercentEncode(std::string_view part)
{
    static constexpr char Hex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(part.size());
    for (const char c : part)
    {
        const auto byte = static_cast<unsigned char>(c);
        const bool unreserved = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
                                (byte >= '0' && byte <= '9') || byte == '-' || byte == '.' || byte == '_' ||
                                byte == '~';
        if (unreserved)
        {
            out.push_back(c);
        }
        else
        {
            out.push_back('%');
            out.push_back(Hex[byte >> 4]);
            out.push_back(Hex[byte & 0x0F]);
        }
    }
    return out;
}

std::string BuildQuery(const std::vector<std::pair<std::string, std::string>>& parameters)
{
    std::string query;
    for (const auto& [key, value] : parameters)
    {
        if (!query.empty())
        {
            query.push_back('&');
        }
        query += PercentEncode(key);
        query.push_back('=');
        query += PercentEncode(value);
    }
    return query;
}

std::string ServiceBase(std::string_view setting)
{
    setting = setting.substr(0, setting.find_first_of("?#"));
    while (!setting.empty() && setting.back() == '/')
    {
        setting.remove_suffix(1);
    }
    return std::string(setting);
}

std::string LoggableUrl(std::string_view url)
{
    url = url.substr(0, url.find_first_of("?#"));
    // The user and password of "scheme://user:password@host/...": everything of the authority
    // before its last '@'.
    const auto scheme = url.find("://");
    const auto authorityStart = scheme == std::string_view::npos ? 0 : scheme + 3;
    const auto authorityEnd = url.find('/', authorityStart);
    const std::string_view authority =
        url.substr(authorityStart, authorityEnd == std::string_view::npos ? std::string_view::npos
                                                                          : authorityEnd - authorityStart);
    const auto at = authority.rfind('@');
    if (at == std::string_view::npos)
    {
        return std::string(url);
    }
    return std::string(url.substr(0, authorityStart)) + std::string(url.substr(authorityStart + at + 1));
}

} // namespace Web
