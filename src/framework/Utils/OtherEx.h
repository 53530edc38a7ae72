// Safe typed views of objects handed out through untyped lookups (the UI toolkit's children).
#pragma once

#include <type_traits>

namespace Framework::Utils
{

class OtherEx
{
public:
    // The object as a T when it is a T or derived from T; null when it is of another type or
    // null. Never raises. U is any polymorphic base.
    template <class T, class U> static T* As(U* object)
    {
        static_assert(std::is_polymorphic_v<U>, "As needs a polymorphic base");
        return dynamic_cast<T*>(object);
    }

    // Does nothing.
    template <class U> static void CheckNullError(const U*) {}
};

} // namespace Framework::Utils
