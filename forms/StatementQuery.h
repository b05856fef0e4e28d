#pragma once

#include <QStringList>

// What the forms need of the query behind a data grid to rewrite and rerun its statement: the
// statement as a list of lines, and reopening. A grid's model provides it (the query's own model
// does), and gives each column's field name in its horizontal header under kFieldNameRole.
class TStatementQuery {
public:
    virtual ~TStatementQuery() = default;

    virtual QStringList& SQL() = 0;
    // Closes the query if it is open and runs its statement again.
    virtual void Open() = 0;

    static constexpr int kFieldNameRole = 0x0100 + 1;  // Qt::UserRole + 1
};

// The marker lines that searches and title-click sorts look for in a statement.
inline const QString kWhereMarker = QStringLiteral("/* Clausula WHERE */");
inline const QString kOrderByMarker = QStringLiteral("/* Clausula ORDER BY */");

// Makes |lines| sort by |fieldName|, ascending: whatever followed the last ORDER BY marker is
// replaced; a statement without the marker gets the WHERE marker first, for later searches.
// The name is quoted as an identifier, inner double quotes doubled.
void OrderByColumn(QStringList& lines, const QString& fieldName);
