// Fuzz target: a prefab template (XML) as the asset loaders parse it.
#include "FuzzInput.h"
#include "assets/PrefabTemplate.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string error;
    Assets::PrefabTemplate::Parse(Fuzz::AsText(data, size), &error);
    return 0;
}
