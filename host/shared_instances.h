#pragma once

// The library's long-lived objects, one of each class, created hidden while the library loads
// and freed by LibExit, both in the order of one table.

// Creates every shared instance in table order, owned by the application object's main window.
void createSharedInstances();

// Frees them in the same order (not the reverse): each variable is emptied before its object
// is freed. Safe to call again: empty variables are skipped.
void freeSharedInstances();

// True when every shared variable is empty.
bool sharedInstancesFreed();
