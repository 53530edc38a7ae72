// Fuzz target: the local notifications' persisted schedule ("notifications.json" in the player's
// folder), read at start, then due ones delivered and the schedule written back.
#include "FuzzInput.h"
#include "engine/Debug.h"
#include "sdk/Notifications.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Engine::Debug::SetQuiet(true);
    const std::string path = Fuzz::WriteTempFile("notifications.json", Fuzz::AsText(data, size));
    Sdk::NotificationStandIn notes(path, [] { return std::int64_t{1767225600}; }, {});
    notes.Poll();
    notes.Cancel("1");
    return 0;
}
