#pragma once
// A TrueType face embedded in a PDF as a CID font (Identity-H) with the outlines of the glyphs
// drawn: texts are written as glyph numbers, the widths and a glyph-to-character map keep them
// measurable and extractable.
#include <QRawFont>

#include <map>
#include <string>

namespace zulka::report::pdf {

class File;

class Font {
public:
    explicit Font(const QRawFont& face) : face_(face) {}

    // The face can be embedded: outlines in TrueType form, not synthesized from another weight
    // or slant.
    static bool embeddable(const QRawFont& face, const QFont& requested);

    // Appends <glyphs> for the text; false when the face lacks one of its characters.
    bool appendGlyphs(std::string& out, const QString& text);

    void write(File& file, int type0) const;

private:
    QRawFont face_;
    std::map<quint32, char16_t> used_;  // glyph -> the character it was drawn for

    std::string fontFile() const;
    std::string postScriptName() const;
    std::string subsetTag() const;
};

}  // namespace zulka::report::pdf
