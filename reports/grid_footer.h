#pragma once

#include <QString>
#include <QWidget>
#include <map>

class QHeaderView;
class QTableView;

// The footer row of a data grid: a summary text under some of its columns, kept under them as
// the columns are resized or scrolled. It sits below the grid in the same layout.
class TGridFooter : public QWidget {
public:
    TGridFooter(QTableView* grid, QWidget* parent = nullptr);

    void SetText(int column, const QString& text);
    QString Text(int column) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QHeaderView* FHeader;
    std::map<int, QString> FTexts;
};
