#include "host/export_guard.h"

#include <QGuiApplication>

#include <cstdio>

#include "platform/ui/application.h"
#include "platform/ui/exception_hook.h"
#include "platform/ui/silent_abort.h"

namespace {

// A box can be seen (and answered): a host's own GUI, or our application on a real display.
// On the offscreen platform of a process without a display a modal box would wait forever.
bool canShowMessages() {
    if (!QGuiApplication::instance()) return false;
    if (!zulka::ui::Application::instance().ownsQApplication()) return true;
    const QString platform = QGuiApplication::platformName();
    return platform != "offscreen" && platform != "minimal";
}

const char* describe(std::exception_ptr failure) noexcept {
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown failure";
    }
}

bool isSilentAbort(std::exception_ptr failure) noexcept {
    try {
        std::rethrow_exception(failure);
    } catch (const zulka::ui::SilentAbort&) {
        return true;
    } catch (...) {
        return false;
    }
}

}  // namespace

void reportExportFailure(const char* exportName, std::exception_ptr failure) noexcept {
    if (isSilentAbort(failure)) return;
    try {
        if (canShowMessages()) {
            zulka::ui::handleException(nullptr, failure);
            return;
        }
    } catch (...) {
        // Fall through to stderr.
    }
    std::fprintf(stderr, "libzulka_relatorios: %s: %s\n", exportName, describe(failure));
}
