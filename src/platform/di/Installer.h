// The base of the classes that fill a container with bindings.
#pragma once

namespace Di
{

class Container;

// An installer lists bindings in InstallBindings. It is made (or given) and run by
// Container::Install, which fills its injected fields first, so an installer may receive
// services bound earlier or in a parent container. The container keeps it alive as long as
// itself, so factories may capture it.
class Installer
{
public:
    virtual ~Installer() = default;
    virtual void InstallBindings() = 0;

protected:
    // The container running this installer; raises Di::Error before Install gave it one.
    Container& GetContainer() const;

private:
    friend class Container;
    Container* _container = nullptr;
};

} // namespace Di
