/*
 * Shows the rows of zulka_fis.inconsistencia_contabilizacao in a read-only grid and prints them
 * through the shared inconsistency layout. The constructor adds the print button, sets the list
 * SQL, builds the grid on a TQueryTableModel over Q_Inconsistencia, and binds the report to
 * Q_Relatorio, a pipe over that same query, so grid and report show the same rows. ListOpened must
 * follow every open or close of the query to reload the model and the footer total. FormCreate
 * works out the heading texts once, and RelatorioBeforePrint copies them into the layout's labels.
 */
#include "reports/U_ProcessarContabilizacaoInconsistencia.h"

#include <QHeaderView>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include "data/u_zulka.h"
#include "platform/format/format_float.h"
#include "platform/format/short_date_format.h"
#include "platform/ui/application.h"
#include "platform/ui/guarded.h"
#include "platform/ui/toolbar_button.h"
#include "reports/grid_footer.h"
#include "reports/inconsistency_report_layout.h"
#include "reports/query_table_model.h"

TF_ProcessarContabilizacaoInconsistencia* F_ProcessarContabilizacaoInconsistencia = nullptr;

namespace {

// Each entry pairs a column caption with a field of the query. DESCRICAO is the 250-character cut
// that the query adds, not the full descricao_erro.
const std::vector<TQueryTableModel::Column> kColumns = {
    {QStringLiteral("Empresa"), QStringLiteral("CODIGO_EMPRESA")},
    {QStringLiteral("Data"), QStringLiteral("DATA")},
    {QStringLiteral("Chave"), QStringLiteral("CHAVE")},
    {QStringLiteral("Espécie"), QStringLiteral("ESPECIE")},
    {QStringLiteral("Documento"), QStringLiteral("DOCUMENTO")},
    {QStringLiteral("Descrição"), QStringLiteral("DESCRICAO")},
};
// The last column takes the rest of the grid's width.
constexpr int kColumnWidths[] = {76, 74, 69, 126, 146};

// Keeps only the year, month and day of a server timestamp, so the time is dropped before the
// short date format is applied.
QString shortDate(zulka::db::DateTime dateTime) {
    const zulka::db::DateTime::Parts parts = dateTime.parts();
    return zulka::format::dateToText(QDate(parts.year, parts.month, parts.day));
}

}  // namespace

TF_ProcessarContabilizacaoInconsistencia::TF_ProcessarContabilizacaoInconsistencia(QWidget* parent)
    : TF_Single_Form5(parent), Relatorio(InconsistencyReportLayout()) {
    setObjectName(QStringLiteral("F_ProcessarContabilizacaoInconsistencia"));
    setWindowTitle(QStringLiteral("Inconsistências Contábeis"));
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    setSizeGripEnabled(true);

    ToolButton1 = zulka::ui::makeToolbarDivider(ToolBar1, QStringLiteral("ToolButton1"));
    B_Imprime =
        zulka::ui::makeToolbarButton(ToolBar1, QStringLiteral("B_Imprime"), QStringLiteral("&Imprime"),
                                     QStringLiteral("Imprimir o relatório"), QStyle::SP_FileIcon);
    B_Imprime->setMinimumSize(65, 26);
    AddToToolBar(ToolButton1);
    AddToToolBar(B_Imprime);
    zulka::ui::connectGuarded(B_Imprime, &QToolButton::clicked, this, [this] { B_ImprimeClick(); });

    // substr keeps the first 250 characters of descricao_erro under the alias descricao, while i.*
    // still brings the full column as well.
    Q_Inconsistencia.sql().add("select i.*,");
    Q_Inconsistencia.sql().add("       substr(i.descricao_erro, 1, 250) descricao");
    Q_Inconsistencia.sql().add("  from zulka_fis.inconsistencia_contabilizacao i");
    Q_Inconsistencia.sql().add("order by i.data,");
    Q_Inconsistencia.sql().add("         i.especie");

    cxGrid1 = new QWidget(ClientArea());
    cxGrid1->setObjectName(QStringLiteral("cxGrid1"));
    cxGrid1DBTableView1 = new QTableView(cxGrid1);
    cxGrid1DBTableView1->setObjectName(QStringLiteral("cxGrid1DBTableView1"));
    FModel = new TQueryTableModel(Q_Inconsistencia, kColumns, this);
    cxGrid1DBTableView1->setModel(FModel);
    cxGrid1DBTableView1->setSelectionBehavior(QAbstractItemView::SelectRows);
    cxGrid1DBTableView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    cxGrid1DBTableView1->setWordWrap(false);
    cxGrid1DBTableView1->verticalHeader()->hide();
    QHeaderView* header = cxGrid1DBTableView1->horizontalHeader();
    header->setDefaultAlignment(Qt::AlignCenter);
    header->setStretchLastSection(true);
    for (int column = 0; column < static_cast<int>(std::size(kColumnWidths)); ++column)
        cxGrid1DBTableView1->setColumnWidth(column, kColumnWidths[column]);
    // The footer is built on the table view so that its texts follow that view's header sections.
    cxGrid1Footer = new TGridFooter(cxGrid1DBTableView1, cxGrid1);
    cxGrid1Footer->setObjectName(QStringLiteral("cxGrid1Footer"));

    auto* gridLayout = new QVBoxLayout(cxGrid1);
    gridLayout->setContentsMargins(0, 0, 0, 0);
    gridLayout->setSpacing(0);
    gridLayout->addWidget(cxGrid1DBTableView1);
    gridLayout->addWidget(cxGrid1Footer);
    auto* clientLayout = new QVBoxLayout(ClientArea());
    clientLayout->setContentsMargins(0, 0, 0, 0);
    clientLayout->addWidget(cxGrid1);
    resize(885, 560);

    Relatorio.setDataPipe(&Q_Relatorio);
    // beforePrint runs at every print, so the heading labels always receive the texts that
    // FormCreate stored.
    Relatorio.definition().beforePrint = [this] { RelatorioBeforePrint(); };

    // The list is open as soon as the window exists.
    Q_Inconsistencia.open();
    // ListOpened uses FModel and cxGrid1Footer, so it can run only after both were created above.
    ListOpened();
    FormCreate();
}

