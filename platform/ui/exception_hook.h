#pragma once

#include <QString>

#include <exception>
#include <functional>

class QObject;

namespace zulka::ui {

// The single handler for every exception that escapes an event handler, an export or a slot of
// the library: a plain error box until the host session is handed over, then the message window.
using ExceptionHook = std::function<void(QObject* Sender, const std::exception& E)>;

// Installs |hook| (an empty one restores the default) and returns the previous one.
ExceptionHook setExceptionHook(ExceptionHook hook);

// The hook shown before any other is installed: an error box with the exception's text.
void showExceptionInBox(QObject* Sender, const std::exception& E);

// Hands the exception in flight to the hook. A silent abort is dropped; an exception that is not
// a std::exception reaches the hook as one with a generic text; a failure of the hook itself is
// shown by the default box, and if even that fails it is logged. Never throws.
void handleException(QObject* sender, std::exception_ptr exception) noexcept;

// Runs |action| and routes whatever it throws to the hook; nothing leaves. Every event handler,
// slot and export of the library runs under it. Returns false when the action failed.
template <class Action>
bool guard(QObject* sender, Action&& action) noexcept {
    try {
        std::forward<Action>(action)();
        return true;
    } catch (...) {
        handleException(sender, std::current_exception());
        return false;
    }
}

}  // namespace zulka::ui
