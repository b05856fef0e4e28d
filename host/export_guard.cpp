/*
 * Reports a failed export. Silent aborts are dropped; when a user can answer windows the
 * application's exception handler shows the failure; otherwise, or if that throws, one line goes
 * to stderr.
 */
#include "host/export_guard.h"

#include <QGuiApplication>

#include <cstdio>

#include "host/user_present.h"
#include "platform/ui/exception_hook.h"
#include "platform/ui/silent_abort.h"

namespace {

// Gives the what() text for standard exceptions and a fixed phrase for anything else.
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
        if (userCanAnswerWindows()) {
            zulka::ui::handleException(nullptr, failure);
            return;
        }
    } catch (...) {
        // Fall through to stderr.
    }
    // Written as, e.g., "libzulka_relatorios: pdf: disk full".
    std::fprintf(stderr, "libzulka_relatorios: %s: %s\n", exportName, describe(failure));
}
