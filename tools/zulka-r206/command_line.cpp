/*
 * Parses zulka-r206's arguments into a CommandLine. A first pass separates flags from options that
 * take a value and rejects unknown or repeated options; --help stops at once. --demo then fills in
 * any option not given with the showcase values. The four required options are checked, and each
 * value is validated as it goes into the struct. Every mistake is a std::invalid_argument with a
 * message for the user, which main shows with the usage text and exit code 2.
 */
#include "tools/zulka-r206/command_line.h"

#include <QDate>
#include <QString>

#include <charconv>
#include <map>
#include <set>
#include <stdexcept>

namespace zulka::r206_tool {

const char* const kUsage =
    "usage: zulka-r206 --conninfo CONNINFO (--company N --manifest N | --demo) --pdf FILE\n"
    "                  [--png DIR] [--number TEXT] [--date DD/MM/YYYY] [--certificate TEXT] [--timings]\n"
    "       zulka-r206 --help\n"
    "\n"
    "Writes the traceability annex R206 of one manifest of one company to FILE, with the same\n"
    "statements and layout as the report window, without any window.\n"
    "\n"
    "  --conninfo CONNINFO  libpq connection string of the host database\n"
    "  --company N          the company's code; it must be one the user may see\n"
    "  --manifest N         the manifest's number\n"
    "  --demo               the demo data set's showcase: company 1, manifest 1001, with sample\n"
    "                       heading texts (options given beside it win)\n"
    "  --pdf FILE           the PDF to write; it appears only once complete\n"
    "  --png DIR            also write each page as DIR/pagina-NNN.png (150 dpi)\n"
    "  --number TEXT        the traceability-report number (at most 25 characters)\n"
    "  --date DD/MM/YYYY    the emission date (empty: none)\n"
    "  --certificate TEXT   the certificate number (at most 25 characters)\n"
    "  --timings            print the time of the statement, the production and the writing\n"
    "\n"
    "Exit codes: 0 written, 1 failure, 2 bad command line, 3 no rows for the manifest.\n";

namespace {

// The length is counted in UTF-16 units of the decoded text, so an accented letter counts once,
// not as its two UTF-8 bytes.
constexpr int kHeadingLength = 25;  // as the window's heading edits take

double parseCode(const std::string& text, const std::string& option) {
    long long value = 0;
    const char* end = text.data() + text.size();
    // from_chars accepts a leading minus but no '+' or spaces; last != end rejects trailing text
    // such as "12a", and the range check rejects 0 and negative numbers.
    const auto [last, error] = std::from_chars(text.data(), end, value);
    // A code is a whole number the database keys hold exactly.
    if (text.empty() || error != std::errc() || last != end || value < 1 || value > 999'999'999'999LL)
        throw std::invalid_argument(option + " expects a whole number from 1 to 999999999999, not '" + text + "'");
    // The upper bound is below 2^53, so the double holds every accepted code exactly.
    return static_cast<double>(value);
}

std::string heading(const std::string& text, const std::string& option) {
    if (QString::fromUtf8(text).size() > kHeadingLength)
        throw std::invalid_argument(option + " takes at most 25 characters");
    return text;
}

std::string date(const std::string& text) {
    // An empty date is accepted and means no emission date.
    if (text.empty()) return text;
    // QDate rejects impossible dates such as 31/02/2024; the text is returned as typed, not
    // reformatted.
    const QDate parsed = QDate::fromString(QString::fromStdString(text), QStringLiteral("dd/MM/yyyy"));
    if (!parsed.isValid()) throw std::invalid_argument("--date expects a date as DD/MM/YYYY, not '" + text + "'");
    return text;
}

}  // namespace

CommandLine parseCommandLine(std::span<const std::string> arguments) {
    static const std::set<std::string> withValue = {"--conninfo", "--company", "--manifest", "--pdf",
                                                    "--png",      "--number",  "--date",     "--certificate"};
    std::map<std::string, std::string> given;
    bool demo = false;
    CommandLine line;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& option = arguments[i];
        // Options before --help have already been checked, and an unknown one there has thrown;
        // options after it are never looked at.
        if (option == "--help" || option == "-h") {
            line.help = true;
            return line;
        }
        if (option == "--demo" || option == "--timings") {
            (option == "--demo" ? demo : line.timings) = true;
            continue;
        }
        // The next argument is taken whatever it looks like, so "--pdf --demo" names a file
        // "--demo".
        if (!withValue.contains(option)) throw std::invalid_argument("unknown option '" + option + "'");
        if (i + 1 >= arguments.size()) throw std::invalid_argument(option + " needs a value");
        // emplace returns false for a key already present, so a repeated option throws instead of
        // being overwritten.
        if (!given.emplace(option, arguments[++i]).second) throw std::invalid_argument(option + " is given twice");
    }
    if (demo) {
        // emplace never overwrites, so options typed beside --demo keep their value; for example,
        // "--demo --manifest 7" gives company 1 and manifest 7.
        given.emplace("--company", "1");
        given.emplace("--manifest", "1001");
        given.emplace("--number", "0042/2024");
        given.emplace("--date", "05/03/2024");
        given.emplace("--certificate", "CSI 4321/2024-0312");
    }
    // --demo never supplies --conninfo or --pdf, so they are always needed.
    for (const char* required : {"--conninfo", "--company", "--manifest", "--pdf"})
        if (!given.contains(required)) throw std::invalid_argument(std::string(required) + " is missing");
    // Only --pdf is checked for an empty value; an empty --conninfo is passed on to libpq as it
    // is.
    if (given["--pdf"].empty()) throw std::invalid_argument("--pdf needs a file name");
    line.conninfo = given["--conninfo"];
    line.company = parseCode(given["--company"], "--company");
    line.manifest = parseCode(given["--manifest"], "--manifest");
    line.pdf = given["--pdf"];
    // operator[] inserts an empty string for an absent optional option, and empty strings pass
    // heading and date.
    line.pngFolder = given["--png"];
    line.number = heading(given["--number"], "--number");
    line.date = date(given["--date"]);
    line.certificate = heading(given["--certificate"], "--certificate");
    return line;
}

}  // namespace zulka::r206_tool
