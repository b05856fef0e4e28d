#pragma once

#include <gtest/gtest.h>

#include <QDialog>
#include <QTimer>

namespace zulka::test {

// Closes |dialog| and fails the test when it is still open after |ms|: a script that typed into
// a dialog that did not answer ends instead of hanging. The limit goes when the dialog finishes.
inline void stopIfStuck(QWidget* dialog, int ms = 5000) {
    auto* limit = new QTimer(dialog);
    limit->setSingleShot(true);
    QObject::connect(limit, &QTimer::timeout, dialog, [dialog] {
        ADD_FAILURE() << dialog->objectName().toStdString() << " stayed open";
        dialog->close();
    });
    if (auto* modal = qobject_cast<QDialog*>(dialog)) QObject::connect(modal, &QDialog::finished, limit, &QObject::deleteLater);
    limit->start(ms);
}

}  // namespace zulka::test
