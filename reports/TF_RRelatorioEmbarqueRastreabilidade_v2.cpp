/*
 * Builds the R206 window and drives it. The constructor lays out the controls and loads the
 * company list's SQL; FormShow then opens that list and presets the current company and today's
 * date. The search button, the F3 key and leaving the manifest edit all fill edRomaneio and its
 * region label. Printing opens the annex rows for the chosen company and manifest and passes in
 * the three typed headings, then either prints or previews Anexo.RB_Relatorio. An empty result
 * shows a message and aborts silently instead.
 */
#include "reports/TF_RRelatorioEmbarqueRastreabilidade_v2.h"

#include "data/u_zulka.h"
#include "forms/C_PesquisaGlobal5.h"
#include "forms/NumEdit.h"
#include "platform/ui/message_box.h"
#include "platform/ui/silent_abort.h"
#include "reporting/DBLookupComboBox.h"
#include "reporting/DateEdit.h"
#include "reports/R206Statements.h"

#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

#include <stdexcept>

QPointer<TF_RRelatorioEmbarqueRastreabilidade_v2> F_RRelatorioEmbarqueRastreabilidade_v2;

namespace {

const QColor kNavy(0, 0, 128);

// The text is decoded as UTF-8 because captions such as "Data Saída" and "Rastreabilidade nº:"
// carry non-ASCII letters. The buddy links each caption to the control it names.
QLabel* caption(QWidget* parent, const char* name, const char* text, QWidget* buddy) {
    auto* label = new QLabel(QString::fromUtf8(text), parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setBuddy(buddy);
    return label;
}

QLineEdit* textEdit(QWidget* parent, const char* name) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    // The two typed heading numbers, rastreabilidade and certificado, are each capped at 25
    // characters.
    edit->setMaxLength(25);
    return edit;
}

TDateEdit* dateEdit(QWidget* parent, const char* name) {
    auto* edit = new TDateEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setFixedWidth(90);
    return edit;
}

// Turns text into an SQL string literal by doubling each single quote, so ab'c becomes 'ab''c' and
// the quote stays inside the literal. The result is converted to UTF-8 by toStdString.
std::string sqlLiteral(const QString& text) {
    QString quoted = text;
    quoted.replace(QLatin1Char('\''), QStringLiteral("''"));
    return "'" + quoted.toStdString() + "'";
}

}  // namespace

// Both buttons of the base form run B_ImprimeClick. That method tells printing from preview by
// comparing Sender with B_Imprime.
TF_RRelatorioEmbarqueRastreabilidade_v2::TF_RRelatorioEmbarqueRastreabilidade_v2(QWidget* owner)
    : TF_Print_Form5(owner, ButtonBindings{
                                [this](QObject* sender) { B_ImprimeClick(sender); },
                                [this](QObject* sender) { B_ImprimeClick(sender); },
                            }) {
    setObjectName(QStringLiteral("F_RRelatorioEmbarqueRastreabilidade_v2"));
    setWindowTitle(QStringLiteral("R206 - Relatório de Embarque Rastreabilidade"));
    BuildControls();
    resize(490, 236);
    // Only the SQL text is set here; the list itself is opened in FormShow.
    Q_Empresa.sql().setText(r206::kQ_Empresa);
}

