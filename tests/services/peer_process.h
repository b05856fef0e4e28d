#pragma once

#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>

namespace zulka::test {

// Starts a gSOAP peer server (built by zulka_soap_peer) that serves `requests` requests on a
// loopback port, and reads the port it printed.
class PeerProcess {
public:
    PeerProcess(const std::string& server, int requests)
    {
        pipe_ = ::popen((server + " " + std::to_string(requests)).c_str(), "r");
        char line[32] = {};
        if (pipe_ == nullptr || std::fgets(line, sizeof line, pipe_) == nullptr)
            throw std::runtime_error("the peer did not start");
        port_ = std::atoi(line);
    }
    ~PeerProcess()
    {
        if (pipe_ != nullptr)
            ::pclose(pipe_);
    }
    PeerProcess(const PeerProcess&) = delete;
    PeerProcess& operator=(const PeerProcess&) = delete;

    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }

private:
    FILE* pipe_ = nullptr;
    int port_ = 0;
};

}  // namespace zulka::test
