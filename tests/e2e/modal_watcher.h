#pragma once

#include <QString>
#include <QTimer>

#include <vector>

namespace zulka::test {

// While alive, closes every modal window the library opens, as a user would, and notes what it
// saw. A modal call under test therefore always returns; what it showed is in `seen`.
class ModalWatcher {
public:
    struct Seen {
        QString objectName;
        QString title;
        QString text;  // a message box's text, a memo's
    };

    ModalWatcher();
    ModalWatcher(const ModalWatcher&) = delete;
    ModalWatcher& operator=(const ModalWatcher&) = delete;

    std::vector<Seen> seen;

private:
    void poll();
    QTimer timer_;
};

}  // namespace zulka::test
