#pragma once

#include <QPointer>
#include <QString>

#include "forms/C_Consult_Form5.h"

class QComboBox;
class QFileDialog;
class QLineEdit;
class QToolButton;
class TF_Print_Form5;

namespace zulka::db {
class Query;
}
namespace zulka::report {
class Report;
}

// The export dialog of the report windows, "Exportar": the user picks the format (a workbook of
// the query's rows, or the report as a PDF file) and the file, and saves; the dialog stays open
// for another export. A hidden report window, made with the dialog and freed with it, carries the
// export operations and their spreadsheet writer.
class TF_RelatorioExportar : public TF_Consult_Form5 {
    Q_OBJECT

public:
    explicit TF_RelatorioExportar(QWidget* owner);
    ~TF_RelatorioExportar() override;

    QComboBox* cxComboFormaExportar;
    QLineEdit* caminho;
    QToolButton* b_arquivo;
    QFileDialog* SaveDialog1;

    // Set by the report window before the dialog shows.
    zulka::db::Query* Q_Registro = nullptr;
    zulka::report::Report* ppRelatorio = nullptr;
    int NumeroTotalColunas = 0;  // kept for the caller; the dialog exports every field

    void FormShow();
    void b_arquivoClick();
    void B_LocalizaClick() override;
    // Besides the inherited keys: F3 opens the file chooser and Ctrl+S saves, since "&Salvar"
    // and "&Sair" share their Alt key and the tool-bar buttons take no focus.
    bool FormKeyPress(QKeyEvent* Key, QWidget* Focused) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormCreate();
    void FormDestroy();
};

// Where the dialog writes a workbook for the path typed: the path as it stands, with ".xlsx" added
// when the file name has no extension (a desktop cannot tell what an extensionless file is).
QString WorkbookPath(const QString& typed);
// Where it writes the PDF file: ".pdf" added to the path; a path that already ends in ".pdf" is
// kept, and one that ends in ".xlsx" (the save dialog's default) has that replaced.
QString PdfPath(const QString& typed);

// The dialog while it is shown, and the hidden window that carries its exports.
extern QPointer<TF_RelatorioExportar> F_RelatorioExportar;
extern QPointer<TF_Print_Form5> F_Print_Form5;
