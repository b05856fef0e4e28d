#include "data/u_erro.h"

#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QLabel>
#include <QMenu>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QScreen>
#include <QShowEvent>
#include <QToolButton>
#include <QtGlobal>
#include <initializer_list>
#include <utility>
#include <vector>

#include "platform/db/query.h"
#include "platform/db/temporary_query.h"
#include "platform/ui/application.h"
#include "platform/ui/menu_shortcut.h"

TF_Erro* F_Erro = nullptr;

namespace {

constexpr int kClientWidth = 479;
constexpr int kClientHeight = 208;
// Messages waiting while the window shows another one. A stream of failures beyond this (a
// timer failing on every tick) is logged instead of piling up without end.
constexpr std::size_t kMaxPending = 100;

const std::string kAccountingMarker = "CTB_ONLINE";
const QString kShownHeader = QStringLiteral("****** Mensagem Exibida ******");
const QString kTechnicalHeader = QStringLiteral("****** Mensagem Técnica ******");
const QString kLineBreak = QStringLiteral("\r\n");

// The exception's text as valid UTF-8: the server reads it as a text parameter, and a byte
// sequence it cannot read would make the translation itself fail.
std::string messageOf(const std::exception& e) { return QString::fromUtf8(e.what()).toStdString(); }

bool isAccountingError(const std::string& message) {
    return message.find(kAccountingMarker) != std::string::npos;
}

// Line breaks of any kind become lines of the memo.
QString asMemoText(QString text) {
    return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
        .replace(QLatin1Char('\r'), QLatin1Char('\n'));
}

// The memo's whole text, each line ending with its own line break; empty for an empty memo.
QString linesText(const QPlainTextEdit& memo) {
    const QString text = memo.toPlainText();
    if (text.isEmpty()) return {};
    return text.split(QLatin1Char('\n')).join(kLineBreak) + kLineBreak;
}

// On the offscreen platform of the library's own application no one can answer a modal
// window, which would then wait for ever.
bool someoneCanAnswer() {
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return false;
    if (!zulka::ui::Application::instance().ownsQApplication()) return true;
    const QString platform = QGuiApplication::platformName();
    return platform != QLatin1String("offscreen") && platform != QLatin1String("minimal");
}

QString translateOnServer(const std::string& message) {
    zulka::db::TemporaryQuery query;
    query->sql().add("select zulka.pkg_erro.mensagem_erro(:1) mensagem from dual");
    query->paramByName("1").setAsString(message);
    query->open();
    return QString::fromStdString(query->fieldByName("mensagem").asString());
}

void runBlock(std::initializer_list<const char*> pieces) {
    std::string block;
    for (const char* piece : pieces) block += piece;
    zulka::db::TemporaryQuery query;
    query->sql().add(block);
    query->execSql();
}

// Raises a flag for as long as it lives.
class RaisedWhileInScope {
public:
    explicit RaisedWhileInScope(bool& flag) : flag_(flag) { flag_ = true; }
    ~RaisedWhileInScope() { flag_ = false; }
    RaisedWhileInScope(const RaisedWhileInScope&) = delete;
    RaisedWhileInScope& operator=(const RaisedWhileInScope&) = delete;

private:
    bool& flag_;
};

std::string describe(std::exception_ptr failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what()).toStdString();
    } catch (...) {
        return "Erro desconhecido.";
    }
}

}  // namespace

TF_Erro::TF_Erro(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("F_Erro"));
    setWindowTitle(QStringLiteral("Mensagem"));
    setFixedSize(kClientWidth, kClientHeight);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::white);
    setPalette(palette);
    setAutoFillBackground(true);

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(0, 0, kClientWidth, kClientHeight);
    Image1->setPixmap(QPixmap(QStringLiteral(":/erro/erro_fundo.png")));
    Image1->setScaledContents(true);
    Image1->setAttribute(Qt::WA_TransparentForMouseEvents);

    Image2 = new QLabel(this);
    Image2->setObjectName(QStringLiteral("Image2"));
    Image2->setGeometry(16, 10, 53, 57);
    Image2->setPixmap(QPixmap(QStringLiteral(":/erro/erro_icone.png")));

    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setGeometry(16, 72, 447, 92);
    Memo1->setReadOnly(true);
    Memo1->setFrameShape(QFrame::NoFrame);
    QPalette memoPalette = Memo1->palette();
    memoPalette.setColor(QPalette::Base, Qt::transparent);
    Memo1->setPalette(memoPalette);
    Memo1->viewport()->setAutoFillBackground(false);

    SpeedButton1 = new QToolButton(this);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setText(QStringLiteral("&OK"));
    SpeedButton1->setAutoRaise(true);
    SpeedButton1->setCursor(Qt::PointingHandCursor);
    SpeedButton1->setGeometry(388, 172, 75, 26);
    connect(SpeedButton1, &QToolButton::clicked, this, [this] { SpeedButton1Click(); });

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Copiarinformaestcnicas1 = zulka::ui::addMenuItem(
        PopupMenu1, this, QStringLiteral("Copiarinformaestcnicas1"),
        QStringLiteral("Copiar informações técnicas"), {}, [this] { Copiarinformaestcnicas1Click(); });
    Fechar1 = zulka::ui::addMenuItem(PopupMenu1, this, QStringLiteral("Fechar1"), QStringLiteral("Fechar"),
                                     QKeySequence(Qt::Key_Return), [this] { SpeedButton1Click(); });
    Fechar1->setShortcuts({QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)});
    zulka::ui::setContextMenu(Memo1, PopupMenu1);

    Memo1->setFocus();
}

