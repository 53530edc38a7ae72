// The level-content proxy as a bridge class.
#include "data/SDK/WordProxyClass.h"

namespace TarnelSDK
{
namespace
{

// Forwards bridge calls by method name to a content proxy that the object owns, so two objects
// made under one class name share no proxy.
class WordProxyClass final : public Bridge::IJavaClass
{
public:
    explicit WordProxyClass(ContentLib::ProxySettings settings) : _proxy(std::move(settings)) {}

    std::string Invoke(std::string_view method, const std::vector<Bridge::Value>& args) override
    {
        return _proxy.Call(method, args);
    }

private:
    ContentLib::WordProxy _proxy;
};

} // namespace

void RegisterWordProxy(Bridge::ClassRegistry& registry, std::string className,
                       ContentLib::ProxySettings settings)
{
    // The lambda keeps its own copy of the settings because it runs later, once per object
    // created.
    registry.Register(std::move(className),
                      [settings] { return std::make_unique<WordProxyClass>(settings); });
}

} // namespace TarnelSDK
