// The level-content proxy as a bridge class.
#include "bridge/WordProxyClass.h"

namespace Bridge
{
namespace
{

// Puts a ContentLib::WordProxy behind the by-name bridge interface; each object owns its proxy and
// passes calls straight to it.
class WordProxyClass final : public IJavaClass
{
public:
    explicit WordProxyClass(ContentLib::ProxySettings settings) : _proxy(std::move(settings)) {}

    std::string Invoke(std::string_view method, const std::vector<Value>& args) override
    {
        return _proxy.Call(method, args);
    }

private:
    ContentLib::WordProxy _proxy;
};

} // namespace

void RegisterWordProxy(ClassRegistry& registry, std::string className, ContentLib::ProxySettings settings)
{
    // The lambda holds its own copy of the settings and copies it for each object, so it can run
    // repeatedly.
    registry.Register(std::move(className),
                      [settings] { return std::make_unique<WordProxyClass>(settings); });
}

} // namespace Bridge