void TF_RRelatorioEmbarqueRastreabilidade_v2::BuildControls() {
    QWidget* area = ClientArea();
    DBLookupComboBox1 = new TDBLookupComboBox(area);
    DBLookupComboBox1->setObjectName(QStringLiteral("DBLookupComboBox1"));
    DBLookupComboBox1->setListSource(&Q_Empresa, "CODIGO_EMPRESA", "RAZAO_SOCIAL");
    AdrockDateTimeEdit1 = dateEdit(area, "AdrockDateTimeEdit1");

    edRomaneio = new TNumEdit(area);
    edRomaneio->setObjectName(QStringLiteral("edRomaneio"));
    edRomaneio->setDecimals(0);
    edRomaneio->setShowSeparator(true);
    edRomaneio->setAlignment(Qt::AlignRight);
    edRomaneio->setValue(0);
    edRomaneio->setFixedWidth(90);
    b_romaneio = new QToolButton(area);
    b_romaneio->setObjectName(QStringLiteral("b_romaneio"));
    b_romaneio->setAutoRaise(true);
    b_romaneio->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    b_romaneio->setToolTip(QStringLiteral("Pesquisar (F3)"));
    // With no focus of its own, the button leaves the focus in the manifest edit. b_romaneioClick
    // also moves the focus there first.
    b_romaneio->setFocusPolicy(Qt::NoFocus);
    lbRomaneio = new QLabel(QStringLiteral("< Todos >"), area);
    lbRomaneio->setObjectName(QStringLiteral("lbRomaneio"));
    QFont bold = lbRomaneio->font();
    bold.setBold(true);
    lbRomaneio->setFont(bold);
    QPalette navy = lbRomaneio->palette();
    navy.setColor(QPalette::WindowText, kNavy);
    lbRomaneio->setPalette(navy);

    EdtRastreabilidade = textEdit(area, "EdtRastreabilidade");
    EdtDataEmissao = dateEdit(area, "EdtDataEmissao");
    EdtCertificado = textEdit(area, "EdtCertificado");

    auto* manifest = new QHBoxLayout;
    manifest->setSpacing(2);
    manifest->addWidget(edRomaneio);
    manifest->addWidget(b_romaneio);
    manifest->addWidget(lbRomaneio, 1);

    auto* grid = new QGridLayout(area);
    grid->setContentsMargins(12, 10, 12, 10);
    grid->setHorizontalSpacing(8);
    grid->addWidget(caption(area, "Label1", "Empresa", DBLookupComboBox1), 0, 0);
    grid->addWidget(DBLookupComboBox1, 0, 1, 1, 2);
    grid->addWidget(caption(area, "Label2", "Data Saída", AdrockDateTimeEdit1), 1, 0);
    grid->addWidget(AdrockDateTimeEdit1, 1, 1);
    grid->addWidget(caption(area, "Label3", "Romaneio", edRomaneio), 2, 0);
    grid->addLayout(manifest, 2, 1, 1, 2);
    grid->addWidget(caption(area, "Label4", "Rastreabilidade nº:", EdtRastreabilidade), 3, 0);
    grid->addWidget(EdtRastreabilidade, 3, 1, 1, 2);
    grid->addWidget(caption(area, "Label5", "Emitido em", EdtDataEmissao), 4, 0);
    grid->addWidget(EdtDataEmissao, 4, 1);
    grid->addWidget(caption(area, "Label6", "Certificado nº:", EdtCertificado), 5, 0);
    grid->addWidget(EdtCertificado, 5, 1, 1, 2);
    // Column 2 takes the spare width. Controls spanning columns 1 to 2 grow with the window, while
    // the date edits in column 1 keep their fixed 90 pixels.
    grid->setColumnStretch(2, 1);

    setTabOrder(DBLookupComboBox1, AdrockDateTimeEdit1);
    setTabOrder(AdrockDateTimeEdit1, edRomaneio);
    setTabOrder(edRomaneio, EdtRastreabilidade);
    setTabOrder(EdtRastreabilidade, EdtDataEmissao);
    setTabOrder(EdtDataEmissao, EdtCertificado);

    using zulka::ui::connectGuarded;
    // Three routes update the manifest: the button and F3 open the search, and leaving the edit
    // refreshes the region label.
    connectGuarded(b_romaneio, &QToolButton::clicked, this, [this] { b_romaneioClick(b_romaneio); });
    connectGuarded(edRomaneio, &TNumEdit::keyDown, this,
                   [this](int key, Qt::KeyboardModifiers shift) { edRomaneioKeyDown(key, shift); });
    connectGuarded(edRomaneio, &TNumEdit::exited, this, [this] { edRomaneioExit(edRomaneio); });
}

void TF_RRelatorioEmbarqueRastreabilidade_v2::FormShow() {
    TF_Print_Form5::FormShow();
    // The list is opened after the base FormShow so that the combo is refreshed from its rows
    // before the current company is selected in it.
    Q_Empresa.open();
    DBLookupComboBox1->Refresh();
    DBLookupComboBox1->setKeyValue(EmpresaAtual());
    AdrockDateTimeEdit1->setDate(QDate::currentDate());
    DBLookupComboBox1->setFocus(Qt::OtherFocusReason);
}

