#pragma once

#include <QToolButton>
#include <string>

#include "forms/C_Form5.h"
#include "platform/db/temporary_query.h"
#include "platform/ui/guarded.h"

namespace zulka::test {

// An ordinary window of the library with one button whose handler runs one statement on
// "Data_Base": a failure of the statement leaves the handler as it would in any window.
class StatementWindow : public TF_Single_Form5 {
public:
    explicit StatementWindow(std::string statement) {
        button = new QToolButton(ClientArea());
        button->setText(QStringLiteral("Gravar"));
        zulka::ui::connectGuarded(button, &QToolButton::clicked, this, [statement] {
            zulka::db::TemporaryQuery query;
            query->sql().add(statement);
            query->execSql();
        });
    }
    QToolButton* button;
};

}  // namespace zulka::test
