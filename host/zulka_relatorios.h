#pragma once

// The library's contract with the host program that loads it: three exported C functions.
// A host resolves them by name after loading libzulka_relatorios.so and calls them on its
// user-interface thread: DBSync once it has a connection (again to hand over a new one),
// the report as often as the user asks, LibExit once before unloading.

#include <stdbool.h>

#if defined(__i386__)
// The host passes the arguments in registers, left to right.
#define ZULKA_CALL __attribute__((regparm(3)))
#else
#define ZULKA_CALL
#endif

#ifdef __cplusplus
extern "C" {
#endif

// Hands the host's open libpq connection (a PGconn*) to the library, which uses it and never
// closes it. The first and third arguments are not used.
typedef void(ZULKA_CALL* ZulkaDBSyncFn)(void* unused1, void* connection, void* unused3);

// Opens the shipping traceability report R206. With `modal` it returns when the window closes;
// otherwise at once. The first argument is not used.
typedef void(ZULKA_CALL* ZulkaOpenR206Fn)(void* unused, bool modal);

// Frees the library's shared windows and data module; the host's connection stays open.
typedef void(ZULKA_CALL* ZulkaLibExitFn)(void);

#define ZULKA_EXPORT_DBSYNC "DBSync"
#define ZULKA_EXPORT_R206 "Ex_F_RRelatorioEmbarqueRastreabilidade_v2"
#define ZULKA_EXPORT_LIBEXIT "LibExit"

#ifdef __cplusplus
}
#endif
