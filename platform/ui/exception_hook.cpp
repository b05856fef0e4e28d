#include "platform/ui/exception_hook.h"

#include <QObject>
#include <QtGlobal>

#include <stdexcept>

#include "platform/ui/message_box.h"
#include "platform/ui/silent_abort.h"

namespace zulka::ui {

namespace {

ExceptionHook& installedHook() {
    static ExceptionHook hook;
    return hook;
}

void callHook(QObject* sender, const std::exception& e) {
    // A copy: the hook may install another one while it runs (the session hand-over does).
    const ExceptionHook hook = installedHook();
    if (hook) hook(sender, e);
    else showExceptionInBox(sender, e);
}

// The hook failing (the translation query could not run, say) must not hide the failure the
// user's action met: the default box shows that one, and the hook's own failure is logged.
void deliver(QObject* sender, const std::exception& e) noexcept {
    try {
        callHook(sender, e);
        return;
    } catch (const SilentAbort&) {
        return;
    } catch (const std::exception& failure) {
        qWarning("zulka: the exception hook failed: %s", failure.what());
    } catch (...) {
        qWarning("zulka: the exception hook failed");
    }
    try {
        showExceptionInBox(sender, e);
    } catch (...) {
        qWarning("zulka: could not show: %s", e.what());
    }
}

}  // namespace

ExceptionHook setExceptionHook(ExceptionHook hook) {
    ExceptionHook previous = std::move(installedHook());
    installedHook() = std::move(hook);
    return previous;
}

void showExceptionInBox(QObject*, const std::exception& E) {
    MessageDlg(QString::fromUtf8(E.what()), MessageType::Error, {MessageButton::OK});
}

void handleException(QObject* sender, std::exception_ptr exception) noexcept {
    try {
        std::rethrow_exception(exception);
    } catch (const SilentAbort&) {
    } catch (const std::exception& e) {
        deliver(sender, e);
    } catch (...) {
        deliver(sender, std::runtime_error("Erro desconhecido."));
    }
}

}  // namespace zulka::ui
