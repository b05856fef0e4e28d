#pragma once

#include <QTest>
#include <memory>
#include <stdexcept>
#include <string>

#include "data/u_erro.h"
#include "platform/db/database.h"
#include "platform/ui/exception_hook.h"
#include "tests/data/modal_script.h"
#include "tests/data/statement_window.h"
#include "tests/database/host_database_fixture.h"

namespace zulka::test {

// A session as the host's hand-over leaves it: "Data_Base" has adopted a connection of the
// test's own, and the message window's Translate is the application exception hook.
class MessageWindowSession {
public:
    explicit MessageWindowSession(const HostDatabase& database)
        : host_(database.connect()), component_(std::make_unique<zulka::db::Database>("Data_Base")) {
        component_->adopt(host_.get());
        previousHook_ = zulka::ui::setExceptionHook(
            [this](QObject* sender, const std::exception& e) { messages.Translate(sender, e); });
    }
    ~MessageWindowSession() { zulka::ui::setExceptionHook(previousHook_); }
    MessageWindowSession(const MessageWindowSession&) = delete;
    MessageWindowSession& operator=(const MessageWindowSession&) = delete;

    PGconn* connection() { return host_.get(); }

    // Hands |e| to the hook while |script| reads every window it shows.
    ModalRun raise(const std::runtime_error& e, const std::function<void(QWidget*)>& script) {
        return runWithModals([&] { zulka::ui::handleException(nullptr, std::make_exception_ptr(e)); },
                             script);
    }

    // Runs |statement| from a button of a window while |script| reads every window shown.
    ModalRun clickRunning(const std::string& statement, const std::function<void(QWidget*)>& script) {
        StatementWindow form(statement);
        form.show();
        return runWithModals([&] { QTest::mouseClick(form.button, Qt::LeftButton); }, script);
    }

    TF_Erro messages;

private:
    PgConnection host_;
    std::unique_ptr<zulka::db::Database> component_;
    zulka::ui::ExceptionHook previousHook_;
};

}  // namespace zulka::test
