// A module that includes a.
#include "b/B.h"

#include "a/A.h"

int B()
{
    return A();
}
