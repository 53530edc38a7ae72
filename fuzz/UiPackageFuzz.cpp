// Fuzz target: a UI package as the toolkit loads it from a bundle: the description (XML), then
// the component files it names (every one reads the second part of the input).
#include "FuzzInput.h"
#include "engine/Debug.h"
#include "ui/Package.h"
#include "ui/PackageFiles.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Engine::Debug::SetQuiet(true);
    const auto parts = Fuzz::Parts(data, size, 2);
    const auto bytes = [](const std::string& text)
    { return std::vector<std::uint8_t>(text.begin(), text.end()); };
    auto files = std::make_shared<Gui::FunctionFiles>(
        [&](const std::string& name) -> std::optional<std::vector<std::uint8_t>>
        { return bytes(name == "Pkg.pkg.xml" ? parts[0] : parts[1]); },
        "");
    if (const auto package = Gui::Package::Load(files, "Pkg.pkg.xml"))
    {
        for (const auto& item : package->Items())
        {
            package->ItemById(item->id);
            package->ItemByName(item->name);
            if (item->type == Gui::PackageItem::Type::Component)
            {
                item->ComponentXml();
            }
        }
    }
    return 0;
}
