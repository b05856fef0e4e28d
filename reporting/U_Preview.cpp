/*
 * Builds a modal print-preview window around a report viewer: a toolbar with exit and print
 * buttons, page navigation around a page-number box, a zoom list, the viewer, a status line and a
 * context menu whose shortcuts mirror the buttons. Execute hands the viewer its report, maximises
 * the window and runs it modally; NumEdit1Enter produces the report once per showing. The viewer's
 * page and status signals keep the page box and status line current. The page box stays the
 * keyboard's home: the viewer and buttons take no focus, and the box's key handler scrolls and
 * turns the viewer's pages.
 */
#include "reporting/U_Preview.h"

#include "forms/NumEdit.h"
#include "platform/format/number_format.h"
#include "platform/ui/menu_shortcut.h"
#include "platform/ui/toolbar_button.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QScrollBar>
#include <QShowEvent>
#include <QToolButton>
#include <QVBoxLayout>

#include <stdexcept>

TF_Preview* F_Preview = nullptr;

namespace {

using zulka::report::Viewer;

// These texts are both list items and the values AdrockComboBox1Change compares against; any other
// item is read as a percentage.
const QString kPageWidth = QStringLiteral("Largura da Página");
const QString kWholePage = QStringLiteral("Página Inteira");
const QString kNormalSize = QStringLiteral("Tamanho Normal");

const QColor kNavy(0, 0, 128);

QToolButton* speedButton(QWidget* parent, const char* name, const QString& hint, QStyle::StandardPixmap glyph) {
    auto* button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setToolTip(hint);
    button->setIcon(parent->style()->standardIcon(glyph));
    button->setAutoRaise(true);
    button->setFixedSize(25, 25);
    // Because these buttons take no focus, a click leaves the keyboard in the page box.
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

QGroupBox* navyGroup(QWidget* parent, const QString& title) {
    auto* group = new QGroupBox(title, parent);
    QPalette palette = group->palette();
    palette.setColor(QPalette::WindowText, kNavy);
    group->setPalette(palette);
    return group;
}

// Lets the window's menu shortcuts win over the editing shortcuts of a control: Ctrl+Z in the
// page box opens the zoom, it does not undo.
class MenuShortcutsFirst : public QObject {
public:
    MenuShortcutsFirst(QMenu* menu, QObject* parent) : QObject(parent), menu_(menu) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Only the shortcut-override query is examined; every other event reaches the control
        // untouched.
        if (event->type() != QEvent::ShortcutOverride) return QObject::eventFilter(watched, event);
        const auto* key = static_cast<QKeyEvent*>(event);
        const QKeySequence pressed(key->keyCombination());
        for (const QAction* action : menu_->actions())
            if (!action->shortcut().isEmpty() && action->shortcut() == pressed) return true;  // left unaccepted
        // Keys that no menu item uses are left to the control.
        return false;
    }

private:
    QMenu* menu_;
};

// The page box holds a whole number; a value that does not fit an int is a conversion error.
int pageNumberOf(const TNumEdit& box) {
    // A value too big for an int, such as 10000000000, fails toInt and is reported rather than
    // wrapped.
    const QString text = zulka::format::fixed(box.Value(), 0);
    bool ok = false;
    const int page = text.toInt(&ok);
    if (!ok) throw std::runtime_error(QStringLiteral("'%1' não é um valor inteiro válido.").arg(text).toStdString());
    return page;
}

}  // namespace

