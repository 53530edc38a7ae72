// A module that includes b.
#include "a/A.h"

#include "b/B.h"

int A()
{
    return 1;
}
