#pragma once

#include "peer_process.h"

#include "platform/soap/interface_info.h"
#include "platform/soap/soap_client.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace zulka::test {

// One call of each operation of an interface, in the interface's order: the call writes its
// request through the client and checks the peer's answer.
using PeerCalls = std::vector<std::pair<const char*, std::function<void(soap::SoapClient&)>>>;

// Checks that the calls cover the interface, then makes them against a peer server that serves
// exactly that many requests on a loopback port.
inline void callEveryOperation(const soap::InterfaceInfo& info, const std::string& server, const PeerCalls& calls)
{
    ASSERT_EQ(calls.size(), info.operations.size());
    for (std::size_t i = 0; i < calls.size(); ++i)
        EXPECT_EQ(calls[i].first, info.operations[i].name);
    PeerProcess peer(server, static_cast<int>(calls.size()));
    soap::HttpTransport transport;
    soap::SoapClient client(peer.url(), transport);
    for (const auto& [operation, call] : calls) {
        SCOPED_TRACE(operation);
        call(client);
    }
}

}  // namespace zulka::test
