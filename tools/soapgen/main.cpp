// soapgen: turns a contract description into C++ classes, their registration, XML schemas and
// a WSDL per interface.
//   soapgen <description> <source folder> <schema folder> [units]
// units: how many <module>_classes<n>.cpp files to write (the build names them in advance);
// by default one per 20 classes.

#include "analysis.h"
#include "cpp_emitter.h"
#include "description.h"
#include "wsdl_emitter.h"
#include "xsd_emitter.h"

#include <exception>
#include <filesystem>
#include <iostream>
#include <stdexcept>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 4 && argc != 5) {
        std::cerr << "usage: soapgen <description> <source folder> <schema folder> [units]\n";
        return 2;
    }
    try {
        const soapgen::Module module = soapgen::parseDescription(argv[1]);
        const soapgen::Analysis analysis = soapgen::analyse(module);
        std::filesystem::create_directories(argv[2]);
        std::filesystem::create_directories(argv[3]);
        const std::size_t units = argc == 5 ? std::stoul(argv[4]) : soapgen::unitCountFor(module);
        if (units == 0)
            throw std::runtime_error("the number of units must be at least 1");
        soapgen::emitCpp(analysis, argv[2], std::filesystem::path(argv[1]).filename().string(), units);
        soapgen::emitSchemas(analysis, argv[3]);
        soapgen::emitWsdl(analysis, argv[3]);
    } catch (const std::exception& error) {
        std::cerr << "soapgen: " << argv[1] << ": " << error.what() << '\n';
        return 1;
    }
    return 0;
}
