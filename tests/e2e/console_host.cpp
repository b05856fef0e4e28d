// A host without any window system: a console program that loads the library and calls every
// export, including with bad arguments. It must reach its last line.
#include <cstdio>

#include "tests/e2e/loaded_library.h"

// Each argument is loaded, driven and unloaded in turn: the same library twice is a reload.
int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: console_host LIBRARY...\n");
        return 2;
    }
    for (int i = 1; i < argc; ++i) {
        zulka::test::LoadedLibrary library(argv[i]);
        library.DBSync(nullptr, nullptr, nullptr);
        library.Ex_F_RRelatorioEmbarqueRastreabilidade_v2(nullptr, false);
        library.Ex_F_RRelatorioEmbarqueRastreabilidade_v2(nullptr, true);
        library.LibExit();
        library.LibExit();
    }
    std::printf("host still running\n");
    return 0;
}