TF_Preview::TF_Preview(QWidget* parent) : GuardedEvents(parent) {
    setObjectName(QStringLiteral("F_Preview"));
    setWindowTitle(QStringLiteral("Visualização"));
    resize(979, 692);
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                   Qt::WindowCloseButtonHint);

    // Creates the page box, zoom list and buttons that the signal connections below refer to.
    QWidget* toolBar = makeToolBar();
    ppViewer1 = new Viewer(this);
    // The viewer never takes the focus, so keys stay in the page box, whose key handler scrolls
    // it; failures the viewer reports go to the application's exception handling with this window.
    ppViewer1->setDeadSpace(30);
    ppViewer1->setZoomSetting(Viewer::ZoomSetting::PageWidth);
    ppViewer1->setFocusPolicy(Qt::NoFocus);
    ppViewer1->setFailureHandler([this](std::exception_ptr failure) { zulka::ui::handleException(this, failure); });
    QWidget* statusLine = makeStatusLine();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(toolBar);
    layout->addWidget(ppViewer1, 1);
    layout->addWidget(statusLine);
    // Must come after makeToolBar, since it installs the shortcut filter on the page box and zoom
    // list created there.
    makePopupMenu();

    using zulka::ui::connectGuarded;
    connectGuarded(ppViewer1, &Viewer::pageChanged, this, [this] { ppViewer1PageChange(); });
    connectGuarded(ppViewer1, &Viewer::statusChanged, this, [this] { ppViewer1StatusChange(); });
    connectGuarded(NumEdit1, &TNumEdit::entered, this, [this] { NumEdit1Enter(); });
    connectGuarded(NumEdit1, &TNumEdit::exited, this, [this] { NumEdit1Exit(); });
    connectGuarded(NumEdit1, &TNumEdit::keyDown, this,
                   [this](int key, Qt::KeyboardModifiers modifiers) { NumEdit1KeyDown(key, modifiers); });
    connectGuarded(AdrockComboBox1, &QComboBox::currentIndexChanged, this, [this] { AdrockComboBox1Change(); });
    connectGuarded(SpeedButton3, &QToolButton::clicked, this, [this] { SpeedButton3Click(); });
    connectGuarded(SpeedButton4, &QToolButton::clicked, this, [this] { SpeedButton4Click(); });
    connectGuarded(SpeedButton5, &QToolButton::clicked, this, [this] { SpeedButton5Click(); });
    connectGuarded(SpeedButton6, &QToolButton::clicked, this, [this] { SpeedButton6Click(); });
    connectGuarded(B_Imprime, &QToolButton::clicked, this, [this] { B_ImprimeClick(); });
    connectGuarded(B_Sair, &QToolButton::clicked, this, [this] { B_SairClick(); });

    // The page box comes first in the tab order and takes the focus when the window opens.
    setTabOrder(NumEdit1, AdrockComboBox1);
}

QWidget* TF_Preview::makeToolBar() {
    auto* toolBar = new QFrame(this);
    toolBar->setObjectName(QStringLiteral("ToolBar1"));
    toolBar->setFixedHeight(55);
    toolBar->setFrameShape(QFrame::StyledPanel);
    toolBar->setFrameShadow(QFrame::Plain);
    B_Sair = zulka::ui::makeToolbarButton(toolBar, QStringLiteral("B_Sair"), QStringLiteral("&Sair"),
                                          QStringLiteral("Fechar a janela"), QStyle::SP_DialogCloseButton);
    B_Imprime = zulka::ui::makeToolbarButton(toolBar, QStringLiteral("B_Imprime"), QStringLiteral("&Imprime"),
                                             QStringLiteral("Imprimir o relatório"), QStyle::SP_FileDialogDetailedView);
    for (QToolButton* button : {B_Sair, B_Imprime}) button->setFixedSize(65, 50);

    auto* layout = new QHBoxLayout(toolBar);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(2);
    layout->addWidget(B_Sair);
    layout->addWidget(B_Imprime);
    layout->addWidget(zulka::ui::makeToolbarDivider(toolBar, QStringLiteral("Divider1")));
    layout->addWidget(makePagination(toolBar));
    layout->addWidget(makeZoom(toolBar));
    layout->addStretch();
    return toolBar;
}

QWidget* TF_Preview::makePagination(QWidget* parent) {
    QGroupBox* group = navyGroup(parent, QStringLiteral("Paginação"));
    group->setObjectName(QStringLiteral("GroupBox_Paginacao"));
    SpeedButton3 = speedButton(group, "SpeedButton3", QStringLiteral("Primeira página"), QStyle::SP_MediaSkipBackward);
    SpeedButton4 = speedButton(group, "SpeedButton4", QStringLiteral("Página anterior"), QStyle::SP_MediaSeekBackward);
    SpeedButton5 = speedButton(group, "SpeedButton5", QStringLiteral("Próxima página"), QStyle::SP_MediaSeekForward);
    SpeedButton6 = speedButton(group, "SpeedButton6", QStringLiteral("Última página"), QStyle::SP_MediaSkipForward);

    NumEdit1 = new TNumEdit(group);
    NumEdit1->setObjectName(QStringLiteral("NumEdit1"));
    NumEdit1->setAlignment(Qt::AlignCenter);
    // Whole pages only, starting at page 1 until the viewer reports its page.
    NumEdit1->setDecimals(0);
    NumEdit1->setShowSeparator(true);
    NumEdit1->setValue(1);
    NumEdit1->setToolTip(QStringLiteral("Ir para a página ..."));
    QFont font = NumEdit1->font();
    font.setBold(true);
    font.setPointSize(10);
    NumEdit1->setFont(font);
    NumEdit1->setFixedWidth(60);

    auto* layout = new QHBoxLayout(group);
    layout->setContentsMargins(4, 0, 4, 2);
    layout->setSpacing(2);
    // The page box sits between the backward and forward buttons.
    for (QWidget* widget : std::initializer_list<QWidget*>{SpeedButton3, SpeedButton4, NumEdit1, SpeedButton5, SpeedButton6})
        layout->addWidget(widget);
    return group;
}

