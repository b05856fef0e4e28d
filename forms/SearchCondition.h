#pragma once

#include <QString>
#include <QStringList>

// The text the search dialogs write into their statements. Values typed by the user only ever
// appear inside one SQL string literal; column names come from the result set and are quoted.

// How a typed value and its column are compared: upper-cased, lower-cased or as typed.
enum class TLetterCase { Upper, Lower, Exact };

// Only the ASCII letters change: "ação" upper-cased is "AçãO".
QString AsciiUpper(QString text);
QString AsciiLower(QString text);

// The condition for one operator and a typed value, ending with one blank:
//   "Contendo" LIKE '%v%'   "Iniciado" LIKE 'v%'   "Finalizado" LIKE '%v'   other: <op> 'v'
// The value is trimmed and its single quotes doubled. Wildcards and the escape character typed
// inside a LIKE value are escaped (with an ESCAPE clause), so only the operator's own percent
// signs match anything. A value with a NUL character is refused (std::invalid_argument).
QString Predicado(const QString& operador, const QString& valor);

// "WHERE " + the column expression for the letter case + " " + Predicado(operator, value).
QString SearchWhereLine(const QString& column, TLetterCase letterCase, const QString& operador,
                        const QString& valor);

// The lines of a wrapped statement: "SELECT * FROM (", the caller's statement as one line, ")",
// and the WHERE and ORDER BY markers.
QStringList WrappedStatement(const QString& sql);

// Replaces the search part of |lines|: from the last WHERE marker up to the last ORDER BY marker,
// the marker and |whereLine| are put instead. The ORDER BY part, and so the sort, stays.
void ReplaceSearchLine(QStringList& lines, const QString& whereLine);
