#include "forms/C_Global_Form5.h"

#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QScreen>
#include <QVBoxLayout>

namespace {

QFrame* whitePanel(QWidget* parent, const char* name) {
    auto* panel = new QFrame(parent);
    panel->setObjectName(QString::fromLatin1(name));
    panel->setAutoFillBackground(true);
    QPalette palette = panel->palette();
    palette.setColor(QPalette::Window, Qt::white);
    panel->setPalette(palette);
    return panel;
}

}  // namespace

TF_Global_Form5::TF_Global_Form5(QWidget* parent) : GuardedEvents(parent) {
    setWindowTitle(QStringLiteral("<Inserir um Título>"));
    resize(398, 210 + 37);

    Panel_ToolBar = whitePanel(this, "Panel_ToolBar");
    Panel_ToolBar->setMinimumHeight(37);
    Panel_TopToolBar = whitePanel(Panel_ToolBar, "Panel_TopToolBar");
    Panel_TopToolBar->setFixedHeight(5);
    ToolBar1 = whitePanel(Panel_ToolBar, "ToolBar1");
    ToolBar1->setMinimumHeight(30);
    Panel_Separator_1 = whitePanel(ToolBar1, "Panel_Separator_1");
    Panel_Separator_1->setFixedWidth(1);
    Bevel_Panel = new QFrame(Panel_ToolBar);
    Bevel_Panel->setObjectName(QStringLiteral("Bevel_Panel"));
    Bevel_Panel->setFrameShape(QFrame::HLine);
    Bevel_Panel->setFrameShadow(QFrame::Sunken);
    Bevel_Panel->setFixedHeight(3);

    FToolBarLayout = new QHBoxLayout(ToolBar1);
    FToolBarLayout->setContentsMargins(0, 0, 0, 0);
    FToolBarLayout->setSpacing(0);
    FToolBarLayout->addWidget(Panel_Separator_1);
    FToolBarLayout->addStretch();

    auto* toolBarPanelLayout = new QVBoxLayout(Panel_ToolBar);
    toolBarPanelLayout->setContentsMargins(0, 0, 0, 0);
    toolBarPanelLayout->setSpacing(0);
    toolBarPanelLayout->addWidget(Panel_TopToolBar);
    toolBarPanelLayout->addWidget(ToolBar1);
    toolBarPanelLayout->addWidget(Bevel_Panel);

    FClientArea = new QWidget(this);
    FClientArea->setObjectName(QStringLiteral("ClientArea"));
    auto* formLayout = new QVBoxLayout(this);
    formLayout->setContentsMargins(0, 0, 0, 0);
    formLayout->setSpacing(0);
    formLayout->addWidget(Panel_ToolBar);
    formLayout->addWidget(FClientArea, 1);

    // Single border: the size is the design size.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setSizeGripEnabled(false);
}

void TF_Global_Form5::showEvent(QShowEvent* event) {
    // Centred on the screen when it first opens, at the size its descendant gave it.
    if (!FCentred) {
        FCentred = true;
        if (const QScreen* screen = QGuiApplication::primaryScreen())
            move(screen->availableGeometry().center() - rect().center());
    }
    GuardedEvents::showEvent(event);
}

void TF_Global_Form5::AddToToolBar(QWidget* widget, QWidget* before) {
    const int position = before ? FToolBarLayout->indexOf(before) : -1;
    // The stretch stays last, so buttons gather at the left.
    FToolBarLayout->insertWidget(position >= 0 ? position : FToolBarLayout->count() - 1, widget);
}

void TF_Global_Form5::keyPressEvent(QKeyEvent* event) { QWidget::keyPressEvent(event); }
