#pragma once
// Reads a PDF back with poppler's command-line tools, as any other reader of our files would.
#include <QImage>
#include <QString>
#include <QStringList>

#include <vector>

namespace zulka::test {

struct PdfWord {
    int page;  // from 1
    QString text;
    double left, top, right, bottom;  // millimetres from the page's top-left corner
};

QString pdfText(const QString& file, bool layout);  // pdftotext [-layout], all pages, form feeds between
std::vector<PdfWord> pdfWords(const QString& file);  // pdftotext -bbox
QString pdfFonts(const QString& file);
QString pdfTitle(const QString& file);  // pdfinfo's Title line
QImage pdfPageImage(const QString& file, int page, int dotsPerInch);  // pdftoppm

}  // namespace zulka::test
