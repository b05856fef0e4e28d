#include "host/library_lifecycle.h"

#include <QApplication>

#include <memory>
#include <stdexcept>

#include "data/datamodule_library.h"
#include "data/u_erro.h"
#include "data/u_zulka.h"
#include "host/clock_check.h"
#include "host/shared_instances.h"
#include "host/user_present.h"
#include "platform/format/short_date_format.h"
#include "platform/ui/application.h"
#include "platform/ui/exception_hook.h"
#include "platform/ui/language.h"
#include "platform/ui/message_box.h"
#include "reports/TF_RRelatorioEmbarqueRastreabilidade_v2.h"
#include "reports/U_ProcessarContabilizacaoInconsistencia.h"

namespace {

TDataModule_Library& dataModule() {
    if (!DataModule_Library)
        throw std::logic_error("the report library has been exited (LibExit) and must only be unloaded now");
    return *DataModule_Library;
}

// From here on failures reach the message window, which has the database translate them and
// opens the accounting inconsistency list for an error of the online accounting.
void installMessageWindowHook() {
    if (F_Erro) F_Erro->SetInconsistencyListFactory(NewProcessarContabilizacaoInconsistencia);
    zulka::ui::setExceptionHook([](QObject* sender, const std::exception& e) {
        if (F_Erro) F_Erro->Translate(sender, e);
        else zulka::ui::showExceptionInBox(sender, e);
    });
}

}  // namespace

void startUp() {
    // Our controls need the application object before the first of them is made.
    zulka::ui::Application::instance().qApplication();
    createSharedInstances();
    zulka::format::setShortDateFormat("dd/mm/yyyy");
}

void unload() {
    freeSharedInstances();
    zulka::ui::Application::instance().shutdown();
}

void synchroniseSession(PGconn* connection) {
    zulka::ui::Application::instance().mainWindow();
    installMessageWindowHook();

    zulka::db::Database& database = dataModule().Database1;
    database.closeDataSets();
    database.close();
    database.adopt(connection);
    const std::string parameters = CarregaParametrosSessao();
    // The parameter list can only change while the component holds no connection.
    database.release();
    database.setParamsText(parameters);
    database.adopt(connection);

    const auto language = database.paramValue("LANGUAGE").value_or("");
    dataModule().siLangDispatcher_Main->setActiveLanguage(
        zulka::ui::languageFromSetting(QString::fromStdString(language)));
}

void openReportR206(bool modal) {
    // Refused before anything is made: without a place to show it, a window could never be
    // closed, and in a host without widgets it could not even be created.
    if (const std::string reason = whyNoWindows(); !reason.empty())
        throw std::runtime_error("the report window cannot be shown: " + reason);
    auto window = std::make_unique<TF_RRelatorioEmbarqueRastreabilidade_v2>(
        zulka::ui::Application::instance().mainWindow());
    F_RRelatorioEmbarqueRastreabilidade_v2 = window.get();

    const zulka::db::DateTime server = DataHoraServidor();
    const zulka::db::DateTime workstation = workstationClock();

    if (!modal) {
        // Shown without waiting, it stays alive (hidden when closed) until the library unloads.
        window.release()->show();
        return;
    }
    if (!clocksAgree(server, workstation)) {
        zulka::ui::MessageDlg("Data/hora do servidor é muito diferente do computador local.",
                              zulka::ui::MessageType::Warning, {zulka::ui::MessageButton::OK});
        return;
    }
    window->exec();
}

void exitLibrary() {
    freeSharedInstances();
    // Objects our windows scheduled for deletion go now, while their code is still loaded:
    // the host unloads the library next, and its event loop must find nothing of ours queued.
    if (QCoreApplication::instance()) QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
