/*
 * Makes a statement's lines end with an ORDER BY on one quoted column, keeping everything before
 * the last ORDER BY marker.
 */
#include "forms/StatementQuery.h"

void OrderByColumn(QStringList& lines, const QString& fieldName) {
    qsizetype last = 0;
    for (qsizetype i = 0; i < lines.size(); ++i)
        if (lines[i].contains(kOrderByMarker)) last = i;
    // A marker found only at index 0, or not at all, counts as absent.
    if (last > 0) lines.erase(lines.begin() + last, lines.end());
    else lines.append(kWhereMarker);
    lines.append(kOrderByMarker);
    lines.append(QStringLiteral("ORDER BY \"") + QString(fieldName).replace(QLatin1Char('"'), QStringLiteral("\"\"")) +
                 QLatin1Char('"'));
}