QWidget* TF_Preview::makeZoom(QWidget* parent) {
    QGroupBox* group = navyGroup(parent, QStringLiteral("Zoom"));
    group->setObjectName(QStringLiteral("GroupBox_Zoom"));
    AdrockComboBox1 = new QComboBox(group);
    AdrockComboBox1->setObjectName(QStringLiteral("AdrockComboBox1"));
    AdrockComboBox1->setToolTip(QStringLiteral("Zoom"));
    AdrockComboBox1->setEditable(false);
    // Item 0 is page width, matching the viewer's initial zoom and the item FormShow selects.
    AdrockComboBox1->addItems({kPageWidth, kWholePage, kNormalSize, QStringLiteral("10%"), QStringLiteral("25%"),
                               QStringLiteral("50%"), QStringLiteral("75%"), QStringLiteral("100%"), QStringLiteral("150%")});
    auto* layout = new QHBoxLayout(group);
    layout->setContentsMargins(4, 0, 4, 2);
    layout->addWidget(AdrockComboBox1);
    return group;
}

QWidget* TF_Preview::makeStatusLine() {
    auto* panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("Panel_Status"));
    panel->setFixedHeight(15);
    L_Status = new QLabel(QStringLiteral("..."), panel);
    L_Status->setObjectName(QStringLiteral("L_Status"));
    QFont font = L_Status->font();
    font.setBold(true);
    L_Status->setFont(font);
    auto* layout = new QHBoxLayout(panel);
    layout->setContentsMargins(4, 0, 4, 0);
    layout->addWidget(L_Status);
    return panel;
}

void TF_Preview::makePopupMenu() {
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    using zulka::ui::addMenuItem;
    // These shortcuts also win inside the page box and zoom list, through the filter installed
    // below.
    Imprime1 = addMenuItem(PopupMenu1, this, QStringLiteral("Imprime1"), QStringLiteral("Imprime"),
                           QKeySequence(Qt::CTRL | Qt::Key_P), [this] { Imprime1Click(); });
    PopupMenu1->addSeparator();
    Irparapgina1 = addMenuItem(PopupMenu1, this, QStringLiteral("Irparapgina1"), QStringLiteral("Ir para página ..."),
                               QKeySequence(Qt::CTRL | Qt::Key_G), [this] { Irparapgina1Click(); });
    Zoom1 = addMenuItem(PopupMenu1, this, QStringLiteral("Zoom1"), QStringLiteral("Zoom"),
                        QKeySequence(Qt::CTRL | Qt::Key_Z), [this] { Zoom1Click(); });
    PopupMenu1->addSeparator();
    // Escape closes the window through Sair1, which clicks the exit button.
    Sair1 = addMenuItem(PopupMenu1, this, QStringLiteral("Sair1"), QStringLiteral("Sair"), QKeySequence(Qt::Key_Escape),
                        [this] { Sair1Click(); });
    zulka::ui::setContextMenu(this, PopupMenu1);
    // One filter, owned by the window, serves both controls.
    auto* shortcutsFirst = new MenuShortcutsFirst(PopupMenu1, this);
    NumEdit1->installEventFilter(shortcutsFirst);
    AdrockComboBox1->installEventFilter(shortcutsFirst);
}

void TF_Preview::Execute(zulka::report::Report* report) {
    // Only hands over the report; producing it is left to NumEdit1Enter once the window shows.
    ppViewer1->setReport(report);
    setWindowState(windowState() | Qt::WindowMaximized);
    // Blocks until the window closes.
    exec();
}

void TF_Preview::showEvent(QShowEvent* event) {
    // The base handler runs first, and FormShow runs inside guard, as the connected handlers do.
    GuardedEvents::showEvent(event);
    // A window restored from the task bar is not shown anew: the pages stay as they are.
    if (!event->spontaneous()) zulka::ui::guard(this, [this] { FormShow(); });
}

void TF_Preview::FormShow() {
    // Cleared on every showing so the report is produced again the next time the page box is
    // entered.
    Executed = false;
    {
        // Blocking signals keeps the zoom handler from running, so resetting the list neither
        // changes the viewer's zoom nor moves the focus.
        const QSignalBlocker quiet(AdrockComboBox1);
        AdrockComboBox1->setCurrentIndex(0);
    }
    NumEdit1->setFocus(Qt::OtherFocusReason);
}

void TF_Preview::NumEdit1Enter() {
    if (Executed) return;
    ppViewer1->produce();
    // Set only after produce() returns, so a failed production is tried again on the next entry.
    Executed = true;
}

