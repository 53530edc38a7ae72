// Fuzz target: the await protocol with a file written in parts. The first part is what a driving
// program has written so far, the second the rest it appends; the run reads the file only once
// it is whole (ends with a line end), and then exactly what was written.
#include "FuzzInput.h"
#include "engine/Input.h"
#include "engine/InputScript.h"

#include <cstdlib>
#include <fstream>

namespace
{
// What the run does each time it looks at the awaited file; true once it has read it.
bool Look(const std::string& path, const std::string& written)
{
    std::string error;
    bool complete = false;
    auto script = Engine::InputScript::LoadAwaited(path, error, complete);
    if (!complete)
    {
        if (script || (!written.empty() && written.back() == '\n' &&
                       written.size() <= Engine::InputScript::MaxAwaitedBytes))
        {
            std::abort(); // a whole file was taken for a partial one, or read while partial
        }
        return false;
    }
    if (written.empty() || written.back() != '\n')
    {
        std::abort(); // a file without its line end was read
    }
    std::string parseError;
    const auto expected = Engine::InputScript::Parse(written, parseError);
    if (static_cast<bool>(script) != static_cast<bool>(expected) ||
        (script && script->Events().size() != expected->Events().size()))
    {
        std::abort(); // read otherwise than written
    }
    if (script)
    {
        Engine::Input input;
        std::vector<Engine::AppEvent> events;
        for (std::int64_t frame = 1; frame <= 3; ++frame)
        {
            input.BeginFrame();
            script->Apply(frame, input, events);
        }
    }
    return true;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto parts = Fuzz::Parts(data, size, 2);
    const std::string path = Fuzz::WriteTempFile("awaited.txt", parts[0]);
    if (Look(path, parts[0]))
    {
        return 0;
    }
    std::ofstream(path, std::ios::binary | std::ios::app) << parts[1];
    Look(path, parts[0] + parts[1]);
    return 0;
}
