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

std::string LoggableUrl(std::string_view url)
{
    const auto cut = url.find_first_of("?#");
    return std::string(url.substr(0, cut));
}

} // namespace Web
