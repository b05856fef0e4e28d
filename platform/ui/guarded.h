#pragma once

#include <QEvent>
#include <QObject>

#include <type_traits>
#include <utility>

#include "platform/ui/exception_hook.h"

namespace zulka::ui {

// A widget or object of the library whose every event runs under the guard: key, mouse, paint,
// focus, close and queued-call events never let an exception out into Qt. Every window and custom
// control of the library derives through it, because inside a host's QApplication the library
// cannot override notify().
template <class Base>
class GuardedEvents : public Base {
public:
    using Base::Base;

protected:
    bool event(QEvent* e) override {
        bool handled = true;
        guard(this, [&] { handled = Base::event(e); });
        return handled;
    }

    bool eventFilter(QObject* watched, QEvent* e) override {
        bool filtered = false;
        guard(this, [&] { filtered = Base::eventFilter(watched, e); });
        return filtered;
    }
};

// Connects |signal| of |sender| to |handler| with the handler run under the guard, the sender of
// the signal reported to the hook. The connection ends with |context|.
template <class Sender, class Signal, class Handler>
QMetaObject::Connection connectGuarded(Sender* sender, Signal signal, const QObject* context, Handler handler) {
    return QObject::connect(sender, signal, context, [sender, handler = std::move(handler)](auto&&... args) {
        guard(sender, [&] {
            if constexpr (std::is_invocable_v<const Handler&, decltype(args)...>) handler(std::forward<decltype(args)>(args)...);
            else handler();
        });
    });
}

}  // namespace zulka::ui
