/*
 * Parses an INI-style file into one key/value table per section and answers lookups from the
 * selected section while active.
 */
#include "data/grid_localizer.h"

#include <QFile>
#include <QTextStream>

#include <algorithm>

GridLocalizer::GridLocalizer(QObject* parent) : QObject(parent) {
    setObjectName("cxLocalizer");
}

bool GridLocalizer::loadFromFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return false;
    // Parsing goes into locals, which replace the tables only after the whole file has been read.
    std::vector<QString> names;
    std::vector<std::map<QString, QString>> texts;
    QTextStream in(&file);
    in.setEncoding(QStringConverter::Utf8);
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (line.isEmpty() || line.startsWith(';') || line.startsWith('#')) continue;
        if (line.startsWith('[') && line.endsWith(']')) {
            names.push_back(line.mid(1, line.size() - 2).trimmed());
            texts.emplace_back();
            continue;
        }
        const auto eq = line.indexOf('=');
        // Lines with no '=' or starting with it are skipped. The key is trimmed, the value is kept
        // as written, and a repeated key keeps its last value.
        if (eq <= 0 || texts.empty()) continue;  // a stray line before the first language
        texts.back()[line.left(eq).trimmed()] = line.mid(eq + 1);
    }
    languageNames_ = std::move(names);
    texts_ = std::move(texts);
    // Re-clamps the kept index to the new file: index 3 with two sections becomes 1.
    setLanguageIndex(languageIndex_);
    return true;
}

void GridLocalizer::setLanguageIndex(int index) {
    const int last = std::max(0, static_cast<int>(texts_.size()) - 1);
    languageIndex_ = std::clamp(index, 0, last);
}

QString GridLocalizer::text(const QString& id, const QString& fallback) const {
    // With no sections the index is clamped to 0, which would not exist, so this check must come
    // first.
    if (!active_ || texts_.empty()) return fallback;
    const auto& table = texts_[static_cast<std::size_t>(languageIndex_)];
    const auto it = table.find(id);
    return it == table.end() ? fallback : it->second;
}
