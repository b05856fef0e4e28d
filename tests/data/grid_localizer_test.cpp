/*
 * Tests the grid text localizer against INI files. Each section is a language, indexed in file
 * order, and lookups fall back to the given default while inactive or when the key is unknown. The
 * language index is clamped, and a missing file leaves nothing loaded.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <QFile>

#include "data/grid_localizer.h"

TEST(GridLocalizer, ReadsLanguagesInFileOrderAndClampsTheIndex) {
    QTemporaryDir dir;
    const QString path = dir.filePath("traducaodevexpress.ini");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The comment line is skipped, leaving Portuguese as index 0 and English as index 1.
    file.write("; grid texts\n[Portuguese]\nGridGroupByBox=Arraste aqui\n[English]\nGridGroupByBox=Drag here\n");
    file.close();

    GridLocalizer localizer;
    // Not active yet, so the default comes back even though the key exists.
    EXPECT_EQ(localizer.text("GridGroupByBox", "default"), "default");  // inactive
    ASSERT_TRUE(localizer.loadFromFile(path));
    ASSERT_EQ(localizer.languages().size(), 2u);
    EXPECT_EQ(localizer.languages()[1], "English");
    localizer.setActive(true);
    localizer.setLanguageIndex(1);
    EXPECT_EQ(localizer.text("GridGroupByBox", "default"), "Drag here");
    // 5 is past the last index, 1, so the index is clamped to 1.
    localizer.setLanguageIndex(5);
    EXPECT_EQ(localizer.languageIndex(), 1);
    localizer.setLanguageIndex(0);
    EXPECT_EQ(localizer.text("GridGroupByBox", "default"), "Arraste aqui");
    EXPECT_EQ(localizer.text("Unknown", "default"), "default");
}

TEST(GridLocalizer, AMissingFileChangesNothing) {
    GridLocalizer localizer;
    // A failed load returns false and loads no languages.
    EXPECT_FALSE(localizer.loadFromFile("/nonexistent/traducaodevexpress.ini"));
    EXPECT_TRUE(localizer.languages().empty());
}
