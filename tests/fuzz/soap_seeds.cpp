// Writes the SOAP reader target's seed corpus into the folder given: one file per catalog class
// and per response, so the seeds follow the contracts as they change.
#include <cstdio>
#include <fstream>
#include <string>

#include "tests/fuzz/soap_cases.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
        return 2;
    }
    const auto seeds = zulka::fuzz::soapSeeds();
    for (std::size_t i = 0; i < seeds.size(); ++i)
        std::ofstream(std::string(argv[1]) + "/seed-" + std::to_string(i) + ".xml", std::ios::binary) << seeds[i];
    std::printf("%zu seeds\n", seeds.size());
    return 0;
}