TF_ProcessarContabilizacaoInconsistencia::~TF_ProcessarContabilizacaoInconsistencia() {
    // The global is cleared only when it names this window, so destroying an older window does not
    // wipe the pointer to a newer one.
    if (F_ProcessarContabilizacaoInconsistencia == this) F_ProcessarContabilizacaoInconsistencia = nullptr;
}

void TF_ProcessarContabilizacaoInconsistencia::FormCreate() {
    sEmpresaContabil = QString::fromStdString(NomeEmpresa(EmpresaAtual().toDouble()));
    const QString from = shortDate(DataHoraServidor());
    // Both ends of the period come from separate DataHoraServidor calls, so each end is the
    // server's current date.
    const QString to = shortDate(DataHoraServidor());
    sPeriodoContabil = from + QStringLiteral(" a ") + to;
}

bool TF_ProcessarContabilizacaoInconsistencia::ReopenList() {
    Q_Inconsistencia.close();
    ListOpened();  // the grid lets go of the old rows before the query fetches new ones
    Q_Inconsistencia.open();
    ListOpened();
    // The result is true only when the reopened list has at least one row.
    return !Q_Inconsistencia.isEmpty();
}

void TF_ProcessarContabilizacaoInconsistencia::ShowModal() { exec(); }

void TF_ProcessarContabilizacaoInconsistencia::ListOpened() {
    FModel->Reload();
    // The footer's first column shows the row count with the "Total:" prefix and the thousands
    // grouping that the ",0" pattern asks for.
    cxGrid1Footer->SetText(0, zulka::format::formatFloat(QStringLiteral("Total:,0"), FModel->rowCount()));
}

void TF_ProcessarContabilizacaoInconsistencia::B_ImprimeClick() {
    Relatorio.deviceType = zulka::report::DeviceType::Printer;
    Relatorio.print(this);
}

void TF_ProcessarContabilizacaoInconsistencia::RelatorioBeforePrint() {
    // find's result is dereferenced without a check, so the layout must contain components named
    // pplbEmpresa and pplbPeriodo.
    Relatorio.definition().find(QStringLiteral("pplbEmpresa"))->caption = sEmpresaContabil;
    Relatorio.definition().find(QStringLiteral("pplbPeriodo"))->caption = sPeriodoContabil;
}

// The main window is the parent, yet the returned unique_ptr owns the window. The global points at
// it until the destructor clears it.
std::unique_ptr<TInconsistencyList> NewProcessarContabilizacaoInconsistencia() {
    auto window = std::make_unique<TF_ProcessarContabilizacaoInconsistencia>(
        zulka::ui::Application::instance().mainWindow());
    F_ProcessarContabilizacaoInconsistencia = window.get();
    return window;
}
