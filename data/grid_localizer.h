#pragma once

#include <QObject>
#include <QString>

#include <map>
#include <vector>

// Translations of the grid controls' built-in texts (column menu, filter and summary captions),
// read from an INI file that the deployment puts beside the host program:
//
//     [Portuguese]
//     GridGroupByBox=Arraste aqui o cabeçalho de uma coluna para agrupar
//     [English]
//     GridGroupByBox=Drag a column header here to group by that column
//
// Each section is one language, in the order the file lists them; each key names a text.
class GridLocalizer : public QObject {
public:
    explicit GridLocalizer(QObject* parent = nullptr);

    // Reads `path`; false (and nothing changed) when it cannot be read.
    bool loadFromFile(const QString& path);

    const std::vector<QString>& languages() const { return languageNames_; }
    // 0-based among the file's languages; clamped to the last one present.
    int languageIndex() const { return languageIndex_; }
    void setLanguageIndex(int index);

    bool active() const { return active_; }
    void setActive(bool active) { active_ = active; }

    // The translation of `id` in the current language while active; `fallback` otherwise.
    QString text(const QString& id, const QString& fallback) const;

private:
    std::vector<QString> languageNames_;
    std::vector<std::map<QString, QString>> texts_;
    int languageIndex_ = 0;
    bool active_ = false;
};
