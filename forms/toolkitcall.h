#pragma once

// Every call from a toolkit into the forms passes here: an error that gets this far (one that a
// handler's own dispatch let through, or one raised outside any handler) is reported as an
// outermost handler's error is, and never unwinds through the toolkit's frames (Win32's cannot
// let it pass at all).

#include <exception>
#include <utility>

void reportEscapedError(std::exception_ptr error) noexcept;

template <class Call> void fromToolkit(Call &&call) noexcept
{
    try {
        std::forward<Call>(call)();
    } catch (...) {
        reportEscapedError(std::current_exception());
    }
}

template <class Result, class Call> Result fromToolkit(Result fallback, Call &&call) noexcept
{
    try {
        return std::forward<Call>(call)();
    } catch (...) {
        reportEscapedError(std::current_exception());
        return fallback;
    }
}
