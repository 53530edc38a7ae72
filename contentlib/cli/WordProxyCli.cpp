// wordproxy-cli: calls one method of the level-content library by name and prints the answer.
#include "contentlib/ContentReport.h"
#include "contentlib/WordProxy.h"

#include <charconv>
#include <iostream>

namespace
{

int Usage()
{
    std::cerr
        << "usage: wordproxy-cli [--data-dir DIR] METHOD [ARGS...]\n"
           "       wordproxy-cli report [YEAR]   (the content report; exit status 1 when a rule breaks)\n"
           "methods:";
    for (const auto name : ContentLib::WordProxy::Methods())
    {
        std::cerr << ' ' << name;
    }
    std::cerr << "\nint arguments are decimal, bool arguments true or false, null passes a null argument\n";
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    ContentLib::ProxySettings settings;
    int i = 1;
    if (i + 1 < argc && std::string_view(argv[i]) == "--data-dir")
    {
        settings.writableDir = argv[i + 1];
        i += 2;
    }
    if (i >= argc)
    {
        return Usage();
    }
    const std::string method = argv[i++];
    if (method == "report")
    {
        int year = 2027;
        if (i < argc)
        {
            const std::string_view text = argv[i];
            const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), year);
            if (error != std::errc{} || end != text.data() + text.size() || year < 1970 || year > 9999)
            {
                std::cerr << "not a year: " << text << "\n";
                return 2;
            }
        }
        const ContentLib::LevelCatalogue levels(ContentLib::ThemeCatalogue::Builtin());
        return ContentLib::WriteContentReport(levels, year, std::cout) ? 0 : 1;
    }
    const auto* signature = ContentLib::WordProxy::Signature(method);
    if (signature == nullptr)
    {
        std::cerr << "unknown method: " << method << "\n";
        return Usage();
    }
    // Arguments are converted by the method's argument list, as the game boxes them.
    std::vector<ContentLib::Argument> args;
    for (std::size_t k = 0; i < argc; ++i, ++k)
    {
        const std::string_view text = argv[i];
        const auto kind = k < signature->size() ? (*signature)[k] : ContentLib::ArgumentKind::Text;
        if (text == "null")
        {
            args.emplace_back(std::monostate{});
        }
        else if (kind == ContentLib::ArgumentKind::Int32)
        {
            std::int32_t value = 0;
            const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
            if (error != std::errc{} || end != text.data() + text.size())
            {
                std::cerr << "not a 32-bit integer: " << text << "\n";
                return 2;
            }
            args.emplace_back(value);
        }
        else if (kind == ContentLib::ArgumentKind::Bool)
        {
            if (text != "true" && text != "false")
            {
                std::cerr << "not a bool: " << text << "\n";
                return 2;
            }
            args.emplace_back(text == "true");
        }
        else
        {
            args.emplace_back(std::string(text));
        }
    }
    ContentLib::WordProxy proxy(settings);
    std::cout << proxy.Call(method, args) << "\n";
    return 0;
}
