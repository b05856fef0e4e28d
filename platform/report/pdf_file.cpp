/*
 * Builds a PDF file in a memory buffer that goes to disk in chunks. Each object's byte offset is
 * recorded when the object begins, so numbers can be reserved first and the objects written later
 * in any order. finish then builds the cross-reference table from those offsets. Write failures
 * are remembered, not reported at once, and show up only as the result of finish.
 */
#include "platform/report/pdf_file.h"

#include <zlib.h>

#include <charconv>
#include <cmath>
#include <cstdio>

namespace zulka::report::pdf {

void appendNumber(std::string& out, double value) {
    char buffer[32];
    // Rounds to thousandths and turns a negative zero into 0, then trims trailing zeros and a bare
    // point. For example, 12.5 is formatted as 12.500 and written as 12.5, and -0.0004 rounds to
    // -0 and is written as 0.
    const double rounded = std::round(value * 1000) / 1000;
    auto end = std::to_chars(buffer, buffer + sizeof buffer, rounded == 0 ? 0.0 : rounded, std::chars_format::fixed, 3).ptr;
    while (end[-1] == '0') --end;
    if (end[-1] == '.') --end;
    out.append(buffer, end);
}

void appendHex16(std::string& out, unsigned value) {
    static constexpr char digits[] = "0123456789ABCDEF";
    for (int shift = 12; shift >= 0; shift -= 4) out += digits[(value >> shift) & 15u];
}

std::string textString(const QString& text) {
    std::string out = "<FEFF";
    // Each UTF-16 code unit becomes four hex digits after the byte-order mark, so a character
    // outside the basic plane is written as its two surrogates.
    for (const QChar c : text) appendHex16(out, c.unicode());
    return out + '>';
}

File::File(const QString& fileName) : file_(fileName), offsets_(1, 0) {
    // Slot 0 of offsets_ stands for object 0. The header is buffered only when the file opened;
    // otherwise every later write falls short and finish returns false.
    if (file_.open(QIODevice::WriteOnly | QIODevice::Truncate)) out_ = "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n";
}

void File::flush() {
    // failed_ stays set once any write falls short. flushed_ advances either way, so later offsets
    // still count the bytes meant to be in the file.
    failed_ = failed_ || file_.write(out_.data(), static_cast<qint64>(out_.size())) != static_cast<qint64>(out_.size());
    flushed_ += out_.size();
    out_.clear();
}

int File::reserve() {
    offsets_.push_back(0);
    return static_cast<int>(offsets_.size() - 1);
}

void File::begin(int number) {
    // The buffer is written out once it passes 1 MiB, which bounds memory. The offset is taken
    // after that, as flushed plus buffered bytes: the position where "N 0 obj" starts. The number
    // must come from reserve.
    if (out_.size() > (1u << 20)) flush();
    offsets_[static_cast<std::size_t>(number)] = flushed_ + out_.size();
    out_ += std::to_string(number) + " 0 obj\n";
}

void File::object(int number, std::string_view body) {
    begin(number);
    out_ += body;
    out_ += "\nendobj\n";
}

void File::stream(int number, std::string_view dictionaryEntries, std::string_view data) {
    // Level 1: content streams of reports are repetitive; a higher level costs twice the time
    // for a file about a quarter smaller.
    uLongf length = compressBound(static_cast<uLong>(data.size()));
    std::string packed(length, '\0');
    const bool compressed = compress2(reinterpret_cast<Bytef*>(packed.data()), &length,
                                      reinterpret_cast<const Bytef*>(data.data()), static_cast<uLong>(data.size()), 1) == Z_OK;
    // If compression fails, the raw data is written without a filter, and /Length gives its size.
    packed.resize(compressed ? length : 0);
    const std::string_view body = compressed ? std::string_view(packed) : data;
    begin(number);
    out_ += "<< /Length " + std::to_string(body.size()) + (compressed ? " /Filter /FlateDecode " : " ");
    out_ += dictionaryEntries;
    out_ += ">>\nstream\n";
    out_ += body;
    out_ += "\nendstream\nendobj\n";
}

bool File::finish(int catalog, int info) {
    const std::size_t table = flushed_ + out_.size();
    // Every entry is exactly 20 bytes with a ten-digit offset, as readers expect; entry 0 heads
    // the free list. A number that was reserved but never written keeps offset 0.
    out_ += "xref\n0 " + std::to_string(offsets_.size()) + "\n0000000000 65535 f \n";
    char entry[21];
    for (std::size_t number = 1; number < offsets_.size(); ++number) {
        std::snprintf(entry, sizeof entry, "%010zu 00000 n \n", offsets_[number]);
        out_ += entry;
    }
    out_ += "trailer\n<< /Size " + std::to_string(offsets_.size()) + " /Root " + std::to_string(catalog) + " 0 R /Info " +
            std::to_string(info) + " 0 R >>\nstartxref\n" + std::to_string(table) + "\n%%EOF\n";
    flush();
    return !failed_ && file_.flush();
}

}  // namespace zulka::report::pdf
