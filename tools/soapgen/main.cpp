// soapgen: turns a contract description into C++ classes, their registration and XML schemas.
//   soapgen <description> <source folder> <schema folder>

#include "analysis.h"
#include "cpp_emitter.h"
#include "description.h"
#include "xsd_emitter.h"

#include <exception>
#include <filesystem>
#include <iostream>

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::cerr << "usage: soapgen <description> <source folder> <schema folder>\n";
        return 2;
    }
    try {
        const soapgen::Module module = soapgen::parseDescription(argv[1]);
        const soapgen::Analysis analysis = soapgen::analyse(module);
        std::filesystem::create_directories(argv[2]);
        std::filesystem::create_directories(argv[3]);
        soapgen::emitCpp(analysis, argv[2], std::filesystem::path(argv[1]).filename().string());
        soapgen::emitSchemas(analysis, argv[3]);
    } catch (const std::exception& error) {
        std::cerr << "soapgen: " << argv[1] << ": " << error.what() << '\n';
        return 1;
    }
    return 0;
}
