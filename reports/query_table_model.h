#pragma once

#include <QAbstractTableModel>
#include <QString>
#include <vector>

namespace zulka::db {
class Query;
}

// A read-only grid model over chosen columns of an open query. It reads the query's rows by
// position, so a report walking the same query's cursor does not disturb the grid. Values are
// shown as they are, without display formats: dates as dd/mm/yyyy (with the time when there is
// one), numbers right-aligned.
class TQueryTableModel : public QAbstractTableModel {
public:
    struct Column {
        QString caption;
        QString fieldName;
    };

    TQueryTableModel(zulka::db::Query& query, std::vector<Column> columns, QObject* parent = nullptr);

    // Reads the query again, after it was closed and reopened.
    void Reload();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    zulka::db::Query& FQuery;
    std::vector<Column> FColumns;
    std::vector<int> FFieldIndexes;  // per column, the query's field; -1 when it has none
};