// EnsureOpen runs before the emptiness test. A null result reaches OpenRows as std::nullopt and
// reaches the search statement as NULL.
zulka::db::Variant TF_RRelatorioEmbarqueRastreabilidade_v2::CodigoEmpresa() {
    DBLookupComboBox1->EnsureOpen();
    if (Q_Empresa.isEmpty()) return zulka::db::Variant::null();
    return Q_Empresa.fieldByName("CODIGO_EMPRESA").value();
}

// The search is built from the date text and company as they stand at the moment of the click. A
// missing F_PesquisaGlobal5 throws std::logic_error. A null pick leaves edRomaneio as it was; any
// other pick is stored in edRomaneio and the region label is refreshed.
void TF_RRelatorioEmbarqueRastreabilidade_v2::b_romaneioClick(QObject*) {
    edRomaneio->setFocus(Qt::OtherFocusReason);
    const std::string statement = manifestSearchStatement(AdrockDateTimeEdit1->Text(), CodigoEmpresa());
    if (!F_PesquisaGlobal5) throw std::logic_error("the search dialog F_PesquisaGlobal5 does not exist");
    const zulka::db::Variant picked =
        F_PesquisaGlobal5->Open(QString::fromStdString(statement), 1, 1, 1, pgWordSearch, QString());
    if (picked.isNull()) return;
    edRomaneio->setValue(picked.toDouble());
    edRomaneioExit(b_romaneio);
}

void TF_RRelatorioEmbarqueRastreabilidade_v2::edRomaneioKeyDown(int Key, Qt::KeyboardModifiers) {
    // Only F3 reacts and the modifiers are ignored, so Shift+F3 also opens the search.
    if (Key == Qt::Key_F3) b_romaneioClick(b_romaneio);
}

void TF_RRelatorioEmbarqueRastreabilidade_v2::edRomaneioExit(QObject*) {
    const double romaneio = edRomaneio->Value();
    // Returning here leaves lbRomaneio untouched. Setting the manifest back to 0 therefore keeps
    // the last region shown.
    if (romaneio == 0) return;
    const zulka::db::Variant regiao =
        BuscaDescricao(r206::kRomaneioTabelas, r206::kRomaneioCampo, r206::kRomaneioChave, r206::kRomaneioFiltro, romaneio);
    lbRomaneio->setText(QString::fromStdString(regiao.toString()));
}

// Order matters: the base handler runs first, then Relatorio is pointed at the annex, the rows are
// opened and the headings are set, all before the row check. A null company is passed as
// std::nullopt and a manifest of 0 is passed unchanged. When there are no rows, the message is
// shown and abortSilently ends the click.
void TF_RRelatorioEmbarqueRastreabilidade_v2::B_ImprimeClick(QObject* Sender) {
    TF_Print_Form5::B_ImprimeClick(Sender);
    Relatorio = &Anexo.RB_Relatorio;
    const zulka::db::Variant empresa = CodigoEmpresa();
    Anexo.OpenRows(empresa.isNull() ? std::nullopt : std::optional<double>(empresa.toDouble()), edRomaneio->Value());
    Anexo.SetHeadings({EdtRastreabilidade->text(), EdtDataEmissao->Text(), EdtCertificado->text()});
    if (!Anexo.HasRows()) {
        zulka::ui::MessageDlg(QStringLiteral("Não há dados para a Impressão do Relatório! "),
                              zulka::ui::MessageType::Information, {zulka::ui::MessageButton::OK});
        zulka::ui::abortSilently();
    }
    // Printing allows output to a file and uses the printer device. Any other sender gets the
    // screen device and a preview.
    if (Sender == B_Imprime) {
        Relatorio->allowPrintToFile = true;
        Relatorio->deviceType = zulka::report::DeviceType::Printer;
        Relatorio->print(this);
        return;
    }
    Relatorio->deviceType = zulka::report::DeviceType::Screen;
    ShowPreview(this, Relatorio);
}

// With company 3 and an empty date, the result is kBuscaRomaneio + "NULL" + "  and
// r.codigo_empresa = 3". The company code goes in unquoted, through Variant::toString.
std::string manifestSearchStatement(const QString& dataSaida, const zulka::db::Variant& codigoEmpresa) {
    return std::string(r206::kBuscaRomaneio) + (dataSaida.isEmpty() ? std::string("NULL") : sqlLiteral(dataSaida)) +
           r206::kBuscaRomaneioEmpresa + (codigoEmpresa.isNull() ? std::string("NULL") : codigoEmpresa.toString());
}
