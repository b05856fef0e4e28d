// The search dialogs as the loaded library holds them: created hidden at load, before the data
// module and in their own order, and freed by LibExit.
#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>

#include "tests/e2e/loaded_library.h"

using namespace zulka::test;

namespace {

const QStringList kSearchDialogs{"F_PesquisaGlobal", "F_PesquisaGlobal2", "F_PesquisaGlobal5",
                                 "F_PesquisaGlobal5Report"};

// The library's shared objects among the children of its main window, in creation order.
QStringList sharedObjects(bool* allHidden) {
    QStringList names;
    *allHidden = true;
    for (QWidget* top : QApplication::topLevelWidgets())
        for (QObject* child : top->children()) {
            const QString name = child->objectName();
            if (!kSearchDialogs.contains(name) && name != "DataModule_Library") continue;
            names << name;
            if (auto* widget = qobject_cast<QWidget*>(child)) *allHidden = *allHidden && !widget->isVisible();
        }
    return names;
}

TEST(SharedSearchDialogs, ExistHiddenFromLoadInStartUpOrderUntilLibExit) {
    LoadedLibrary library;
    bool hidden = false;
    EXPECT_EQ(sharedObjects(&hidden), kSearchDialogs + QStringList{"DataModule_Library"});
    EXPECT_TRUE(hidden);
    library.LibExit();
    EXPECT_TRUE(sharedObjects(&hidden).isEmpty());
}

}  // namespace
