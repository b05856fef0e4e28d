/*
 * Builds the base report dialog: a white tool bar with view, print, export, send and exit buttons
 * over an empty client area, with its texts registered in a window translator. Build lays out the
 * widgets, translator entries, exit binding and key preview. FormCreate then picks the view and
 * print handlers, either the derived bindings or the base's virtuals, and wires them through
 * Guarded. Guarded runs one such action at a time, and only after the focused control gives up the
 * focus. The print dialog is made on first request, and previews run modally with F_Preview set
 * while they last.
 */
#include "reporting/C_Print_Form5.h"

#include "data/datamodule_library.h"
#include "platform/ui/application.h"
#include "platform/ui/enter_as_tab.h"
#include "platform/ui/focus.h"
#include "platform/ui/key_preview.h"
#include "platform/ui/silent_abort.h"
#include "platform/ui/toolbar_button.h"
#include "platform/ui/window_translator.h"
#include "reporting/U_Preview.h"

#include <QCoreApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPrintDialog>
#include <QPrinter>
#include <QShowEvent>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

using zulka::ui::Texts;

constexpr int kToolBarHeight = 37;

QToolButton* toolButton(QWidget* parent, const char* name, const char* caption, const char* hint,
                        QStyle::StandardPixmap glyph) {
    QToolButton* button = zulka::ui::makeToolbarButton(parent, QString::fromLatin1(name), QString::fromUtf8(caption),
                                                       QString::fromUtf8(hint), glyph);
    // setFixedSize also sets the maximum, so the 65-pixel width replaces makeToolbarButton's
    // 70-pixel minimum.
    button->setFixedSize(65, 26 + 6);
    return button;
}

zulka::ui::TranslationDispatcher* dispatcher() {
    // With no data module there is no dispatcher. The translator then stays unattached and keeps
    // its Portuguese default.
    return DataModule_Library ? DataModule_Library->siLangDispatcher_Main : nullptr;
}

}  // namespace

// Only this plain form registers the "Relatorio" caption; derived windows using the protected
// constructor give their own.
TF_Print_Form5::TF_Print_Form5(QWidget* parent) : TF_Print_Form5(parent, ButtonBindings{}) {
    setWindowTitle(QStringLiteral("Relatorio"));
    siLang_F_Print_Form5->addCaption(this, {"Relatorio", "Reporte", "Report"});
}

TF_Print_Form5::TF_Print_Form5(QWidget* parent, ButtonBindings bindings) : GuardedEvents(parent) {
    Build();
    // Build must come first, because FormCreate connects buttons that Build creates.
    FormCreate(std::move(bindings));
}

// The dialog is deleted here, before the FPrinter member is released after the body runs, so it
// never outlives its printer.
TF_Print_Form5::~TF_Print_Form5() { delete FPrintDialog; }

void TF_Print_Form5::Build() {
    setObjectName(QStringLiteral("F_Print_Form5"));
    setWindowTitle(QStringLiteral("Relatorio"));
    // A fixed single border with the system menu only.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setSizeGripEnabled(false);
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPointSize(8);
    setFont(font);
    QPalette palette = this->palette();
    palette.setColor(QPalette::WindowText, Qt::black);
    setPalette(palette);

    Panel_ToolBar = zulka::ui::makeWhitePanel(this, QStringLiteral("Panel_ToolBar"));
    Panel_ToolBar->setFixedHeight(kToolBarHeight);
    auto* toolBar = zulka::ui::makeWhitePanel(Panel_ToolBar, QStringLiteral("ToolBar1"));
    B_Visualiza = toolButton(toolBar, "B_Visualiza", "&Visualiza", "Exibir o relatório em vídeo",
                             QStyle::SP_FileDialogContentsView);
    B_Imprime = toolButton(toolBar, "B_Imprime", "&Imprime", "Imprimir o relatório", QStyle::SP_FileDialogDetailedView);
    B_Exportar = toolButton(toolBar, "B_Exportar", "E&xportar", "Exportar", QStyle::SP_DialogSaveButton);
    B_Envia = toolButton(toolBar, "B_Envia", "&Envia", "Enviar E-mail", QStyle::SP_ArrowForward);
    B_Sair = toolButton(toolBar, "B_Sair", "&Sair", "Fechar a janela", QStyle::SP_DialogCloseButton);
    // Export and send are hidden; export has no translator entry.
    B_Exportar->hide();
    B_Envia->hide();
    ToolButton6 = zulka::ui::makeToolbarDivider(toolBar, QStringLiteral("ToolButton6"));

    auto* buttons = new QHBoxLayout(toolBar);
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->setSpacing(0);
    for (QWidget* widget : std::initializer_list<QWidget*>{B_Visualiza, B_Imprime, B_Exportar, B_Envia, B_Sair, ToolButton6})
        buttons->addWidget(widget);
    buttons->addStretch();
    auto* rule = new QFrame(Panel_ToolBar);
    rule->setObjectName(QStringLiteral("Bevel_Panel"));
    rule->setFrameShape(QFrame::HLine);
    rule->setFrameShadow(QFrame::Sunken);
    auto* panelLayout = new QVBoxLayout(Panel_ToolBar);
    panelLayout->setContentsMargins(0, 0, 0, 0);
    panelLayout->setSpacing(0);
    panelLayout->addWidget(toolBar, 1);
    panelLayout->addWidget(rule);

    FClientArea = zulka::ui::stackClientAreaUnder(this, Panel_ToolBar);
    resize(481, 199);

    // The translator attaches on construction, so each entry added below is applied at once in the
    // active language.
    siLang_F_Print_Form5 = new zulka::ui::WindowTranslator(this, dispatcher());
    siLang_F_Print_Form5->setObjectName(QStringLiteral("siLang_F_Print_Form5"));
    siLang_F_Print_Form5->addCaption(B_Visualiza, {"&Visualiza", "&Ver", "&View"});
    siLang_F_Print_Form5->addCaption(B_Imprime, {"&Imprime", "&Imprime", "&Print"});
    siLang_F_Print_Form5->addCaption(B_Envia, {"&Envia", "&Envia", "&Send"});
    siLang_F_Print_Form5->addCaption(B_Sair, {"&Sair", "&Salir", "E&xit"});
    siLang_F_Print_Form5->addHint(B_Visualiza,
                                  {"Exibir o relatório em vídeo", "Vea el informe en video", "View the report on video"});
    siLang_F_Print_Form5->addHint(B_Imprime, {"Imprimir o relatório", "Imprimir el informe", "Print the report"});
    siLang_F_Print_Form5->addHint(B_Envia, {"Enviar E-mail", "Enviar correo", "Send E-mail"});
    siLang_F_Print_Form5->addHint(B_Sair, {"Fechar a janela", "Cierre la ventana", "Close the window"});

    // Exit is not routed through Guarded, so it has neither the focus check nor the one-at-a-time
    // check.
    zulka::ui::connectGuarded(B_Sair, &QToolButton::clicked, this, [this] { B_SairClick(); });
    FKeyPreview = new zulka::ui::KeyPreview(this, [this](QKeyEvent* key, QWidget* focused) {
        return FormKeyPress(key, focused);
    });
}

