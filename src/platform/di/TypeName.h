// Readable names of C++ types for the messages of the container and the signal bus.
#pragma once

#include <string>
#include <typeinfo>

namespace Di
{

// The demangled name of `type` ("Game::GameManager"); the raw name when demangling fails.
std::string TypeName(const std::type_info& type);

template <class T> std::string TypeName()
{
    return TypeName(typeid(T));
}

} // namespace Di
