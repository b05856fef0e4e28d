#pragma once

#include <span>
#include <string>

namespace zulka::r206_tool {

struct CommandLine {
    bool help = false;
    std::string conninfo;     // libpq connection string of the host database
    double company = 0;
    double manifest = 0;
    std::string pdf;          // the annex's PDF file
    std::string pngFolder;    // also one PNG per page here, when given
    std::string number;       // "Rastreabilidade nº"
    std::string date;         // "Emitido em", dd/mm/yyyy or empty
    std::string certificate;  // "Certificado nº"
    bool timings = false;     // statement, production and writing times on stderr
};

// Parses the arguments after the program name; throws std::invalid_argument with a message for
// the user on any mistake.
CommandLine parseCommandLine(std::span<const std::string> arguments);

extern const char* const kUsage;

}  // namespace zulka::r206_tool
