#pragma once
// A drop-down list bound to a query: it lists the query's rows by one field and moves the query's
// current row to the row the user picks, so that whoever reads the query reads the row shown.
// The key field names the row in code.
#include "platform/ui/guarded.h"

#include <QComboBox>

#include <string>

namespace zulka::db {
class Query;
class Variant;
}  // namespace zulka::db

class TDBLookupComboBox : public zulka::ui::GuardedEvents<QComboBox> {
    Q_OBJECT

public:
    explicit TDBLookupComboBox(QWidget* parent = nullptr);

    // Binds the list to |query| (open or not); Refresh() reads its rows.
    void setListSource(zulka::db::Query* query, std::string keyField, std::string listField);
    // Reads the rows of the open query again; nothing is selected afterwards.
    void Refresh();
    // Opens the query again when someone closed it (a new session hand-over closes every
    // dataset), keeping the row the list shows.
    void EnsureOpen();

    // Selects the row whose key field equals |key| and moves the query to it. A key not in the
    // list leaves the list empty and the query where it is.
    void setKeyValue(const zulka::db::Variant& key);

private:
    void RowPicked(int index);

    zulka::db::Query* FQuery = nullptr;
    std::string FKeyField;
    std::string FListField;
};
