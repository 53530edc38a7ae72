// Fuzz target: the device tools' persisted identifiers ("device.json" in the player's folder),
// read at start and answered as the advertising id.
#include "FuzzInput.h"
#include "engine/Debug.h"
#include "sdk/Device.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Engine::Debug::SetQuiet(true);
    const std::string path = Fuzz::WriteTempFile("device.json", Fuzz::AsText(data, size));
    Sdk::DeviceStandIn device(path, false, {});
    std::size_t length = 0;
    device.RequestAdvertisingId([&length](const std::string& id) { length = id.size(); });
    device.Poll();
    volatile std::size_t used = length + device.DeviceUniqueIdentifier().size();
    (void)used;
    return 0;
}
