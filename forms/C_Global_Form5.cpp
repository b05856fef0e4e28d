#include "forms/C_Global_Form5.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QToolButton>
#include <QVBoxLayout>

#include "platform/ui/toolbar_button.h"

TF_Global_Form5::TF_Global_Form5(QWidget* parent) : GuardedEvents(parent) {
    setWindowTitle(QStringLiteral("<Inserir um Título>"));
    resize(398, 210);  // the whole client area, tool bar included

    Panel_ToolBar = zulka::ui::makeWhitePanel(this, QStringLiteral("Panel_ToolBar"));
    Panel_ToolBar->setFixedHeight(37);
    Panel_TopToolBar = zulka::ui::makeWhitePanel(Panel_ToolBar, QStringLiteral("Panel_TopToolBar"));
    Panel_TopToolBar->setFixedHeight(5);
    ToolBar1 = zulka::ui::makeWhitePanel(Panel_ToolBar, QStringLiteral("ToolBar1"));
    ToolBar1->setFixedHeight(30);
    Panel_Separator_1 = zulka::ui::makeWhitePanel(ToolBar1, QStringLiteral("Panel_Separator_1"));
    Panel_Separator_1->setFixedWidth(1);
    Bevel_Panel = new QFrame(Panel_ToolBar);
    Bevel_Panel->setObjectName(QStringLiteral("Bevel_Panel"));
    Bevel_Panel->setFrameShape(QFrame::HLine);
    Bevel_Panel->setFrameShadow(QFrame::Sunken);
    Bevel_Panel->setFixedHeight(3);

    FToolBarLayout = new QHBoxLayout(ToolBar1);
    FToolBarLayout->setContentsMargins(0, 2, 0, 2);
    FToolBarLayout->setSpacing(0);
    FToolBarLayout->addWidget(Panel_Separator_1);
    FToolBarLayout->addStretch();

    auto* toolBarPanelLayout = new QVBoxLayout(Panel_ToolBar);
    toolBarPanelLayout->setContentsMargins(0, 0, 0, 0);
    toolBarPanelLayout->setSpacing(0);
    toolBarPanelLayout->addWidget(Panel_TopToolBar);
    toolBarPanelLayout->addWidget(ToolBar1);
    toolBarPanelLayout->addStretch();
    // The bottom line lies over the panel's last 3 pixels (the tool bar's last one included), out
    // of the layout: 5 + 30 + 3 is one more than the panel's 37.
    Panel_ToolBar->installEventFilter(this);

    FClientArea = zulka::ui::stackClientAreaUnder(this, Panel_ToolBar);

    // Single border: the size is the design size.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setSizeGripEnabled(false);
}

void TF_Global_Form5::showEvent(QShowEvent* event) {
    // Centred on the screen when it first opens, at the size its descendant gave it.
    if (!FCentred) {
        FCentred = true;
        zulka::ui::centreOnScreen(this);
    }
    GuardedEvents::showEvent(event);
}

bool TF_Global_Form5::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Panel_ToolBar && (event->type() == QEvent::Resize || event->type() == QEvent::Show)) {
        Bevel_Panel->setGeometry(0, Panel_ToolBar->height() - 3, Panel_ToolBar->width(), 3);
        Bevel_Panel->raise();
    }
    return GuardedEvents::eventFilter(watched, event);
}

void TF_Global_Form5::AddToToolBar(QWidget* widget, QWidget* before) {
    // Tool buttons are 70 x 26, the glyph above the caption.
    // A small glyph and a 10-pixel caption (about 8 points) fit that height.
    if (auto* button = qobject_cast<QToolButton*>(widget)) {
        button->setFixedSize(70, 26);
        button->setIconSize(QSize(12, 12));
        QFont font = button->font();
        font.setPixelSize(10);
        button->setFont(font);
    }
    const int position = before ? FToolBarLayout->indexOf(before) : -1;
    // The stretch stays last, so buttons gather at the left.
    FToolBarLayout->insertWidget(position >= 0 ? position : FToolBarLayout->count() - 1, widget);
}

void TF_Global_Form5::keyPressEvent(QKeyEvent* event) { QWidget::keyPressEvent(event); }
