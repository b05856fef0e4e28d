/*
 * Builds the "Exportar" dialog on top of the consult form: the inherited search button becomes
 * "Salvar", and a format combo, a path field and a file-chooser button fill the client area.
 * Constructing the dialog also creates the hidden print window held in F_Print_Form5, and
 * destroying the dialog deletes that window. Saving normalises the typed path with WorkbookPath or
 * PdfPath, then hands it to that window's export. The query goes to the Excel export (combo index
 * 0) and the report to the PDF export. Each show that the program asks for puts the format back to
 * Excel.
 */
#include "reporting/U_RelatorioExportar.h"

#include "platform/ui/application.h"
#include "platform/ui/message_box.h"
#include "reporting/C_Print_Form5.h"

#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QShowEvent>
#include <QToolButton>

// Both pointers turn null by themselves when their window is destroyed, so a window that is
// already gone reads as null.
QPointer<TF_RelatorioExportar> F_RelatorioExportar;
QPointer<TF_Print_Form5> F_Print_Form5;

namespace {

constexpr int kToolBarHeight = 37;

QLabel* label(QWidget* parent, const char* text) { return new QLabel(QString::fromUtf8(text), parent); }

}  // namespace

// For example, "relatorio" becomes "relatorio.xlsx", while "dados.csv" is kept as typed, because
// only a name with an empty suffix gets one added.
QString WorkbookPath(const QString& typed) {
    return QFileInfo(typed).suffix().isEmpty() ? typed + QStringLiteral(".xlsx") : typed;
}

QString PdfPath(const QString& typed) {
    const QString suffix = QFileInfo(typed).suffix();
    if (suffix.compare(QStringLiteral("pdf"), Qt::CaseInsensitive) == 0) return typed;
    // chopped(4) drops only the four letters and keeps the dot, so "a.XLSX" becomes "a.pdf". Any
    // other suffix is kept, so "a.csv" becomes "a.csv.pdf".
    if (suffix.compare(QStringLiteral("xlsx"), Qt::CaseInsensitive) == 0) return typed.chopped(4) + QStringLiteral("pdf");
    return typed + QStringLiteral(".pdf");
}

TF_RelatorioExportar::TF_RelatorioExportar(QWidget* owner) : TF_Consult_Form5(owner) {
    setObjectName(QStringLiteral("F_RelatorioExportar"));
    setWindowTitle(QStringLiteral("Exportar"));
    // The client area is 168 high, and the inherited tool bar is added on top of it.
    resize(489, 168 + kToolBarHeight);

    B_Localiza->setText(QStringLiteral("&Salvar"));
    B_Localiza->setToolTip(QStringLiteral("Salvar"));
    b_detalhe->hide();
    b_imprime->hide();

    QWidget* area = ClientArea();
    cxComboFormaExportar = new QComboBox(area);
    cxComboFormaExportar->setObjectName(QStringLiteral("cxComboFormaExportar"));
    cxComboFormaExportar->addItems({QStringLiteral("Excel"), QStringLiteral("PDF")});
    cxComboFormaExportar->setFixedWidth(219);
    caminho = new QLineEdit(area);
    caminho->setObjectName(QStringLiteral("caminho"));
    caminho->setFixedWidth(331);
    b_arquivo = new QToolButton(area);
    b_arquivo->setObjectName(QStringLiteral("b_arquivo"));
    b_arquivo->setAutoRaise(true);
    b_arquivo->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
    b_arquivo->setAccessibleName(QStringLiteral("Escolher o arquivo"));

    // The chooser is parented to the dialog, so it is freed with it, and the same chooser is
    // reused by every b_arquivoClick.
    SaveDialog1 = new QFileDialog(this);
    SaveDialog1->setObjectName(QStringLiteral("SaveDialog1"));
    SaveDialog1->setAcceptMode(QFileDialog::AcceptSave);
    SaveDialog1->setFileMode(QFileDialog::AnyFile);
    SaveDialog1->setDefaultSuffix(QStringLiteral("xlsx"));
    // The library's own dialog: the same on every desktop, and driven by keys like every window.
    SaveDialog1->setOption(QFileDialog::DontUseNativeDialog);
    // Replacing a file is asked by the PDF export itself; the workbook replaces it by design.
    SaveDialog1->setOption(QFileDialog::DontConfirmOverwrite);

    auto* layout = new QGridLayout(area);
    layout->setContentsMargins(16, 12, 16, 12);
    layout->addWidget(label(area, "Formato"), 0, 0, 1, 2);
    layout->addWidget(cxComboFormaExportar, 1, 0, 1, 2, Qt::AlignLeft);
    layout->addWidget(label(area, "Caminho"), 2, 0, 1, 2);
    layout->addWidget(caminho, 3, 0);
    layout->addWidget(b_arquivo, 3, 1, Qt::AlignLeft);
    // Column 1 and row 4 take the spare space, which keeps the path and its button together at the
    // left and the rows at the top.
    layout->setColumnStretch(1, 1);
    layout->setRowStretch(4, 1);
    setTabOrder(cxComboFormaExportar, caminho);

    zulka::ui::connectGuarded(b_arquivo, &QToolButton::clicked, this, [this] { b_arquivoClick(); });
    // Runs only after every widget exists.
    FormCreate();
}

