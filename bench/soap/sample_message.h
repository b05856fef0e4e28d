#pragma once

#include "services/contracts/contracts.h"

#include <memory>
#include <string>

namespace zulka::bench {

// The benchmark message: a page of `count` load protocols, each with a sender and a recipient
// (party, address, city), about 1 MB of XML at the default count.
inline constexpr int protocolCount = 700;

std::unique_ptr<services::contracts::PaginacaoOfProtocolosVQbIXuKl2> sampleMessage(int count = protocolCount);

// The sample message as our writer writes it, registering the catalog first.
const std::string& sampleXml();

}  // namespace zulka::bench
