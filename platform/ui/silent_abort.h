#pragma once

#include <exception>

namespace zulka::ui {

// Ends an action that has already shown its own message, or is refused without one. It unwinds
// like any failure, and the application exception hook ignores it.
class SilentAbort : public std::exception {
public:
    const char* what() const noexcept override { return "Operation aborted"; }
};

[[noreturn]] inline void abortSilently() { throw SilentAbort(); }

}  // namespace zulka::ui
