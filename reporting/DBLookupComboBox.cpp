/*
 * Fills a non-editable combo box from a bound query, showing one field as each item's text and
 * keeping the key field as the item's data, and moves the query's current row to the row the user
 * picks. Items follow the query's row order, so list index i is query row i, and RowPicked relies
 * on that when it calls first() and then moveBy(i). setListSource only stores the binding; nothing
 * is listed until Refresh, EnsureOpen or setKeyValue runs.
 */
#include "reporting/DBLookupComboBox.h"

#include "platform/db/query.h"

TDBLookupComboBox::TDBLookupComboBox(QWidget* parent) : GuardedEvents(parent) {
    setEditable(false);
    zulka::ui::connectGuarded(this, &QComboBox::activated, this, [this](int index) { RowPicked(index); });
}

void TDBLookupComboBox::setListSource(zulka::db::Query* query, std::string keyField, std::string listField) {
    FQuery = query;
    FKeyField = std::move(keyField);
    FListField = std::move(listField);
}

void TDBLookupComboBox::Refresh() {
    clear();
    if (!FQuery || !FQuery->active()) return;
    const int key = FQuery->fieldByName(FKeyField).index();
    const int shown = FQuery->fieldByName(FListField).index();
    for (std::size_t row = 0; row < FQuery->recordCount(); ++row)
        addItem(QString::fromStdString(FQuery->valueAt(row, shown).toString()),
                QString::fromStdString(FQuery->valueAt(row, key).toString()));
    // Every refill starts with nothing selected, even if an item was selected before.
    setCurrentIndex(-1);
}

void TDBLookupComboBox::EnsureOpen() {
    if (!FQuery || FQuery->active()) return;
    const int shown = currentIndex();
    FQuery->open();
    Refresh();
    // Refresh left the list unselected, so the remembered index is put back and the query is moved
    // to that row; with no earlier choice the index is -1 and RowPicked does nothing.
    setCurrentIndex(shown);
    RowPicked(shown);
}

namespace {

bool isNumber(const zulka::db::Variant& value) {
    using Type = zulka::db::Variant::Type;
    return value.type() == Type::Integer || value.type() == Type::Float;
}

// Keys compare as numbers when both are numbers (a company code 1 read as 1.0), else as text.
bool sameKey(const zulka::db::Variant& a, const zulka::db::Variant& b) {
    // A null key matches nothing, not even another null, so setKeyValue with a null clears the
    // choice.
    if (a.isNull() || b.isNull()) return false;
    if (isNumber(a) && isNumber(b)) return a.toDouble() == b.toDouble();
    return a.toString() == b.toString();
}

}  // namespace

void TDBLookupComboBox::setKeyValue(const zulka::db::Variant& key) {
    int index = -1;
    if (FQuery && FQuery->active()) {
        const int keyColumn = FQuery->fieldByName(FKeyField).index();
        for (std::size_t row = 0; row < FQuery->recordCount() && index < 0; ++row)
            if (sameKey(FQuery->valueAt(row, keyColumn), key)) index = static_cast<int>(row);
    }
    setCurrentIndex(index);
    if (index >= 0) RowPicked(index);
}

void TDBLookupComboBox::RowPicked(int index) {
    if (!FQuery || !FQuery->active() || index < 0) return;
    FQuery->first();
    FQuery->moveBy(index);
}
