#pragma once

#include <cstdlib>

// A property of the fuzz target failed: stop, so that libFuzzer keeps the input.
inline void require(bool condition)
{
    if (!condition)
        std::abort();
}
