/*
 * Builds the SQL text of a search and splices it into a statement's lines. SearchWhereLine wraps
 * the quoted column in Upper or Lower and folds the value to match. It then calls Predicado, which
 * picks a LIKE pattern or a plain operator and puts the value into one quoted literal.
 * ReplaceSearchLine places the resulting line between the WHERE and ORDER BY marker lines that
 * WrappedStatement sets up.
 */
#include "forms/SearchCondition.h"

#include <stdexcept>

#include "forms/StatementQuery.h"

namespace {

// Single quotes are doubled inside the literal: O'Brien becomes 'O''Brien'.
QString Literal(QString text) {
    return QLatin1Char('\'') + text.replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
}

// Double quotes are doubled inside the identifier: a"b becomes "a""b".
QString QuotedColumn(QString name) {
    return QLatin1Char('"') + name.replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
}

// The typed part of a LIKE pattern: its own % and _ (and the escape character) stand for
// themselves.
bool EscapeLikeValue(QString& value) {
    // The return value tells the caller whether an ESCAPE clause is needed, e.g. 50%_x becomes
    // 50\%\_x and returns true.
    bool escaped = false;
    QString result;
    result.reserve(value.size());
    for (const QChar c : value) {
        if (c == QLatin1Char('%') || c == QLatin1Char('_') || c == QLatin1Char('\\')) {
            result += QLatin1Char('\\');
            escaped = true;
        }
        result += c;
    }
    value = result;
    return escaped;
}

QString LikeCondition(QString value, bool percentBefore, bool percentAfter) {
    const bool escaped = EscapeLikeValue(value);
    const QString pattern = (percentBefore ? QStringLiteral("%") : QString()) + value +
                            (percentAfter ? QStringLiteral("%") : QString());
    // The ESCAPE clause is added only when something was escaped; either way the text ends with
    // one blank.
    return QStringLiteral("LIKE ") + Literal(pattern) +
           (escaped ? QStringLiteral(" ESCAPE '\\' ") : QStringLiteral(" "));
}

}  // namespace

QString AsciiUpper(QString text) {
    for (QChar& c : text)
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z')) c = QChar(c.unicode() - 32);
    return text;
}

QString AsciiLower(QString text) {
    for (QChar& c : text)
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) c = QChar(c.unicode() + 32);
    return text;
}

QString Predicado(const QString& operador, const QString& valor) {
    // The NUL check runs before trimming, so a NUL at either end is refused as well.
    if (valor.contains(QChar(0)))
        throw std::invalid_argument(
            "O texto pesquisado contém um caractere nulo e não pode ser usado na pesquisa.");
    const QString value = valor.trimmed();
    // Operator names are matched exactly, letter case included; any other text is used as written,
    // e.g. "=" with abc gives "= 'abc' ".
    if (operador == QLatin1String("Contendo")) return LikeCondition(value, true, true);
    if (operador == QLatin1String("Iniciado")) return LikeCondition(value, false, true);
    if (operador == QLatin1String("Finalizado")) return LikeCondition(value, true, false);
    return operador + QLatin1Char(' ') + Literal(value) + QLatin1Char(' ');
}

QString SearchWhereLine(const QString& column, TLetterCase letterCase, const QString& operador,
                        const QString& valor) {
    QString expression = QuotedColumn(column);
    QString value = valor;
    // The value is folded the same way as the column, so Upper compares "Abc" and "ABC" as equal
    // for ASCII letters.
    switch (letterCase) {
        case TLetterCase::Upper:
            expression = QStringLiteral("Upper(") + expression + QLatin1Char(')');
            value = AsciiUpper(value);
            break;
        case TLetterCase::Lower:
            expression = QStringLiteral("Lower(") + expression + QLatin1Char(')');
            value = AsciiLower(value);
            break;
        case TLetterCase::Exact:
            break;
    }
    return QStringLiteral("WHERE ") + expression + QLatin1Char(' ') + Predicado(operador, value);
}

QStringList WrappedStatement(const QString& sql) {
    // The marker lines come after the closing parenthesis, so searches and sorts act on the outer
    // SELECT.
    return {QStringLiteral("SELECT * FROM ("), sql, QStringLiteral(")"), kWhereMarker, kOrderByMarker};
}

void ReplaceSearchLine(QStringList& lines, const QString& whereLine) {
    qsizetype where = 0;
    qsizetype orderBy = 0;
    // The last occurrence of each marker wins; when a marker is missing its index stays 0.
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (lines[i].contains(kWhereMarker)) where = i;
        if (lines[i].contains(kOrderByMarker)) orderBy = i;
    }
    // Removes the old WHERE marker and any search line after it. With [SELECT, sql, ), W, O],
    // where is 3 and orderBy is 4, so only W is erased.
    if (orderBy > where) lines.erase(lines.begin() + where, lines.begin() + orderBy);
    // Both inserts go at the same index, so the marker ends up just before the new line: [..., ),
    // W, whereLine, O]. A later call then erases W and whereLine.
    lines.insert(where, whereLine);
    lines.insert(where, kWhereMarker);
}
