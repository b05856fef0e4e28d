/*
 * Presents a TSearchQuery result as a fixed grid of kColumns columns, where FBindings maps each
 * grid column to a query field or to -1 for none. Every cell read goes through BoundField and is
 * checked against the query's current field count, so bindings may point past a smaller result.
 * Resets and data changes of the source are forwarded so views follow each reopen and each edit.
 * When the tick box is on, column 0 shows its bound field as a check state and writes 1 or 0 back
 * through TSearchQuery::SetValue. RowActive reads the active column's text.
 */
#include "forms/ReportGridModel.h"

#include "forms/SearchQuery.h"

using zulka::db::Variant;

namespace {

// Integers and floats are compared as doubles, so 1 and 1.0 both count; text counts only when it
// is exactly "1", so " 1" or "1.0" do not; null and other types count as unticked.
bool IsOne(const Variant& value) {
    switch (value.type()) {
        case Variant::Type::Integer:
        case Variant::Type::Float:
            return value.toDouble() == 1.0;
        case Variant::Type::Text:
            return value.toString() == "1";
        default:
            return false;
    }
}

}  // namespace

TReportGridModel::TReportGridModel(TSearchQuery* source, QObject* parent)
    : QAbstractTableModel(parent), FSource(source) {
    ClearBindings();
    // Both reset signals are forwarded in pairs, so the grid's row count changes only together
    // with the source's.
    connect(source, &QAbstractItemModel::modelAboutToBeReset, this, [this] { beginResetModel(); });
    connect(source, &QAbstractItemModel::modelReset, this, [this] { endResetModel(); });
    connect(source, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& from, const QModelIndex& to) {
                // A change in any source column is widened to the whole grid row, since bindings
                // can place any field in any grid column: source cell (3, 5) becomes grid cells
                // (3, 0) to (3, 10).
                emit dataChanged(index(from.row(), 0), index(to.row(), kColumns - 1));
            });
}

void TReportGridModel::ClearBindings() {
    beginResetModel();
    // -1 marks a column as unbound; the reset is needed because every cell and header may change.
    FBindings.fill(-1);
    endResetModel();
}

void TReportGridModel::Bind(int gridColumn, int field) {
    // Grid columns out of range are ignored; the field itself is not checked here, only when it is
    // read.
    if (gridColumn < 0 || gridColumn >= kColumns) return;
    FBindings[static_cast<std::size_t>(gridColumn)] = field;
    emit headerDataChanged(Qt::Horizontal, gridColumn, gridColumn);
}

void TReportGridModel::SetTickBox(bool on) {
    FTickBox = on;
    emit headerDataChanged(Qt::Horizontal, kTickColumn, kTickColumn);
}

QString TReportGridModel::CellText(int row, int gridColumn) const {
    const int field = BoundField(gridColumn);
    // An unbound column, or one bound past the result's fields (say field 12 of a 5-field result),
    // shows empty text.
    if (field < 0 || field >= FSource->FieldCount()) return {};
    return TSearchQuery::DisplayText(FSource->Value(row, field));
}

bool TReportGridModel::RowActive(int row) const {
    // The flag goes through display text, so the active column must display exactly "1"; with the
    // flag off, every row is active.
    return !FActiveFlagInUse || CellText(row, kActiveColumn) == QLatin1String("1");
}

int TReportGridModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : FSource->rowCount();
}

int TReportGridModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : kColumns; }

QVariant TReportGridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    // With the tick box off, column 0 is an ordinary text column.
    const bool tickCell = FTickBox && index.column() == kTickColumn;
    if (tickCell) {
        // A tick cell answers only the check-state role, so it shows no text.
        if (role != Qt::CheckStateRole) return {};
        const int field = BoundField(kTickColumn);
        // An unbound tick column shows as unchecked rather than empty.
        if (field < 0 || field >= FSource->FieldCount()) return Qt::Unchecked;
        return IsOne(FSource->Value(index.row(), field)) ? Qt::Checked : Qt::Unchecked;
    }
    if (role == Qt::DisplayRole) return CellText(index.row(), index.column());
    return {};
}

bool TReportGridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || !FTickBox || index.column() != kTickColumn || role != Qt::CheckStateRole)
        return false;
    const int field = BoundField(kTickColumn);
    if (field < 0 || field >= FSource->FieldCount()) return false;
    // SetValue emits dataChanged for the cell, and the constructor's forwarding repaints the whole
    // grid row.
    FSource->SetValue(index.row(), field, Variant(IsTicked(value) ? 1 : 0));
    return true;
}

Qt::ItemFlags TReportGridModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags result = QAbstractTableModel::flags(index);
    if (FTickBox && index.column() == kTickColumn) result |= Qt::ItemIsUserCheckable;
    return result;
}

QVariant TReportGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= kColumns)
        return {};
    // The tick column has a blank title whatever field it is bound to.
    if (FTickBox && section == kTickColumn) return QString();
    const int field = BoundField(section);
    return field >= 0 && field < FSource->FieldCount() ? FSource->FieldName(field) : QString();
}

// Only Qt::Checked counts as ticked; Qt::PartiallyChecked and Qt::Unchecked both count as not
// ticked.
bool IsTicked(const QVariant& value) { return value.toInt() == Qt::Checked; }
