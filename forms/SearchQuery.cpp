/*
 * A table model over a database query on the "Data_Base" connection. Statement lines are edited in
 * FLines and sent only when Open or ParamByName needs them. FSent remembers what was last sent, so
 * an unchanged statement is not rebuilt. Open and Close are wrapped in model resets that views
 * follow. SetValue and SetColumn move the query's cursor by bookmark to write cells, then restore
 * it.
 */
#include "forms/SearchQuery.h"

#include "platform/db/errors.h"
#include "platform/format/number_format.h"

using zulka::db::Variant;

TSearchQuery::TSearchQuery(QObject* parent) : QAbstractTableModel(parent), FQuery("Data_Base") {}

void TSearchQuery::SendLines() {
    // The lines are resent only when they differ from the last sent ones or the query holds no
    // text.
    if (FLines == FSent && !FQuery.sql().empty()) return;
    FQuery.sql().clear();
    for (const QString& line : FLines) FQuery.sql().add(line.toStdString());
    FSent = FLines;
}

void TSearchQuery::Open() {
    beginResetModel();
    try {
        // The query is closed before its text is replaced.
        FQuery.close();
        SendLines();
        FQuery.open();
    } catch (...) {
        // On failure the query is closed and the reset is still ended, so views see an empty
        // model; then the error propagates.
        FQuery.close();
        endResetModel();
        throw;
    }
    endResetModel();
}

void TSearchQuery::Close() {
    // An inactive query gets no reset, so repeated Close calls do not disturb the views.
    if (!FQuery.active()) return;
    beginResetModel();
    FQuery.close();
    endResetModel();
}

zulka::db::Param& TSearchQuery::ParamByName(const QString& name) {
    // Lines are sent first, so the parameters come from the current statement.
    SendLines();
    return FQuery.paramByName(name.toStdString());
}

QString TSearchQuery::FieldName(int column) const {
    return QString::fromStdString(FQuery.field(column).fieldName());
}

int TSearchQuery::FieldIndex(const QString& name) const {
    for (int column = 0; column < FQuery.fieldCount(); ++column)
        if (FieldName(column).compare(name, Qt::CaseInsensitive) == 0) return column;
    return -1;
}

Variant TSearchQuery::Value(int row, int column) const {
    // A negative row is refused before it is cast to an unsigned size, where -1 would become a
    // huge index.
    if (row < 0) throw zulka::db::DatabaseError("Row or column out of range");
    if (!FQuery.active()) throw zulka::db::DatabaseError("Cannot perform this operation on a closed dataset");
    return FQuery.valueAt(static_cast<std::size_t>(row), column);
}

void TSearchQuery::SetValue(int row, int column, const Variant& value) {
    const zulka::db::Bookmark current = FQuery.bookmark();
    // The target bookmark reuses the current generation, so it addresses the same result.
    FQuery.gotoBookmark({static_cast<std::size_t>(row), current.generation});
    FQuery.field(column).setValue(value);
    // The cursor is put back where the caller had it.
    FQuery.gotoBookmark(current);
    const QModelIndex cell = index(row, column);
    emit dataChanged(cell, cell);
}

void TSearchQuery::SetColumn(int column, const std::function<Variant(const Variant&)>& change) {
    // An empty result changes nothing and emits no signal.
    if (FQuery.isEmpty()) return;
    const zulka::db::Bookmark current = FQuery.bookmark();
    zulka::db::Field& field = FQuery.field(column);
    for (std::size_t row = 0; row < FQuery.recordCount(); ++row) {
        FQuery.gotoBookmark({row, current.generation});
        field.setValue(change(FQuery.valueAt(row, column)));
    }
    FQuery.gotoBookmark(current);
    // One signal covers the whole column, from row 0 to the last row.
    emit dataChanged(index(0, column), index(RecordCount() - 1, column));
}

QString TSearchQuery::DisplayText(const Variant& value) {
    switch (value.type()) {
        case Variant::Type::Float:
            // Floats go through the general number format; every other type uses the variant's own
            // text.
            return zulka::format::general(value.toDouble());
        default:
            return QString::fromStdString(value.toString());
    }
}

int TSearchQuery::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : RecordCount(); }

int TSearchQuery::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : FQuery.fieldCount();
}

QVariant TSearchQuery::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole || !index.isValid()) return {};
    return DisplayText(FQuery.valueAt(static_cast<std::size_t>(index.row()), index.column()));
}

QVariant TSearchQuery::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= FQuery.fieldCount()) return {};
    if (role == Qt::DisplayRole) return QString::fromStdString(FQuery.field(section).displayLabel());
    // Field names are given under kFieldNameRole, while the display role shows the field's display
    // label.
    if (role == kFieldNameRole) return FieldName(section);
    return {};
}
