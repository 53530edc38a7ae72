// The exceptions the container and the signal bus raise for programmer errors.
#pragma once

#include <stdexcept>
#include <string>

namespace Di
{

// Base of every error of this layer; what() is one readable sentence.
class Error : public std::runtime_error
{
public:
    explicit Error(const std::string& message) : std::runtime_error(message) {}
};

// A required field found no binding (or more than one); the message names the type, the id
// when there is one, and the receiving class.
class ResolveError : public Error
{
public:
    using Error::Error;
};

// A binding that cannot work: bound after Initialize, a source that does not fit its scope,
// a declared signal without a bus.
class BindError : public Error
{
public:
    using Error::Error;
};

// Misuse of the signal bus: an undeclared signal, a duplicate declaration or subscription,
// an unsubscription of a handler that is not subscribed.
class SignalError : public Error
{
public:
    using Error::Error;
};

} // namespace Di
