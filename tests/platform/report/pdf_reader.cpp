/*
 * Runs poppler's command-line tools on a PDF and turns their output into text, word boxes, a title
 * or an image; every tool goes through run, so any failing tool surfaces as a std::runtime_error
 * carrying its standard error.
 */
#include "pdf_reader.h"

#include <QProcess>
#include <QRegularExpression>

#include <stdexcept>

namespace zulka::test {

namespace {

// Waits up to 20 seconds; a timeout, a crash or a non-zero exit code all throw, and only a clean
// exit returns standard output decoded as UTF-8.
QString run(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(20000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        throw std::runtime_error((program + " failed: " + QString::fromUtf8(process.readAllStandardError())).toStdString());
    return QString::fromUtf8(process.readAllStandardOutput());
}

// poppler gives positions in points of 1/72 inch, so one point is about 0.353 mm and 72 points
// make 25.4 mm.
constexpr double kMillimetresPerPoint = 25.4 / 72.0;

}  // namespace

QString pdfText(const QString& file, bool layout) {
    QStringList arguments;
    if (layout) arguments << QStringLiteral("-layout");
    arguments << file << QStringLiteral("-");
    return run(QStringLiteral("pdftotext"), arguments);
}

std::vector<PdfWord> pdfWords(const QString& file) {
    const QString html = run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), file, QStringLiteral("-")});
    // The alternation matches either a page opening tag, which only advances the page counter so
    // that words are numbered from 1, or a word element, capturing xMin, yMin, xMax, yMax and the
    // text.
    static const QRegularExpression tag(
        QStringLiteral(R"re(<page |<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
    std::vector<PdfWord> words;
    int page = 0;
    for (auto match = tag.globalMatch(html); match.hasNext();) {
        const auto found = match.next();
        if (found.captured(0) == QLatin1String("<page ")) {
            ++page;
            continue;
        }
        QString text = found.captured(5);
        // The -bbox output is HTML, so escaped characters are turned back into plain ones before
        // the word is stored.
        text.replace(QStringLiteral("&amp;"), QStringLiteral("&"))
            .replace(QStringLiteral("&lt;"), QStringLiteral("<"))
            .replace(QStringLiteral("&gt;"), QStringLiteral(">"))
            .replace(QStringLiteral("&quot;"), QStringLiteral("\""));
        words.push_back({page, text, found.captured(1).toDouble() * kMillimetresPerPoint,
                         found.captured(2).toDouble() * kMillimetresPerPoint,
                         found.captured(3).toDouble() * kMillimetresPerPoint,
                         found.captured(4).toDouble() * kMillimetresPerPoint});
    }
    return words;
}

QString pdfFonts(const QString& file) { return run(QStringLiteral("pdffonts"), {file}); }

QString pdfTitle(const QString& file) {
    const QString info = run(QStringLiteral("pdfinfo"), {file});
    // MultilineOption lets ^ and $ match at each line of pdfinfo's output; with no Title line the
    // capture is empty and an empty string is returned.
    static const QRegularExpression title(QStringLiteral("^Title:\\s*(.*)$"), QRegularExpression::MultilineOption);
    return title.match(info).captured(1).trimmed();
}

QImage pdfPageImage(const QString& file, int page, int dotsPerInch) {
    const QString prefix = file + QStringLiteral(".page");
    const QString number = QString::number(page);
    // -singlefile makes pdftoppm write prefix.png with no page-number suffix, beside the PDF, for
    // the one page picked by -f and -l.
    run(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-singlefile"), QStringLiteral("-r"),
                                     QString::number(dotsPerInch), QStringLiteral("-f"), number, QStringLiteral("-l"),
                                     number, file, prefix});
    QImage image(prefix + QStringLiteral(".png"));
    if (image.isNull()) throw std::runtime_error("pdftoppm wrote no image of " + file.toStdString());
    return image;
}

}  // namespace zulka::test
