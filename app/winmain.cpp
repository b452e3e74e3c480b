#include "entry.h"

// The Windows program: a window of the system's own controls, no console.
int main()
{
    return Nenrin::run();
}
