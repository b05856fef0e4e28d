#pragma once

#include <memory>
#include <string>

#include "tests/database/host_database_fixture.h"
#include "tests/e2e/loaded_library.h"

namespace zulka::test {

// Inserts the session rows a host writes for the library, on the host's own connection.
void writeSessionRow(PGconn* host, const std::string& name, const std::string& value, int order);

// Moves the database server's clock (as the library reads it, the server's local time) by whole
// hours, through the server zone SYSDATE is read in: +3 puts it three hours ahead of UTC.
void shiftServerClock(PGconn* session, int hours);

// Makes the workstation's local clock run `seconds` behind UTC (negative: ahead), for this
// process, through its time zone.
void shiftWorkstationClock(int secondsBehindUtc);

// Waits until the clock is early in a second, so that two readings a few milliseconds apart
// fall into the same whole second.
void waitForEarlyInASecond();

// The visible top-level windows with this object name.
int visibleWindows(const char* objectName);

}  // namespace zulka::test
