// Bindings that the modules above the game data give the game scene, by the service they bind.
#pragma once

#include <functional>
#include <map>
#include <string>

namespace Di
{
class Container;
}

namespace Engine
{
class Application;
}

namespace Game
{

// The game scene's installers list their services in their fixed order; a service that lives in a
// module above this one (the services, the gameplay, the screens) is bound by the function given
// here under its name, run at its place in that order. A name without a function is skipped (the
// service is not part of this run). Set up before the game scene loads; read-only afterwards.
class GameBindings
{
public:
    using Bind = std::function<void(Di::Container& container, Engine::Application& application)>;

    // The name "Platform" runs first, before every installer (web client, platform stand-ins).
    static constexpr const char* Platform = "Platform";

    void Add(const std::string& name, Bind bind) { _byName[name] = std::move(bind); }
    // Runs the binding of `name`; false when there is none.
    bool Run(const std::string& name, Di::Container& container, Engine::Application& application) const
    {
        const auto it = _byName.find(name);
        if (it == _byName.end() || !it->second)
        {
            return false;
        }
        it->second(container, application);
        return true;
    }

private:
    std::map<std::string, Bind> _byName;
};

} // namespace Game
