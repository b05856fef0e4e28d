/*
 * Embeds a TrueType face as a Type0 font with Identity-H encoding, so that text is written as
 * two-byte glyph numbers. appendGlyphs turns each text run into glyph numbers and records, in
 * used_, each glyph and the character it was first drawn for. write must therefore come after all
 * text has been appended. write emits five objects: the Type0 font, the CID font with the widths
 * of the used glyphs, the descriptor, the rebuilt font program holding only the used outlines, and
 * a ToUnicode map built from used_.
 */
#include "platform/report/pdf_font.h"

#include "platform/report/pdf_file.h"
#include "platform/report/pdf_glyph_subset.h"

#include <QtEndian>

#include <algorithm>
#include <array>

namespace zulka::report::pdf {

namespace {

// Tables copied into the rebuilt font, kept in ascending tag order (uppercase sorts first), the
// order a TrueType table directory lists them in.
constexpr std::array<const char*, 14> kTables = {"OS/2", "cmap", "cvt ", "fpgm", "gasp", "glyf", "head",
                                                 "hhea", "hmtx", "loca", "maxp", "name", "post", "prep"};

void appendU16(std::string& out, quint16 value) {
    out += static_cast<char>(value >> 8);
    out += static_cast<char>(value & 0xFF);
}

void appendU32(std::string& out, quint32 value) {
    appendU16(out, static_cast<quint16>(value >> 16));
    appendU16(out, static_cast<quint16>(value & 0xFFFF));
}

quint32 checksum(const QByteArray& table) {
    // Sums big-endian 32-bit words modulo 2^32, padding a short last word with zeros: a 5-byte
    // table adds two words, the second being its fifth byte shifted into the top.
    quint32 sum = 0;
    for (qsizetype i = 0; i < table.size(); i += 4) {
        quint32 word = 0;
        for (qsizetype j = 0; j < 4; ++j)
            word = (word << 8) | (i + j < table.size() ? static_cast<quint8>(table[i + j]) : 0u);
        sum += word;
    }
    return sum;
}

quint16 u16(const QByteArray& data, qsizetype at) {
    // Reads past the end give 0, so a missing table reads as all zeros.
    return at + 2 <= data.size() ? qFromBigEndian<quint16>(data.constData() + at) : 0;
}

// Scripts whose characters are drawn one glyph each, at the glyph's advance. Others need
// shaping (joining, reordering, marks placed over letters), which QPainter does.
bool drawnUnshaped(QChar c) {
    // Surrogates are rejected, so characters outside the basic plane always go the painter route.
    if (c.isSurrogate() || c.category() == QChar::Mark_NonSpacing || c.category() == QChar::Mark_Enclosing) return false;
    switch (c.script()) {
        case QChar::Script_Common:
        case QChar::Script_Latin:
        case QChar::Script_Greek:
        case QChar::Script_Cyrillic: return true;
        default: return false;
    }
}

std::string number(double value) {
    std::string out;
    appendNumber(out, value);
    return out;
}

}  // namespace

bool Font::embeddable(const QRawFont& face, const QFont& requested) {
    // Missing glyf or loca means the outlines are not in TrueType form.
    if (!face.isValid() || face.fontTable("glyf").isEmpty() || face.fontTable("loca").isEmpty()) return false;
    // A bold or italic request the face cannot meet would be synthesized by the painter, which
    // this writer cannot reproduce.
    if (requested.bold() && face.weight() < QFont::DemiBold) return false;
    if (requested.italic() && face.style() == QFont::StyleNormal) return false;
    const QByteArray os2 = face.fontTable("OS/2");
    // fsType sits at offset 8 of OS/2. A face without an OS/2 table reads as 0 and counts as
    // embeddable.
    const quint16 fsType = u16(os2, 8);
    return fsType != 2 && !(fsType & 0x200);  // restricted licence or bitmap embedding only
}

bool Font::appendGlyphs(std::string& out, const QString& text) {
    const QList<quint32> glyphs = face_.glyphIndexesForString(text);
    // Every character must map to exactly one glyph, one to one.
    if (glyphs.size() != text.size()) return false;
    out += '<';
    for (qsizetype i = 0; i < glyphs.size(); ++i) {
        const QChar c = text[i];
        // Glyph 0 means the face lacks the character. Numbers above 0xFFFF cannot fit a two-byte
        // Identity-H code.
        if (glyphs[i] == 0 || glyphs[i] > 0xFFFF || !drawnUnshaped(c)) return false;
        // try_emplace keeps the first character seen for a glyph, so the ToUnicode map gives that
        // one when several characters share a glyph.
        used_.try_emplace(glyphs[i], c.unicode());
        appendHex16(out, glyphs[i]);
    }
    out += '>';
    return true;
}

// The face's tables put back together as a TrueType file, with only the outlines drawn.
std::string Font::fontFile() const {
    std::vector<std::pair<const char*, QByteArray>> tables;
    for (const char* tag : kTables)
        if (QByteArray table = face_.fontTable(tag); !table.isEmpty()) tables.emplace_back(tag, std::move(table));
    std::set<quint32> glyphs;
    for (const auto& used : used_) glyphs.insert(used.first);
    // indexToLocFormat at offset 50 of head: 1 means four-byte loca entries.
    const bool longOffsets = u16(face_.fontTable("head"), 50) == 1;
    // If the tables turn out inconsistent, glyf and loca are kept whole.
    if (auto outlines = keepGlyphs(face_.fontTable("glyf"), face_.fontTable("loca"), longOffsets, std::move(glyphs))) {
        for (auto& [tag, table] : tables) {
            if (std::string_view(tag) == "glyf") table = outlines->glyf;
            if (std::string_view(tag) == "loca") table = outlines->loca;
        }
    }
    const auto count = static_cast<quint16>(tables.size());
    quint16 power = 1, log = 0;
    while (power * 2 <= count) power *= 2, ++log;
    std::string out;
    appendU32(out, 0x00010000);
    appendU16(out, count);
    appendU16(out, static_cast<quint16>(power * 16));
    appendU16(out, log);
    appendU16(out, static_cast<quint16>(count * 16 - power * 16));
    // Table data starts after the 12-byte header and 16 bytes per directory record (236 for 14
    // tables). Each table is padded to a multiple of 4.
    quint32 offset = 12 + 16u * count;
    for (const auto& [tag, table] : tables) {
        out.append(tag, 4);
        appendU32(out, checksum(table));
        appendU32(out, offset);
        appendU32(out, static_cast<quint32>(table.size()));
        offset += (static_cast<quint32>(table.size()) + 3u) & ~3u;
    }
    for (const auto& [tag, table] : tables) {
        out.append(table.constData(), static_cast<std::size_t>(table.size()));
        out.append((4 - table.size() % 4) % 4, '\0');
    }
    return out;
}

// Six capitals naming this subset of the face, from the glyphs it holds.
std::string Font::subsetTag() const {
    // FNV-1a constants, mixing each glyph number whole. The same glyph set always gives the same
    // tag.
    quint32 hash = 2166136261u;
    for (const auto& used : used_) hash = (hash ^ used.first) * 16777619u;
    std::string tag;
    // Six base-26 digits of the hash, least significant first, each written as a capital letter.
    for (int i = 0; i < 6; ++i, hash /= 26) tag += static_cast<char>('A' + hash % 26);
    return tag;
}

// Name 6 of the name table, else the family and style without spaces.
std::string Font::postScriptName() const {
    const QByteArray names = face_.fontTable("name");
    // The name table header gives the record count at offset 2 and the string-storage offset at 4.
    // Records of 12 bytes start at 6; the name ID is at +6, the length at +8 and the string offset
    // at +10.
    const quint16 count = u16(names, 2), strings = u16(names, 4);
    for (quint16 i = 0; i < count; ++i) {
        const qsizetype record = 6 + 12 * i;
        if (u16(names, record + 6) != 6) continue;
        const quint16 platform = u16(names, record), length = u16(names, record + 8);
        const qsizetype at = strings + u16(names, record + 10);
        if (at + length > names.size()) continue;
        std::string name;
        const int low = platform == 1 ? 0 : 1;  // Mac names are bytes, the others UTF-16BE
        // For UTF-16BE, only the low byte of each pair is read, so 00 41 gives A. Printable ASCII
        // is kept, except the characters that would end a PDF name.
        for (qsizetype j = 0; j + low < length; j += 1 + low) {
            const char c = names[at + j + low];
            if (c > ' ' && c < 127 && c != '/' && c != '(' && c != ')' && c != '[' && c != ']') name += c;
        }
        if (!name.empty()) return name;
    }
    // Used when no record with name ID 6 yields a character.
    QString name = face_.familyName() + QLatin1Char('-') + face_.styleName();
    return name.remove(QLatin1Char(' ')).toStdString();
}

void Font::write(File& file, int type0) const {
    // Four more numbers for the objects the Type0 font refers to; the caller supplies type0
    // itself.
    const int cidFont = file.reserve(), descriptor = file.reserve(), program = file.reserve(), toUnicode = file.reserve();
    const std::string name = "/" + subsetTag() + '+' + postScriptName();
    // Converts font units to the 1000-unit glyph space. With 2048 units per em, an xMin of -1000
    // becomes -488.281.
    const double scale = 1000.0 / face_.unitsPerEm();
    const QByteArray head = face_.fontTable("head");
    // Offsets 36 to 42 of head hold xMin, yMin, xMax and yMax as signed 16-bit values.
    auto fontUnits = [&](qsizetype at) { return number(static_cast<qint16>(u16(head, at)) * scale); };
    file.object(type0, "<< /Type /Font /Subtype /Type0 /BaseFont " + name + " /Encoding /Identity-H /DescendantFonts [" +
                           std::to_string(cidFont) + " 0 R] /ToUnicode " + std::to_string(toUnicode) + " 0 R >>");
    QRawFont sized = face_;
    // At a pixel size of 1000, advances and metrics come out directly in thousandths of an em.
    sized.setPixelSize(1000);
    std::string widths = "[";
    for (const auto& [glyph, character] : used_) {
        const QList<QPointF> advance = sized.advancesForGlyphIndexes(QList<quint32>{glyph}, QRawFont::UseDesignMetrics);
        // Each used glyph gets its own "gid [width]" entry in /W.
        widths += std::to_string(glyph) + " [" + number(advance.isEmpty() ? 0 : advance[0].x()) + "] ";
    }
    widths += "]";
    file.object(cidFont, "<< /Type /Font /Subtype /CIDFontType2 /BaseFont " + name +
                             " /CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) /Supplement 0 >> /FontDescriptor " +
                             std::to_string(descriptor) + " 0 R /CIDToGIDMap /Identity /W " + widths + " >>");
    const double ascent = sized.ascent(), descent = sized.descent();
    const bool italic = face_.style() != QFont::StyleNormal;  // flag 64 of the descriptor
    // Flag 32 marks a nonsymbolic face, and 96 adds the italic flag. The italic angle, cap height
    // and StemV are fixed values or taken from the ascent, not read from the face.
    file.object(descriptor, "<< /Type /FontDescriptor /FontName " + name + " /Flags " + (italic ? "96" : "32") + " /FontBBox [" + fontUnits(36) + ' ' +
                                fontUnits(38) + ' ' + fontUnits(40) + ' ' + fontUnits(42) + "] /ItalicAngle " +
                                (italic ? "-12" : "0") + " /Ascent " + number(ascent) +
                                " /Descent " + number(-descent) + " /CapHeight " + number(ascent) +
                                " /StemV 80 /FontFile2 " + std::to_string(program) + " 0 R >>");
    // The program is built here, after the descriptor has referred to it; the cross-reference
    // table makes the order in the file irrelevant. /Length1 is its size before compression.
    const std::string programData = fontFile();
    file.stream(program, "/Length1 " + std::to_string(programData.size()) + ' ', programData);
    std::string map =
        "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n/CIDSystemInfo << /Registry (Adobe) /Ordering "
        "(UCS) /Supplement 0 >> def\n/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n1 begincodespacerange\n<0000> "
        "<FFFF>\nendcodespacerange\n";
    auto entry = used_.begin();
    while (entry != used_.end()) {
        // No more than 100 mappings per beginbfchar block: 250 used glyphs are written as blocks
        // of 100, 100 and 50.
        const std::size_t block = std::min<std::size_t>(100, static_cast<std::size_t>(std::distance(entry, used_.end())));
        map += std::to_string(block) + " beginbfchar\n";
        for (std::size_t i = 0; i < block; ++i, ++entry) {
            map += '<';
            appendHex16(map, entry->first);
            map += "> <";
            appendHex16(map, entry->second);
            map += ">\n";
        }
        map += "endbfchar\n";
    }
    map += "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
    file.stream(toUnicode, "", map);
}

}  // namespace zulka::report::pdf