TF_Erro::~TF_Erro() {
    if (F_Erro == this) F_Erro = nullptr;
}

void TF_Erro::SetInconsistencyListFactory(TInconsistencyListFactory factory) {
    FInconsistencyList = std::move(factory);
}

void TF_Erro::Translate(QObject*, const std::exception& E) noexcept {
    try {
        std::string message = messageOf(E);
        if (FHandling) {
            // Translate is already further up the stack. A message for the user while only the
            // accounting list is open shows at once, over the list; anything else waits its turn.
            if (!FShowing && !isAccountingError(message)) {
                ShowMessage(message);
            } else if (FPending.size() < kMaxPending) {
                FPending.push_back(std::move(message));
            } else {
                qWarning("zulka: too many messages waiting, not shown: %s", message.c_str());
            }
            return;
        }
        const RaisedWhileInScope handling(FHandling);
        Handle(message);
        while (!FPending.empty()) {
            const std::string next = std::move(FPending.front());
            FPending.pop_front();
            Handle(next);
        }
    } catch (const std::exception& failure) {
        qWarning("zulka: the message window failed: %s", failure.what());
    } catch (...) {
        qWarning("zulka: the message window failed");
    }
}

void TF_Erro::Handle(const std::string& message) {
    if (!isAccountingError(message)) {
        ShowMessage(message);
        return;
    }
    try {
        HandleAccountingError();
    } catch (...) {
        ShowMessage(describe(std::current_exception()));
    }
}

void TF_Erro::ShowMessage(const std::string& message) {
    const QString raw = QString::fromStdString(message);
    sMensagemTecnica = raw;
    QString shown;
    try {
        shown = translateOnServer(message);
    } catch (...) {
        // Without the database's translation the raw text is the message, and the technical
        // message says why it could not be translated.
        sMensagemTecnica = raw + kLineBreak + kLineBreak + QStringLiteral("Falha ao traduzir a mensagem: ") +
                           QString::fromStdString(describe(std::current_exception()));
    }
    // A translation that comes back empty would leave the user a blank window.
    Memo1->setPlainText(asMemoText(shown.isEmpty() ? raw : shown));
    ShowModal();
}

void TF_Erro::HandleAccountingError() {
    // A failure to record leaves the pending inconsistencies as they were: clearing them now
    // would lose them unseen. It is shown as a message by the caller.
    runBlock({"BEGIN", "  ZULKA_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia;", "END;"});

    std::vector<std::string> failures;
    try {
        const std::unique_ptr<TInconsistencyList> list = FInconsistencyList ? FInconsistencyList() : nullptr;
        if (!list) qWarning("zulka: accounting inconsistencies recorded, but no window to list them");
        if (list && list->ReopenList()) list->ShowModal();
    } catch (...) {
        failures.push_back(describe(std::current_exception()));
    }
    // The list has been released; the records are cleared whatever happened above.
    try {
        runBlock({"BEGIN", "  ZULKA_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia;",
                  "  DELETE ZULKA_FIS.INCONSISTENCIA_CONTABILIZACAO;", "END;"});
    } catch (...) {
        failures.push_back(describe(std::current_exception()));
    }
    for (const std::string& failure : failures) ShowMessage(failure);
}

void TF_Erro::ShowModal() {
    if (!someoneCanAnswer()) {
        qWarning("zulka: no one to show the message to: %s", qPrintable(Memo1->toPlainText()));
        return;
    }
    const RaisedWhileInScope showing(FShowing);
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    Memo1->moveCursor(QTextCursor::Start);
    Memo1->setFocus();
    exec();
}

void TF_Erro::SpeedButton1Click() { done(QDialog::Accepted); }

QString TF_Erro::TechnicalInformation() const {
    const QStringList items{kShownHeader, linesText(*Memo1), QString(), kTechnicalHeader, sMensagemTecnica};
    return items.join(kLineBreak) + kLineBreak;
}

void TF_Erro::Copiarinformaestcnicas1Click() {
    QGuiApplication::clipboard()->setText(TechnicalInformation());
}

bool TF_Erro::event(QEvent* e) {
    try {
        return QDialog::event(e);
    } catch (const std::exception& failure) {
        qWarning("zulka: the message window failed: %s", failure.what());
    } catch (...) {
        qWarning("zulka: the message window failed");
    }
    return true;
}
