/*
 * Wraps text greedily: CRLF becomes LF, each line of the text is a paragraph, and words are joined
 * while the measured candidate line still fits.
 */
#include "platform/report/text_wrap.h"

namespace zulka::report {

namespace {

void wrapParagraph(const QString& paragraph, std::int32_t width, const TextWidth& measure, QStringList& lines) {
    // A paragraph that is empty or already fits stays a single line; this is how empty lines
    // survive.
    if (paragraph.isEmpty() || measure(paragraph) <= width) {
        lines.append(paragraph);
        return;
    }
    const QStringList words = paragraph.split(QLatin1Char(' '));
    QString line;
    bool lineHasWord = false;
    for (const QString& word : words) {
        if (!lineHasWord) {
            line += word;
            // Leading blanks give empty words, which are kept but do not start the line.
            lineHasWord = !word.isEmpty();
            continue;
        }
        const QString candidate = line + QLatin1Char(' ') + word;
        // Empty words from repeated blanks are always appended, so runs of blanks never cause a
        // break.
        if (word.isEmpty() || measure(candidate) <= width) {
            line = candidate;
        } else {
            lines.append(line);
            line = word;
        }
    }
    lines.append(line);
}

}  // namespace

QStringList wrapText(const QString& text, std::int32_t width, const TextWidth& measure) {
    QStringList lines;
    QString normalised = text;
    normalised.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    for (const QString& paragraph : normalised.split(QLatin1Char('\n'))) wrapParagraph(paragraph, width, measure, lines);
    return lines;
}

}  // namespace zulka::report
