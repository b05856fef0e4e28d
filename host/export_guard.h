#pragma once

#include <exception>

// Runs the body of an export so that nothing crosses into the host: a failure is shown by the
// application exception hook where a display exists and written to stderr otherwise.
void reportExportFailure(const char* exportName, std::exception_ptr failure) noexcept;

template <class Body>
void runExport(const char* exportName, Body&& body) noexcept {
    try {
        body();
    } catch (...) {
        reportExportFailure(exportName, std::current_exception());
    }
}
