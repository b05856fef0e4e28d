#pragma once

#include "analysis.h"

#include <cstddef>
#include <string>

namespace soapgen {

// The classes whose member functions one generated unit holds at most: the catalog's single
// unit took a gigabyte and half a minute to compile; a few dozen classes take a fraction.
inline constexpr std::size_t classesPerUnit = 20;

// How many units of class member functions a module's classes need.
std::size_t unitCountFor(const Module& module);

// Writes into folder <module>.h (enumerations, classes, descriptors), <module>.cpp
// (descriptors, registration, interfaces) and <module>_classes1.cpp ... <module>_classes<units>.cpp
// (the classes' member functions, split evenly).
void emitCpp(const Analysis& analysis, const std::string& folder, const std::string& source,
             std::size_t units);

}  // namespace soapgen
