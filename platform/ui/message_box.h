#pragma once

#include <QList>
#include <QString>

namespace zulka::ui {

enum class MessageType { Warning, Error, Information, Confirmation };

enum class MessageButton { Yes, No, OK, Cancel, Abort, Retry, Ignore, All, NoToAll, YesToAll, Help };

// Caption of a box of |type| and text of |button| in |language|.
QString messageCaption(MessageType type, int language);
QString buttonText(MessageButton button, int language);

// A modal message box captioned by its type, with the given buttons; caption and buttons follow
// the active language. "\r\n" in the text breaks the line. Returns the button pressed; closing
// the box (Esc, close box) answers Cancel, No or OK, whichever the box has first.
MessageButton MessageDlg(const QString& text, MessageType type, const QList<MessageButton>& buttons);

// The same with a caption of its own (".:: Advertência ::.", ".:: Processo Concluído ::.").
MessageButton MessageDlgCaption(const QString& caption, const QString& text, MessageType type,
                                const QList<MessageButton>& buttons);

// The object name of every box, by which automation and tests find it.
inline constexpr const char* kMessageBoxName = "MessageDlg";

}  // namespace zulka::ui
