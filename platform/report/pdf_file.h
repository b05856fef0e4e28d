#pragma once
// The object structure of a PDF file, written as it is built: numbered objects, streams
// compressed with zlib, the cross-reference table and the trailer.
#include <QFile>
#include <QString>

#include <string>
#include <string_view>
#include <vector>

namespace zulka::report::pdf {

void appendNumber(std::string& out, double value);  // shortest fixed form, 3 decimals at most
void appendHex16(std::string& out, unsigned value);  // four hex digits, as in <0041>
std::string textString(const QString& text);       // <FEFF...>: UTF-16BE for the info dictionary

class File {
public:
    explicit File(const QString& fileName);
    bool isOpen() const { return file_.isOpen(); }
    int reserve();  // a number for an object written later
    void object(int number, std::string_view body);
    void stream(int number, std::string_view dictionaryEntries, std::string_view data);
    // Writes the cross-reference table and the trailer; false when any part could not be written.
    bool finish(int catalog, int info);

private:
    QFile file_;
    bool failed_ = false;
    std::string out_;         // not yet written to the file
    std::size_t flushed_ = 0;  // bytes already in the file
    std::vector<std::size_t> offsets_;  // by object number; 0 for number 0
    void begin(int number);
    void flush();
};

}  // namespace zulka::report::pdf
