// The guards' factory table and their non-template parts.
#include "framework/Utils/GuardUtil.h"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>
#include <unordered_map>

namespace Framework::Utils
{
namespace
{
// Turns a type into readable text for NotAnException; type.name() alone is the ABI's mangled form,
// such as "St9exception" for std::exception.
std::string FullName(const std::type_info& type)
{
    int status = 0;
    // The demangler returns a malloc'd buffer, so it must be released with std::free, not delete.
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}
} // namespace

void GuardUtil::Extend(std::type_index exceptionKind, ExtendException factory)
{
    _factories[exceptionKind] = std::move(factory);
}

std::exception_ptr GuardUtil::CallFactory(std::type_index kind, const std::optional<std::string>& message,
                                          std::exception_ptr innerException, const std::any& state) const
{
    const auto it = _factories.find(kind);
    // An empty std::function can be registered, and calling it would throw std::bad_function_call;
    // it counts as unregistered, and the null result sends CreateExceptionInstance on to its
    // default creation.
    if (it == _factories.end() || !it->second)
    {
        return nullptr;
    }
    return it->second(message, innerException, state);
}

std::exception_ptr GuardUtil::NotAnException(const std::type_info& kind)
{
    return std::make_exception_ptr(ArgumentException(
        "Type: " + FullName(kind) + " must be inherited from: " + FullName(typeid(std::exception)) + ".",
        "exceptionType"));
}

void GuardUtil::RaiseNull(std::string_view argumentName, const std::optional<std::string>& message,
                          std::exception_ptr innerException)
{
    // Only an absent message gets the default text; an empty one is kept, unlike in
    // CreateExceptionInstance.
    const std::string text = message.has_value()
                                 ? *message
                                 : "Parameter " + std::string(argumentName) +
                                       " not allowed for null. please check the function input.";
    ArgumentNullException exception(text, std::string(argumentName));
    if (innerException)
    {
        // std::throw_with_nested captures the exception being handled, so the inner one is
        // rethrown and caught first.
        try
        {
            std::rethrow_exception(innerException);
        }
        catch (...)
        {
            // The thrown object also derives from ArgumentNullException, so handlers for that type
            // still catch it.
            std::throw_with_nested(exception);
        }
    }
    throw exception;
}

} // namespace Framework::Utils
