// Declaring the game's signals.
#include "data/Installers/SignalInstaller.h"

#include "di/Container.h"
#include "di/SignalBusInstaller.h"
#include "di/TypeName.h"

namespace Game::Signal
{
namespace
{
// Installs the signal bus and declares the game's signals on it. DeclareAll and NamesOf unpack the
// same type list, so declarations and diagnostic names share one order.
template <class... Signals> void DeclareAll(Di::Container& container, SignalList<Signals...>)
{
    (container.DeclareSignal<Signals>(), ...);
}

template <class... Signals> std::vector<std::string> NamesOf(SignalList<Signals...>)
{
    return {Di::TypeName<Signals>()...};
}
} // namespace

void SignalInstaller::InstallBindings()
{
    Di::Container& container = GetContainer();
    container.Install<Di::SignalBusInstaller>();
    // The empty list object only lets the compiler deduce the signal types.
    DeclareAll(container, DeclaredSignals{});
}

std::vector<std::string> SignalInstaller::DeclaredNames()
{
    return NamesOf(DeclaredSignals{});
}

} // namespace Game::Signal
