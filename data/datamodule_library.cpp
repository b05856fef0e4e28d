/*
 * Builds the library's data module: a database component with fixed connection parameters and an
 * after-connect hook, a language dispatcher, a grid localizer, and named placeholder objects for a
 * style repository and three image lists. The constructor fills the parameters, installs the hook
 * and only then loads the grid translations. On each connection the hook sets the role, the
 * session conventions and the company, which it reads from DEFAULT COMPANY through
 * parseLocalNumber. SetEmpresa runs the same company block on demand.
 */
#include "data/datamodule_library.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <charconv>

#include "platform/db/query.h"
#include "platform/db/temporary_query.h"
#include "platform/format/separators.h"

// Starts null; nothing in this file assigns it.
TDataModule_Library* DataModule_Library = nullptr;

namespace {

// Objects kept under their names for windows outside this library.
QObject* namedObject(QObject* parent, const char* name) {
    // The parent owns the object, so it is deleted with the data module.
    auto* object = new QObject(parent);
    object->setObjectName(name);
    return object;
}

QObject* imageList(QObject* parent, const char* name, QSize imageSize) {
    QObject* list = namedObject(parent, name);
    list->setProperty("imageSize", imageSize);
    return list;
}

QObject* styleRepository(QObject* parent) {
    QObject* repository = namedObject(parent, "Main_StyleRepository");
    // Makes children cxStyle1 to cxStyle23, then Default and Default2, all owned by the
    // repository.
    for (int i = 1; i <= 23; ++i) namedObject(repository, ("cxStyle" + std::to_string(i)).c_str());
    namedObject(repository, "Default");
    namedObject(repository, "Default2")->setProperty("caption", "Windows Standard");
    return repository;
}

// A number written with the current decimal separator; nothing when the text is not one.
std::optional<double> parseLocalNumber(std::string text) {
    // With a comma as decimal separator, "1,5" becomes "1.5" and parses to 1.5. "1.5" becomes
    // "1,5", so from_chars stops at the comma and the result is nothing. "1.000,5" fails the same
    // way, so group separators are refused.
    const char decimal = static_cast<char>(zulka::format::Separators::current().decimal.toLatin1());
    for (char& c : text) {
        if (c == decimal) c = '.';
        else if (c == '.') c = ',';  // a full stop is not the decimal separator here: refuse it
    }
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end check rejects trailing text such as "2x".
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

void setSessionCompany(double company) {
    zulka::db::TemporaryQuery query;
    query->sql().add("BEGIN ZULKA.PKG_ZULKA.SET_EMPRESA(:empresa); END;");
    query->paramByName("empresa").setAsFloat(company);
    query->execSql();
}

}  // namespace

std::vector<std::string> designTimeDatabaseParams() {
    return {"SERVER NAME=",        "NET PROTOCOL=TNS",
            "OPEN MODE=READ/WRITE", "SCHEMA CACHE SIZE=8",
            "LANGDRIVER=BLLT1PT0",  "SQLQRYMODE=SERVER",
            "SQLPASSTHRU MODE=SHARED AUTOCOMMIT", "SCHEMA CACHE TIME=-1",
            "MAX ROWS=-1",          "BATCH COUNT=200",
            "ENABLE SCHEMA CACHE=FALSE", "SCHEMA CACHE DIR=",
            "ENABLE BCD=FALSE",     "ENABLE INTEGERS=FALSE",
            "LIST SYNONYMS=NONE",   "ROWSET SIZE=20",
            "BLOBS TO CACHE=6144",  "BLOB SIZE=8192",
            "USER NAME=",           "PASSWORD=",
            "DEFAULT COMPANY=1"};
}

double defaultCompany(const zulka::db::Database& database) {
    const auto text = database.paramValue("DEFAULT COMPANY");
    if (!text) return 1;
    return parseLocalNumber(*text).value_or(1);
}

TDataModule_Library::TDataModule_Library(QObject* owner)
    : QObject(owner),
      siLangDispatcher_Main(new zulka::ui::TranslationDispatcher(this)),
      cxLocalizer(new GridLocalizer(this)),
      Main_StyleRepository(styleRepository(this)),
      imageListVeiculos(imageList(this, "imageListVeiculos", {256, 150})),
      ImageListCheckListVeiculos(imageList(this, "ImageListCheckListVeiculos", {256, 150})),
      ImageListPneus(imageList(this, "ImageListPneus", {48, 70})) {
    setObjectName("DataModule_Library");
    siLangDispatcher_Main->setObjectName("siLangDispatcher_Main");
    // The server, user and password are the deployment's; the component reads them from its
    // settings when it connects by itself, so they are never kept in this list.
    Database1.setParams(designTimeDatabaseParams());
    Database1.setAfterConnect([this](zulka::db::Database& sender) { Database1AfterConnect(sender); });
    // Called last, once the initializer list has built cxLocalizer.
    DataModuleCreate(this);
}

TDataModule_Library::~TDataModule_Library() = default;

void TDataModule_Library::Database1AfterConnect(zulka::db::Database& Sender) {
    // One temporary query runs the three statements in order: role, session conventions, then
    // company.
    zulka::db::TemporaryQuery query;
    // The password travels as a bound value: it never stands in the statement's text.
    query->sql().add("SET ROLE ZULKA_USER IDENTIFIED BY :senha");
    query->paramByName("senha").setAsString(Sender.connectionSettings().rolePassword);
    query->execSql();
    // Clearing before each new statement keeps the blocks from running joined, since sql() gathers
    // every added line.
    query->sql().clear();
    query->sql().add("BEGIN ZULKA.SET_NLS_PARAMETERS; END;");
    query->execSql();
    query->sql().clear();
    query->sql().add("BEGIN ZULKA.PKG_ZULKA.SET_EMPRESA(:empresa); END;");
    // Reads the connecting component's own parameter, so a missing or malformed DEFAULT COMPANY
    // gives company 1.
    query->paramByName("empresa").setAsFloat(defaultCompany(Sender));
    query->execSql();
}

void TDataModule_Library::SetEmpresa(double codigo_empresa) {
    // Runs the same company block as the after-connect hook, on a fresh temporary query.
    setSessionCompany(codigo_empresa);
}

void TDataModule_Library::DataModuleCreate(QObject* /*Sender*/) {
    // The host program's folder, not this library's.
    const QString path = QDir(QCoreApplication::applicationDirPath()).filePath("traducaodevexpress.ini");
    // A missing or unreadable file leaves the localizer inactive, so text() keeps returning its
    // fallbacks.
    if (!QFileInfo::exists(path) || !cxLocalizer->loadFromFile(path)) return;
    // Index 1 is the file's second section; with only one section setLanguageIndex clamps it to 0.
    // It must follow the load, because the clamp uses the sections just read.
    cxLocalizer->setLanguageIndex(1);
    cxLocalizer->setActive(true);
}
