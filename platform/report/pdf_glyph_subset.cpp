/*
 * Reduces a face's outlines to the glyphs kept. It reads loca to find each glyph's bytes in glyf,
 * widens the kept set through the components of composite glyphs until nothing new appears, and
 * then rebuilds both tables. Every glyph that is not kept gets an empty outline.
 */
#include "platform/report/pdf_glyph_subset.h"

#include <QtEndian>

#include <vector>

namespace zulka::report::pdf {

namespace {

// Not bounds-checked: callers keep at within data.
quint16 u16(const QByteArray& data, qsizetype at) { return qFromBigEndian<quint16>(data.constData() + at); }

// The glyphs a composite glyph refers to; its flags say how long each component record is.
bool addComponents(const QByteArray& glyph, std::set<quint32>& keep, std::vector<quint32>& pending) {
    // A negative contour count marks a composite glyph. Simple or empty glyphs add nothing.
    if (glyph.size() < 10 || static_cast<qint16>(u16(glyph, 0)) >= 0) return true;
    constexpr quint16 kWords = 0x0001, kScale = 0x0008, kMore = 0x0020, kXYScale = 0x0040, kTwoByTwo = 0x0080;
    qsizetype at = 10;
    quint16 flags = kMore;
    while (flags & kMore) {
        if (at + 4 > glyph.size()) return false;
        flags = u16(glyph, at);
        const quint16 component = u16(glyph, at + 2);
        // Only newly inserted components are pushed, so each glyph is scanned once even when
        // referenced from several composites or in a cycle.
        if (keep.insert(component).second) pending.push_back(component);
        // After flags and glyph index come the arguments (4 bytes as words, 2 as bytes), then an
        // optional scale of 2, 4 or 8 bytes.
        at += 4 + ((flags & kWords) ? 4 : 2) + ((flags & kScale) ? 2 : 0) + ((flags & kXYScale) ? 4 : 0) +
              ((flags & kTwoByTwo) ? 8 : 0);
    }
    return true;
}

}  // namespace

std::optional<GlyphTables> keepGlyphs(const QByteArray& glyf, const QByteArray& loca, bool longOffsets,
                                      std::set<quint32> keep) {
    const qsizetype entry = longOffsets ? 4 : 2;
    // loca holds one entry more than there are glyphs: 404 bytes of four-byte entries give 101
    // entries and 100 glyphs.
    const qsizetype count = loca.size() / entry - 1;
    if (count <= 0) return std::nullopt;
    auto offset = [&](qsizetype glyph) -> qsizetype {
        // Short entries store half the offset.
        return longOffsets ? qFromBigEndian<quint32>(loca.constData() + glyph * 4) : 2 * qsizetype(u16(loca, glyph * 2));
    };
    auto outline = [&](qsizetype glyph) -> std::optional<QByteArray> {
        const qsizetype start = offset(glyph), end = offset(glyph + 1);
        // Offsets that decrease or run past glyf make the tables inconsistent.
        if (start > end || end > glyf.size()) return std::nullopt;
        return glyf.mid(start, end - start);
    };
    // Glyph 0 is always kept.
    keep.insert(0);
    // Every kept glyph passes through pending, so each is range-checked and its outline read once
    // before the rebuild below dereferences it.
    std::vector<quint32> pending(keep.begin(), keep.end());
    while (!pending.empty()) {
        const quint32 glyph = pending.back();
        pending.pop_back();
        if (glyph >= static_cast<quint32>(count)) return std::nullopt;
        const auto data = outline(glyph);
        if (!data || !addComponents(*data, keep, pending)) return std::nullopt;
    }
    GlyphTables out;
    out.loca.reserve(loca.size());
    auto appendOffset = [&](qsizetype value) {
        if (longOffsets) out.loca.append(static_cast<char>(value >> 24)).append(static_cast<char>(value >> 16));
        else value /= 2;
        out.loca.append(static_cast<char>((value >> 8) & 0xFF)).append(static_cast<char>(value & 0xFF));
    };
    for (qsizetype glyph = 0; glyph < count; ++glyph) {
        appendOffset(out.glyf.size());
        // A glyph that is not kept gets the same offset as the next one, that is, zero length.
        if (!keep.contains(static_cast<quint32>(glyph))) continue;
        out.glyf.append(*outline(glyph));
        while (out.glyf.size() % 4) out.glyf.append('\0');  // even offsets for the short form
    }
    // The closing entry marks the end of the last outline.
    appendOffset(out.glyf.size());
    return out;
}

}  // namespace zulka::report::pdf
