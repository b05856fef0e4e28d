#pragma once

#include <QAbstractTableModel>
#include <array>

class TSearchQuery;

// The multi-select dialog's grid: a fixed set of columns, each bound to a column of the query's
// result or to none. In multi-select mode grid column 0 is the tick box of its bound column
// (1 ticked, 0 not), changed in the query's own copy only. The last grid column carries the
// active flag that decides how a row is painted.
class TReportGridModel : public QAbstractTableModel {
public:
    static constexpr int kColumns = 11;
    static constexpr int kTickColumn = 0;
    static constexpr int kActiveColumn = 10;

    explicit TReportGridModel(TSearchQuery* source, QObject* parent = nullptr);

    void ClearBindings();
    void Bind(int gridColumn, int field);  // field -1: bound to nothing
    int BoundField(int gridColumn) const { return FBindings[static_cast<std::size_t>(gridColumn)]; }
    void SetTickBox(bool on);
    // Whether rows are told apart by their active flag; without it every row counts as active.
    void SetActiveFlagInUse(bool on) { FActiveFlagInUse = on; }
    bool RowActive(int row) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QString CellText(int row, int gridColumn) const;

    TSearchQuery* FSource;
    std::array<int, kColumns> FBindings{};
    bool FTickBox = false;
    bool FActiveFlagInUse = false;
};

// Whether a tick-box value counts as ticked.
bool IsTicked(const QVariant& value);