TF_RelatorioExportar::~TF_RelatorioExportar() { FormDestroy(); }

void TF_RelatorioExportar::FormCreate() {
    // The window is parented to the main window, not to this dialog, so Qt does not free it with
    // the dialog; FormDestroy deletes it explicitly. A second export dialog would overwrite the
    // global pointer.
    F_Print_Form5 = new TF_Print_Form5(zulka::ui::Application::instance().mainWindow());
}

// If the window is already gone, the pointer is null and the delete does nothing.
void TF_RelatorioExportar::FormDestroy() { delete F_Print_Form5.data(); }

void TF_RelatorioExportar::showEvent(QShowEvent* event) {
    TF_Consult_Form5::showEvent(event);
    // A spontaneous show, such as the system restoring the window, keeps the format the user
    // chose.
    if (!event->spontaneous()) zulka::ui::guard(this, [this] { FormShow(); });
}

void TF_RelatorioExportar::FormShow() { cxComboFormaExportar->setCurrentIndex(0); }

bool TF_RelatorioExportar::FormKeyPress(QKeyEvent* Key, QWidget* Focused) {
    // Keys the inherited form handles win; returning true stops any further handling of the key.
    if (TF_Consult_Form5::FormKeyPress(Key, Focused)) return true;
    if (Key->key() == Qt::Key_F3 && Key->modifiers() == Qt::NoModifier) {
        b_arquivoClick();
        return true;
    }
    if (Key->key() == Qt::Key_S && Key->modifiers() == Qt::ControlModifier) {
        B_Localiza->click();
        return true;
    }
    return false;
}

void TF_RelatorioExportar::b_arquivoClick() {
    // A cancelled chooser leaves the typed path untouched.
    if (SaveDialog1->exec() == QDialog::Accepted && !SaveDialog1->selectedFiles().isEmpty())
        caminho->setText(QDir::toNativeSeparators(SaveDialog1->selectedFiles().constFirst()));
}

void TF_RelatorioExportar::B_LocalizaClick() {
    // The inherited click runs first, before the path is checked.
    TF_Consult_Form5::B_LocalizaClick();
    if (caminho->text().isEmpty()) {
        zulka::ui::MessageDlg(QStringLiteral("Não foi informado o caminho para salvar o arquivo. Por favor, verifique!"),
                              zulka::ui::MessageType::Information, {zulka::ui::MessageButton::OK});
        caminho->setFocus();
        return;
    }
    // Index 0 is "Excel", from the order of addItems in the constructor.
    if (cxComboFormaExportar->currentIndex() == 0) F_Print_Form5->exportar_excel2(Q_Registro, WorkbookPath(caminho->text()));
    else F_Print_Form5->exportar_pdf(ppRelatorio, PdfPath(caminho->text()));
}
