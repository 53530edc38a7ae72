// A module that includes a.
#include "a/A.h"

int C()
{
    return A();
}
