#pragma once

#include "platform/soap/remotable.h"

#include <memory>
#include <string>

namespace zulka::test {

// Sets every member of a data object (and so every `_Specified` companion) to a sample value of
// its kind: text with markup characters and accents, the last literal of an enumeration, a
// dateTime with an offset, an 18-digit decimal (as many as every schema validator must take), arrays of two items plus a nil one,
// a small document named after the member. Object members are filled down to the given depth and
// left empty below it (and unstated, where they may not be nil).
void fillEveryMember(soap::TRemotable& object, int depth = 2);

// Empty when both trees are equal member by member (companions included); otherwise the path
// of the first difference.
std::string firstDifference(const soap::TRemotable& expected, const soap::TRemotable& actual);

}  // namespace zulka::test
