/*
 * Builds the host window and its menus, and owns the ReportLibrary it loads. Menu entries and
 * --run steps go through the same private methods. Each library action first checks libraryReady,
 * so when the library failed to load the menus only show warnings. closeEvent calls LibExit, and
 * destroying the window unloads the library through ReportLibrary's destructor.
 */
#include "tools/zulka-host/host_window.h"

#include <QCloseEvent>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QStatusBar>
#include <QTimer>

#include <stdexcept>

#include "tools/zulka-host/report_library.h"

HostWindow::HostWindow(const QString& libraryPath, PGconn* connection) : connection_(connection) {
    setObjectName("HostWindow");
    setWindowTitle("zulka-host");
    resize(640, 400);
    auto* banner = new QLabel(
        "ERP host\n\nRelatórios → R206 opens the shipping traceability report from the library.", this);
    banner->setAlignment(Qt::AlignCenter);
    setCentralWidget(banner);

    QMenu* reports = menuBar()->addMenu("&Relatórios");
    reports->addAction("R206 - Embarque &Rastreabilidade...", QKeySequence("Ctrl+R"), this,
                       [this] { openR206(true); });
    reports->addAction("R206 - Embarque Rastreabilidade (&não modal)", QKeySequence("Ctrl+Shift+R"),
                       this, [this] { openR206(false); });
    QMenu* session = menuBar()->addMenu("&Biblioteca");
    session->addAction("&DBSync", this, [this] { dbSync(); });
    session->addAction("&LibExit", this, [this] { libExit(); });
    session->addSeparator();
    session->addAction("&Sair", QKeySequence::Quit, this, &QWidget::close);

    try {
        library_ = std::make_unique<ReportLibrary>(libraryPath);
        statusBar()->showMessage("Library loaded: " + libraryPath);
    } catch (const std::exception& e) {
        statusBar()->showMessage("No library");
        // Posted with a zero timer so the error dialog opens once the event loop runs, after the
        // window is shown, not inside the constructor.
        QTimer::singleShot(0, this, [this, message = QString::fromStdString(e.what())] {
            QMessageBox::critical(this, "zulka-host", message);
        });
    }
}

HostWindow::~HostWindow() = default;

bool HostWindow::libraryReady() {
    if (library_) return true;
    QMessageBox::warning(this, "zulka-host", "The report library is not loaded.");
    return false;
}

void HostWindow::dbSync() {
    // A missing library is reported to the user, and the connection is not handed anywhere.
    if (!libraryReady()) return;
    library_->dbSync(connection_);
    statusBar()->showMessage("Session handed over (DBSync)");
}

void HostWindow::openR206(bool modal) {
    if (!libraryReady()) return;
    library_->openR206(modal);
}

void HostWindow::libExit() {
    if (!libraryReady()) return;
    library_->libExit();
    statusBar()->showMessage("LibExit called; the library must only be unloaded now");
}

void HostWindow::runSteps(const QStringList& steps) {
    // The steps are copied into the lambda and run in the given order once app.exec() starts
    // processing events.
    QTimer::singleShot(0, this, [this, steps] {
        for (const QString& step : steps) runStep(step);
    });
}

void HostWindow::runStep(const QString& step) {
    // Unknown names fall through and do nothing; parseHostOptions has already rejected them.
    if (step == "dbsync") dbSync();
    else if (step == "modal") openR206(true);
    else if (step == "nonmodal") openR206(false);
    else if (step == "libexit") libExit();
    else if (step == "quit") close();
}

void HostWindow::closeEvent(QCloseEvent* event) {
    // LibExit before unloading, as every host must; the destructor unloads.
    if (library_) library_->libExit();
    event->accept();
}
