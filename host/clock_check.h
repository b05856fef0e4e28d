#pragma once

#include "platform/db/date_time.h"

// The largest difference accepted between the database server's clock and the workstation's
// before a modal report window is refused: three hours, as a fraction of a day.
inline constexpr double kClockTolerance = 0.125;

// True when `workstation` lies in the closed interval server ± tolerance.
bool clocksAgree(zulka::db::DateTime server, zulka::db::DateTime workstation);

// The workstation's current date and time at the server clock's precision (whole seconds,
// cut as the server cuts them), so that the exact three-hour boundary does not depend on the
// milliseconds between the two readings.
zulka::db::DateTime workstationClock();
