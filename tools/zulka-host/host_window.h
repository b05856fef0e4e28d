#pragma once

#include <libpq-fe.h>

#include <QMainWindow>
#include <QStringList>

#include <memory>

class ReportLibrary;

// The ERP's main window as far as the report library is concerned: menu entries that hand
// over the session and open R206 modally or not. Closing it calls LibExit.
class HostWindow : public QMainWindow {
    Q_OBJECT
public:
    HostWindow(const QString& libraryPath, PGconn* connection);
    ~HostWindow() override;

    // Runs the --run steps in order once the event loop is running.
    void runSteps(const QStringList& steps);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void dbSync();
    void openR206(bool modal);
    void libExit();
    void runStep(const QString& step);
    bool libraryReady();

    PGconn* connection_;
    std::unique_ptr<ReportLibrary> library_;
};
