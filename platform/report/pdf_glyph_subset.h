#pragma once
// Outlines of a TrueType face reduced to the glyphs a document draws: the glyf and loca tables
// rebuilt with every other glyph empty, so glyph numbers stay as they are.
#include <QByteArray>

#include <optional>
#include <set>

namespace zulka::report::pdf {

struct GlyphTables {
    QByteArray glyf;
    QByteArray loca;
};

// `keep` gains the glyphs that composite glyphs are built from, and glyph 0. Nothing when the
// tables are inconsistent; the caller then embeds them whole.
std::optional<GlyphTables> keepGlyphs(const QByteArray& glyf, const QByteArray& loca, bool longOffsets,
                                      std::set<quint32> keep);

}  // namespace zulka::report::pdf
