/*
 * Polls every 20 ms for the active modal widget. It records the widget's object name, title and
 * the text of its non-empty labels and plain-text edits, then closes it so that the modal call
 * returns.
 */
#include "tests/e2e/modal_watcher.h"

#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QWidget>

namespace zulka::test {

ModalWatcher::ModalWatcher() {
    QObject::connect(&timer_, &QTimer::timeout, [this] { poll(); });
    timer_.start(20);
}

void ModalWatcher::poll() {
    QWidget* modal = QApplication::activeModalWidget();
    // Between windows there is nothing to record or close.
    if (!modal || !modal->isVisible()) return;
    Seen entry{modal->objectName(), modal->windowTitle(), {}};
    for (const QLabel* label : modal->findChildren<QLabel*>())
        if (!label->text().isEmpty()) entry.text += (entry.text.isEmpty() ? "" : "\n") + label->text();
    for (const QPlainTextEdit* memo : modal->findChildren<QPlainTextEdit*>())
        if (!memo->toPlainText().isEmpty()) entry.text += (entry.text.isEmpty() ? "" : "\n") + memo->toPlainText();
    seen.push_back(entry);
    modal->close();
}

}  // namespace zulka::test
