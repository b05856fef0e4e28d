#pragma once

#include <string>

namespace zulka::test {

// Where the private PostgreSQL cluster of this test run listens: a unix socket only.
struct ClusterInfo {
    std::string host;  // the socket folder
    int port = 5432;
    std::string user;
    std::string templateDatabase;  // holds orafce; every test database is copied from it

    std::string conninfo(const std::string& database) const;
};

// The cluster that ctest's `pgcluster` fixture started. A test binary run by hand, outside
// ctest, starts a cluster of its own on first use and removes it when the process exits.
const ClusterInfo& testCluster();

}  // namespace zulka::test
