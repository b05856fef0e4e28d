/*
 * Maps each configured column to a query field once, in Reload, and then answers Qt's model calls
 * by reading values from the query by row and field position. While the query is inactive the
 * model reports no rows, but it keeps its columns and header captions. Display text comes from the
 * report package's toValue and defaultText.
 */
#include "reports/query_table_model.h"

#include "platform/db/query.h"
#include "platform/report/query_pipe.h"
#include "platform/report/value.h"

TQueryTableModel::TQueryTableModel(zulka::db::Query& query, std::vector<Column> columns, QObject* parent)
    : QAbstractTableModel(parent), FQuery(query), FColumns(std::move(columns)) {
    // Reload runs here so that FFieldIndexes has one entry per column before any data() call;
    // data() indexes it without a bounds check.
    Reload();
}

void TQueryTableModel::Reload() {
    beginResetModel();
    // Every column starts unmatched, so an inactive query, or a column with no matching field,
    // gives empty cells.
    FFieldIndexes.assign(FColumns.size(), -1);
    if (FQuery.active()) {
        const std::vector<std::string> names = FQuery.fieldNames();
        // Names are compared ignoring case. If two fields match one column, the later field wins,
        // because the loop keeps overwriting.
        for (std::size_t column = 0; column < FColumns.size(); ++column)
            for (std::size_t field = 0; field < names.size(); ++field)
                if (QString::fromStdString(names[field])
                        .compare(FColumns[column].fieldName, Qt::CaseInsensitive) == 0)
                    FFieldIndexes[column] = static_cast<int>(field);
    }
    endResetModel();
}

int TQueryTableModel::rowCount(const QModelIndex& parent) const {
    // The model is flat: only the invalid root parent has rows.
    if (parent.isValid() || !FQuery.active()) return 0;
    return static_cast<int>(FQuery.recordCount());
}

int TQueryTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(FColumns.size());
}

QVariant TQueryTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || !FQuery.active()) return {};
    const int field = FFieldIndexes[static_cast<std::size_t>(index.column())];
    if (field < 0) return {};
    const zulka::db::Variant value = FQuery.valueAt(static_cast<std::size_t>(index.row()), field);
    // Every role other than display and alignment gets an empty QVariant.
    if (role == Qt::DisplayRole) return zulka::report::defaultText(zulka::report::toValue(value));
    if (role == Qt::TextAlignmentRole) {
        const bool number = value.type() == zulka::db::Variant::Type::Integer ||
                            value.type() == zulka::db::Variant::Type::Float;
        // Integer and Float values are right-aligned; any other type, null included, is
        // left-aligned.
        return QVariant::fromValue((number ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    }
    return {};
}

QVariant TQueryTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount()) return {};
    if (role == Qt::DisplayRole) return FColumns[static_cast<std::size_t>(section)].caption;
    return {};
}
