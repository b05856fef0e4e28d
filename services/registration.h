#pragma once

namespace zulka::services {

// Registers every contract's interfaces and types with the SOAP runtime's two registries, under
// the namespace URIs of the settings. The library calls it while it loads, before its start-up
// procedure; calling it again while registered changes nothing.
void registerAll();

// Removes what registerAll recorded; the library calls it while it unloads.
void unregisterAll();

bool isRegistered();

}  // namespace zulka::services
