#pragma once

#include <libpq-fe.h>

// What the library does when it is loaded and unloaded, and what each export does.

// Makes the application object ready for our controls, creates the shared instances hidden
// and sets the short date format. Touches no database.
void startUp();

// Frees whatever is left when the library is unloaded: windows that were shown without
// waiting, shared instances of a host that never called LibExit, the own application object.
void unload();

// Hands the host's open connection to the data module and loads the session parameters.
void synchroniseSession(PGconn* connection);

// Opens the report window R206, modally (returns when it closes) or not.
void openReportR206(bool modal);

// Frees the shared instances in creation order and finalises the controls.
void exitLibrary();
