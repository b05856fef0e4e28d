#pragma once

#include <QAbstractTableModel>
#include <QStringList>
#include <functional>

#include "forms/StatementQuery.h"
#include "platform/db/query.h"
#include "platform/db/variant.h"

// The query behind a search dialog's grid: statement lines, a result on the "Data_Base"
// connection, and a table model over that result.
//
// Rows stay as the server sent them; a cell is converted and formatted only when the grid asks
// for it, so a large result costs no widget and no string per row. Sorting and filtering are
// done by rewriting the statement and reopening, never here.
class TSearchQuery : public QAbstractTableModel, public TStatementQuery {
public:
    explicit TSearchQuery(QObject* parent = nullptr);

    QStringList& SQL() override { return FLines; }
    // Runs the current lines. When the statement fails the grid is left empty and the failure
    // propagates.
    void Open() override;
    void Close();
    bool Active() const { return FQuery.active(); }

    // A bind variable of the current lines (letter case ignored); unknown names throw.
    zulka::db::Param& ParamByName(const QString& name);

    int FieldCount() const { return FQuery.fieldCount(); }
    QString FieldName(int column) const;
    // Index of the first field named |name| (letter case ignored), -1 when none.
    int FieldIndex(const QString& name) const;
    int RecordCount() const { return static_cast<int>(FQuery.recordCount()); }
    bool IsEmpty() const { return FQuery.isEmpty(); }

    // The value of a cell; a row or column out of range throws the database layer's range error.
    zulka::db::Variant Value(int row, int column) const;
    // Changes the query's own copy of a cell (cached updates must be on); never written back.
    void SetValue(int row, int column, const zulka::db::Variant& value);
    // Changes |column| of every row, in row order, in the query's own copy.
    void SetColumn(int column, const std::function<zulka::db::Variant(const zulka::db::Variant&)>& change);
    void SetCachedUpdates(bool on) { FQuery.setCachedUpdates(on); }

    // A value as the grid and the callers see it as text: numbers with the decimal separator in
    // force, dates as dd/mm/yyyy, null as empty text.
    static QString DisplayText(const zulka::db::Variant& value);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    void SendLines();

    QStringList FLines;
    QStringList FSent;  // the lines the database query holds
    mutable zulka::db::Query FQuery;
};
