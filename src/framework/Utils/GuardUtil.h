// Guards that raise exceptions of a kind chosen by the caller, with factories per kind.
#pragma once

#include <any>
#include <exception>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>

namespace Framework::Utils
{

// An invalid argument, naming the parameter.
class ArgumentException : public std::invalid_argument
{
public:
    ArgumentException(const std::string& message, std::string paramName)
        : std::invalid_argument(message), _paramName(std::move(paramName))
    {
    }
    const std::string& ParamName() const { return _paramName; }

private:
    std::string _paramName;
};

// A parameter that must be present was absent.
class ArgumentNullException : public ArgumentException
{
public:
    using ArgumentException::ArgumentException;
};

// Makes the exception of one kind from (message, inner exception, state); a null result means
// "nothing", and the default creation is used instead. Absent values are nullopt, null and empty.
using ExtendException = std::function<std::exception_ptr(
    const std::optional<std::string>& message, std::exception_ptr innerException, const std::any& state)>;

// The guards. The kind of exception is a type parameter E. Each GuardUtil holds its own factory
// table (empty when made): the container that binds one owns it, and nothing is shared between
// two of them. ParameterNotNull uses no factory and needs no instance. Main thread only.
class GuardUtil
{
public:
    // Does nothing when condition holds; otherwise raises CreateExceptionInstance<E>(...).
    template <class E>
    void Requires(bool condition, const std::optional<std::string>& message = std::nullopt,
                  std::exception_ptr innerException = nullptr, const std::any& state = {})
    {
        if (!condition)
        {
            std::rethrow_exception(CreateExceptionInstance<E>(message, innerException, state));
        }
    }

    // Does nothing when argumentValue is present (a non-null pointer, a set optional or function).
    // Otherwise raises ArgumentNullException for argumentName with message, or when absent
    // "Parameter <name> not allowed for null. please check the function input."; innerException,
    // when given, is nested in it.
    template <class V>
    static void ParameterNotNull(const V& argumentValue, std::string_view argumentName,
                                 const std::optional<std::string>& message = std::nullopt,
                                 std::exception_ptr innerException = nullptr)
    {
        if (!IsPresent(argumentValue))
        {
            RaiseNull(argumentName, message, innerException);
        }
    }

    // Registers factory for exactly the kind E (not for kinds derived from it), replacing any earlier one.
    template <class E> void Extend(ExtendException factory)
    {
        Extend(std::type_index(typeid(E)), std::move(factory));
    }
    void Extend(std::type_index exceptionKind, ExtendException factory);

    // The exception to raise for kind E:
    // 1. E not derived from std::exception: an ArgumentException for "exceptionType" with the
    //    message "Type: <E> must be inherited from: std::exception.";
    // 2. the factory registered for exactly E, when it gives something;
    // 3. otherwise an E made with message (when present and not empty; E's constructor without
    //    arguments otherwise, or with the empty text when it has none), with innerException
    //    nested when present. The state reaches only a registered factory.
    template <class E>
    std::exception_ptr CreateExceptionInstance(const std::optional<std::string>& message = std::nullopt,
                                               std::exception_ptr innerException = nullptr,
                                               const std::any& state = {})
    {
        if constexpr (!std::is_base_of_v<std::exception, E>)
        {
            return NotAnException(typeid(E));
        }
        else
        {
            if (std::exception_ptr made =
                    CallFactory(std::type_index(typeid(E)), message, innerException, state))
            {
                return made;
            }
            const bool hasMessage = message.has_value() && !message->empty();
            if constexpr (std::is_constructible_v<E, const std::string&> &&
                          std::is_default_constructible_v<E>)
            {
                return WithInner(hasMessage ? E(*message) : E(), innerException);
            }
            else if constexpr (std::is_constructible_v<E, const std::string&>)
            {
                return WithInner(E(hasMessage ? *message : std::string()), innerException);
            }
            else
            {
                static_assert(std::is_default_constructible_v<E>,
                              "the exception kind needs a usable constructor");
                return WithInner(E(), innerException);
            }
        }
    }

private:
    template <class V> static bool IsPresent(const V& value)
    {
        if constexpr (requires { value != nullptr; })
        {
            return value != nullptr;
        }
        else
        {
            return static_cast<bool>(value);
        }
    }

    template <class E> static std::exception_ptr WithInner(E exception, std::exception_ptr innerException)
    {
        if (!innerException)
        {
            return std::make_exception_ptr(std::move(exception));
        }
        try
        {
            try
            {
                std::rethrow_exception(innerException);
            }
            catch (...)
            {
                std::throw_with_nested(std::move(exception));
            }
        }
        catch (...)
        {
            return std::current_exception();
        }
    }

    std::exception_ptr CallFactory(std::type_index kind, const std::optional<std::string>& message,
                                   std::exception_ptr innerException, const std::any& state) const;
    static std::exception_ptr NotAnException(const std::type_info& kind);
    [[noreturn]] static void RaiseNull(std::string_view argumentName,
                                       const std::optional<std::string>& message,
                                       std::exception_ptr innerException);

    std::unordered_map<std::type_index, ExtendException> _factories;
};

} // namespace Framework::Utils
