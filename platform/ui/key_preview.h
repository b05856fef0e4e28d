#pragma once

#include <QObject>
#include <QPointer>

#include <functional>

class QKeyEvent;
class QWidget;

namespace zulka::ui {

// Key preview: the window sees every key pressed in any of its controls before the control does.
// The handler gets the key and the focused control and returns true to swallow the key.
//
// It watches the application's events (the host's QApplication included) rather than each
// control, so controls added later are covered too. It lives as a child of the window.
class KeyPreview : public QObject {
public:
    using Handler = std::function<bool(QKeyEvent* key, QWidget* focused)>;

    KeyPreview(QWidget* window, Handler handler);
    ~KeyPreview() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWidget> window_;
    Handler handler_;
};

}  // namespace zulka::ui