void TF_Print_Form5::FormCreate(ButtonBindings bindings) {
    QCoreApplication::processEvents();
    // The fallback lambda calls the virtual handler. By the time a click arrives the object is
    // fully built, so a derived override runs.
    EventoVisualizaFilho = bindings.B_VisualizaClick ? std::move(bindings.B_VisualizaClick)
                                                     : TNotifyEvent([this](QObject* sender) { B_VisualizaClick(sender); });
    EventoImprimeFilho = bindings.B_ImprimeClick ? std::move(bindings.B_ImprimeClick)
                                                 : TNotifyEvent([this](QObject* sender) { B_ImprimeClick(sender); });
    zulka::ui::connectGuarded(B_Visualiza, &QToolButton::clicked, this,
                              [this] { Guarded(B_Visualiza, EventoVisualizaFilho); });
    zulka::ui::connectGuarded(B_Imprime, &QToolButton::clicked, this, [this] { Guarded(B_Imprime, EventoImprimeFilho); });
    BotaoClicado = false;
}

void TF_Print_Form5::Guarded(QObject* Sender, const TNotifyEvent& handler) {
    // Leaving the control commits what is being typed and runs its exit handling first. A
    // control that keeps the focus (a value it refuses) has said why; the click goes no further.
    if (!zulka::ui::takeFocusAway(this)) zulka::ui::abortSilently();
    // A second click arriving while an action runs, for example from the nested loop of a modal
    // preview, is dropped silently.
    if (BotaoClicado) zulka::ui::abortSilently();
    BotaoClicado = true;
    // Clears the flag on both normal return and exception, so a failing handler does not leave the
    // buttons locked.
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{BotaoClicado};
    handler(Sender);
}

void TF_Print_Form5::showEvent(QShowEvent* event) {
    // Only the first show centres the window; later shows keep wherever the user moved it.
    if (!FShown) {
        FShown = true;
        zulka::ui::centreOnScreen(this);
    }
    GuardedEvents::showEvent(event);
    // FormShow runs only for shows the application asked for, not ones the window system caused,
    // and runs inside the guard.
    if (!event->spontaneous()) zulka::ui::guard(this, [this] { FormShow(); });
}

// Calling QWidget's handler skips QDialog's own Enter and Esc handling.
void TF_Print_Form5::keyPressEvent(QKeyEvent* event) { QWidget::keyPressEvent(event); }

void TF_Print_Form5::FormShow() {}

bool TF_Print_Form5::FormKeyPress(QKeyEvent* Key, QWidget* Focused) {
    // Esc closes the window; any other key goes to enterAsTab, whose answer says whether the key
    // was spent.
    if (Key->key() == Qt::Key_Escape) {
        close();
        return true;
    }
    return zulka::ui::enterAsTab(Key, Focused);
}

void TF_Print_Form5::B_VisualizaClick(QObject*) {}

void TF_Print_Form5::B_ImprimeClick(QObject*) {}

void TF_Print_Form5::B_SairClick() { close(); }

void TF_Print_Form5::ToolButton6Click() { close(); }

void TF_Print_Form5::B_ConfiguraClick() { PrintDialog1()->exec(); }

QPrintDialog* TF_Print_Form5::PrintDialog1() {
    // The printer is owned by FPrinter and the dialog is a child of this window; both are made on
    // the first call only.
    if (!FPrintDialog) {
        FPrinter = std::make_unique<QPrinter>();
        FPrintDialog = new QPrintDialog(FPrinter.get(), this);
        FPrintDialog->setObjectName(QStringLiteral("PrintDialog1"));
        FPrintDialog->setOption(QAbstractPrintDialog::PrintPageRange, true);
    }
    return FPrintDialog;
}

void TF_Print_Form5::Preview(QObject*, zulka::report::Report* report) {
    ShowPreview(zulka::ui::Application::instance().mainWindow(), report);
}

void TF_Print_Form5::ShowPreview(QWidget* owner, zulka::report::Report* report) {
    auto preview = std::make_unique<TF_Preview>(owner);
    // Forget is declared after preview, so it is destroyed first: F_Preview is cleared before the
    // preview window is freed, on return or on exception.
    F_Preview = preview.get();
    struct Forget {
        ~Forget() { F_Preview = nullptr; }
    } forget;
    preview->Execute(report);
}
