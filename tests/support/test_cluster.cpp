/*
 * Finds the private PostgreSQL cluster for a test run. It reuses the cluster described by the
 * state file named in ZULKA_TEST_PGSTATE when that cluster's socket file exists. Otherwise it
 * starts one through the ZULKA_PGCLUSTER_SCRIPT command and registers a stop at process exit. The
 * state file holds KEY=value lines that are read into ClusterInfo. testCluster resolves all this
 * once per process.
 */
#include "tests/support/test_cluster.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <stdexcept>
#include <string>

namespace zulka::test {
namespace {

std::string quoted(const std::string& text) {
    return "'" + text + "'";
}

std::map<std::string, std::string> readStateFile(const std::string& path) {
    std::ifstream in(path);
    std::map<std::string, std::string> values;
    std::string line;
    while (std::getline(in, line)) {
        const auto eq = line.find('=');
        if (eq == std::string::npos) continue;
        std::string value = line.substr(eq + 1);
        // Only one enclosing pair of single quotes is stripped: X='a b' gives a b, while X=a'
        // stays a'.
        if (value.size() >= 2 && value.front() == '\'' && value.back() == '\'')
            value = value.substr(1, value.size() - 2);
        values[line.substr(0, eq)] = value;
    }
    return values;
}

ClusterInfo fromState(const std::map<std::string, std::string>& state) {
    ClusterInfo info;
    // at throws std::out_of_range for a missing key, and stoi throws on a port that is not a
    // number.
    info.host = state.at("PGCLUSTER_HOST");
    info.port = std::stoi(state.at("PGCLUSTER_PORT"));
    info.user = state.at("PGCLUSTER_USER");
    info.templateDatabase = state.at("PGCLUSTER_TEMPLATE");
    return info;
}

std::string ownStateFile;

void stopOwnCluster() {
    const std::string command = quoted(ZULKA_PGCLUSTER_SCRIPT) + " stop " + quoted(ownStateFile);
    if (std::system(command.c_str()) != 0) std::fprintf(stderr, "could not stop the test cluster\n");
}

ClusterInfo startOwnCluster() {
    // mkstemp rewrites the XXXXXX in place, so the array must be writable; the file is created
    // only to reserve a unique name for the script to fill.
    char path[] = "/tmp/zulka-pgstate.XXXXXX";
    const int fd = mkstemp(path);
    if (fd < 0) throw std::runtime_error("cannot create a state file for the test cluster");
    close(fd);
    ownStateFile = path;
    const std::string command = quoted(ZULKA_PGCLUSTER_SCRIPT) + " start " + quoted(ownStateFile) +
                                " " + std::to_string(getpid());
    if (std::system(command.c_str()) != 0) throw std::runtime_error("cannot start a test cluster");
    // The stop handler is registered only after a successful start, so a failed start leaves
    // nothing to stop at exit.
    std::atexit(stopOwnCluster);
    return fromState(readStateFile(ownStateFile));
}

ClusterInfo locateCluster() {
    if (const char* state = std::getenv("ZULKA_TEST_PGSTATE")) {
        const auto values = readStateFile(state);
        // The state is reused only if the socket file host/.s.PGSQL.port exists; a stale state
        // file falls through to starting a new cluster.
        if (values.count("PGCLUSTER_HOST") && access((values.at("PGCLUSTER_HOST") + "/.s.PGSQL." +
                                                      values.at("PGCLUSTER_PORT")).c_str(), F_OK) == 0)
            return fromState(values);
    }
    return startOwnCluster();
}

}  // namespace

std::string ClusterInfo::conninfo(const std::string& database) const {
    return "host=" + quoted(host) + " port=" + std::to_string(port) + " user=" + quoted(user) +
           " dbname=" + quoted(database);
}

const ClusterInfo& testCluster() {
    // As a function-local static it is set up on the first call and reused afterwards; if the
    // first call throws, the next call tries again.
    static const ClusterInfo info = locateCluster();
    return info;
}

}  // namespace zulka::test