// Also runs for Enter and Return in the page box; a number beyond the int range throws from
// pageNumberOf.
void TF_Preview::NumEdit1Exit() { ppViewer1->gotoPage(pageNumberOf(*NumEdit1)); }

void TF_Preview::NumEdit1KeyDown(int key, Qt::KeyboardModifiers modifiers) {
    QScrollBar* vertical = ppViewer1->verticalScrollBar();
    QScrollBar* horizontal = ppViewer1->horizontalScrollBar();
    // Exactly Ctrl and no other modifier: Ctrl+Home goes to the first page, while Ctrl+Shift+Home
    // or plain Home only scrolls to the top of the current page.
    const bool ctrlOnly = (modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) ==
                          Qt::ControlModifier;
    // Read before any page change, for the PageDown and End tests.
    const int bottom = vertical->maximum();
    switch (key) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            NumEdit1Exit();
            break;
        case Qt::Key_PageUp:
            // At the top, PageUp turns to the previous page and shows its end, reading maximum()
            // afresh because the new page may have another range; otherwise it scrolls up ten
            // single steps (with a step of 20, that is 200), clamped at 0 by the scroll bar.
            if (vertical->value() == 0) {
                ppViewer1->priorPage();
                vertical->setValue(vertical->maximum());
            } else {
                vertical->setValue(vertical->value() - 10 * vertical->singleStep());
            }
            break;
        case Qt::Key_PageDown:
            // At the bottom, PageDown turns to the next page and shows its top; otherwise it
            // scrolls ten steps down, clamped at the maximum.
            if (vertical->value() == bottom) {
                ppViewer1->nextPage();
                vertical->setValue(0);
            } else {
                vertical->setValue(vertical->value() + 10 * vertical->singleStep());
            }
            break;
        case Qt::Key_Home:
            if (ctrlOnly) ppViewer1->firstPage();
            else vertical->setValue(0);
            break;
        case Qt::Key_End:
            if (ctrlOnly) ppViewer1->lastPage();
            else vertical->setValue(bottom);
            break;
        // Arrow keys move one single step on the matching bar, clamped to its range.
        case Qt::Key_Up: vertical->setValue(vertical->value() - vertical->singleStep()); break;
        case Qt::Key_Down: vertical->setValue(vertical->value() + vertical->singleStep()); break;
        case Qt::Key_Left: horizontal->setValue(horizontal->value() - horizontal->singleStep()); break;
        case Qt::Key_Right: horizontal->setValue(horizontal->value() + horizontal->singleStep()); break;
        // Other keys are not handled here.
        default: break;
    }
}

// Keeps the box showing the page the viewer is on, however that page was reached.
void TF_Preview::ppViewer1PageChange() { NumEdit1->setValue(ppViewer1->absolutePageNo()); }

void TF_Preview::ppViewer1StatusChange() { L_Status->setText(ppViewer1->status()); }

void TF_Preview::AdrockComboBox1Change() {
    const QString shown = AdrockComboBox1->currentText();
    if (shown == kPageWidth) {
        ppViewer1->setZoomSetting(Viewer::ZoomSetting::PageWidth);
    } else if (shown == kWholePage) {
        ppViewer1->setZoomSetting(Viewer::ZoomSetting::WholePage);
    } else if (shown == kNormalSize) {
        ppViewer1->setZoomPercentage(100);
    } else {
        // Any other item ends in '%': "75%" loses its last character and gives 75.
        QString percent = shown;
        percent.chop(1);
        ppViewer1->setZoomPercentage(percent.toInt());
    }
    // The focus goes back to the page box so the keyboard keeps driving the viewer.
    NumEdit1->setFocus(Qt::OtherFocusReason);
}

// The four navigation buttons call the viewer directly; pageChanged then updates the page box.
void TF_Preview::SpeedButton3Click() { ppViewer1->firstPage(); }
void TF_Preview::SpeedButton4Click() { ppViewer1->priorPage(); }
void TF_Preview::SpeedButton5Click() { ppViewer1->nextPage(); }
void TF_Preview::SpeedButton6Click() { ppViewer1->lastPage(); }

void TF_Preview::B_ImprimeClick() { ppViewer1->print(); }
void TF_Preview::B_SairClick() { close(); }

// Menu items click the matching buttons, so a shortcut and a button take the same path.
void TF_Preview::Imprime1Click() { B_Imprime->click(); }
// Ctrl+G puts the focus in the page box to type a page, and Ctrl+Z puts it in the zoom list.
void TF_Preview::Irparapgina1Click() { NumEdit1->setFocus(Qt::ShortcutFocusReason); }
void TF_Preview::Zoom1Click() { AdrockComboBox1->setFocus(Qt::ShortcutFocusReason); }
void TF_Preview::Sair1Click() { B_Sair->click(); }
