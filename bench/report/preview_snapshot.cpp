// Writes a picture of the preview window showing the first page of a generated report of the
// R206 shape, for the documentation: preview_snapshot <file.png> [width height]
#include "r206_shape.h"
#include "reporting/U_Preview.h"

#include <QApplication>
#include <QTimer>

#include <cstdio>

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    if (arguments.size() < 2) {
        std::fprintf(stderr, "usage: preview_snapshot <file.png> [width height]\n");
        return 2;
    }
    const QSize size = arguments.size() >= 4 ? QSize(arguments[2].toInt(), arguments[3].toInt()) : QSize(1100, 800);
    auto shape = zulka::bench::makeR206Shape(300);
    TF_Preview preview;
    bool saved = false;
    QTimer::singleShot(300, &preview, [&] {
        preview.setWindowState(Qt::WindowNoState);
        preview.resize(size);
        QTimer::singleShot(300, &preview, [&] {
            saved = preview.grab().save(arguments[1], "PNG");
            preview.close();
        });
    });
    preview.Execute(&shape->report);
    if (!saved) std::fprintf(stderr, "could not write %s\n", qPrintable(arguments[1]));
    return saved ? 0 : 1;
}
