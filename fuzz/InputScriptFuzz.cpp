// Fuzz target: an input script (--script) as the engine reads it.
#include "FuzzInput.h"
#include "engine/Input.h"
#include "engine/InputScript.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string error;
    auto script = Engine::InputScript::Parse(Fuzz::AsText(data, size), error);
    if (script)
    {
        Engine::Input input;
        std::vector<Engine::AppEvent> events;
        for (std::int64_t frame = 1; frame <= 4; ++frame)
        {
            input.BeginFrame();
            script->Apply(frame, input, events);
        }
    }
    return 0;
}
