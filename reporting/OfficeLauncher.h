#pragma once

#include <QString>

// Opens a written spreadsheet for the user: first in the desktop's default application for its
// type, then in an installed office suite started directly. Returns false when neither could be
// started; each attempt and its outcome go to the log (category "zulka.export").
//
// A launcher that is still running after a short wait counts as started and is left running, so
// the opened application outlives the window that asked for it.
bool OpenInOfficeApplication(const QString& file);
