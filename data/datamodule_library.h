#pragma once

#include <QObject>
#include <QSize>

#include "data/grid_localizer.h"
#include "platform/db/database.h"
#include "platform/ui/translation_dispatcher.h"

// The library's one data module: the database component every query runs on ("Data_Base"),
// the language dispatcher every translated window follows, and the grid localizer. The style
// repository and image lists exist for windows outside this library and are not used here.
class TDataModule_Library : public QObject {
public:
    explicit TDataModule_Library(QObject* owner);
    ~TDataModule_Library() override;

    zulka::db::Database Database1{"Data_Base"};
    zulka::ui::TranslationDispatcher* siLangDispatcher_Main;
    GridLocalizer* cxLocalizer;
    QObject* Main_StyleRepository;
    QObject* imageListVeiculos;
    QObject* ImageListCheckListVeiculos;
    QObject* ImageListPneus;

    // Runs after the component connected by itself (never after adopting a handle): enables the
    // application role with its password, sets the session's date conventions and its company.
    void Database1AfterConnect(zulka::db::Database& Sender);
    // Makes `codigo_empresa` the company of the database session.
    void SetEmpresa(double codigo_empresa);
    // Loads the grid translations from "traducaodevexpress.ini" beside the host program, when
    // the deployment put one there.
    void DataModuleCreate(QObject* Sender);
};

// The parameter list the component starts with; the server, user and password come from the
// deployment settings.
std::vector<std::string> designTimeDatabaseParams();

// The company of an own connection: DEFAULT COMPANY read with the current decimal separator,
// 1 when missing or not a number.
double defaultCompany(const zulka::db::Database& database);

extern TDataModule_Library* DataModule_Library;
