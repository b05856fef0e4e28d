#include "host/shared_instances.h"

#include <QApplication>
#include <QWidget>
#include <array>

#include "data/datamodule_library.h"
#include "forms/C_PesquisaGlobal.h"
#include "forms/C_PesquisaGlobal2.h"
#include "forms/C_PesquisaGlobal5.h"
#include "forms/C_PesquisaGlobal5Report.h"
#include "platform/ui/application.h"

namespace {

// One row of the table: the variable that names the instance and how to make it.
struct SharedInstance {
    void (*create)(QWidget* owner);
    void (*free)();
    bool (*empty)();
};

template <class T, T*& variable>
constexpr SharedInstance sharedInstance() {
    return {
        [](QWidget* owner) {
            if constexpr (std::is_base_of_v<QWidget, T>) {
                // A process whose Qt application has no widgets (a console host) can have no
                // window: the variable stays empty there.
                if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return;
                variable = new T(owner);
                variable->hide();
            } else {
                variable = new T(owner);
            }
        },
        [] {
            T* object = variable;
            variable = nullptr;
            delete object;
        },
        [] { return variable == nullptr; },
    };
}

// In creation order, which is also the order of freeing.
constexpr std::array kSharedInstances = {
    sharedInstance<TF_PesquisaGlobal, F_PesquisaGlobal>(),
    sharedInstance<TF_PesquisaGlobal2, F_PesquisaGlobal2>(),
    sharedInstance<TF_PesquisaGlobal5, F_PesquisaGlobal5>(),
    sharedInstance<TF_PesquisaGlobal5Report, F_PesquisaGlobal5Report>(),
    sharedInstance<TDataModule_Library, DataModule_Library>(),
};

}  // namespace

void createSharedInstances() {
    QWidget* owner = zulka::ui::Application::instance().mainWindow();
    for (const SharedInstance& instance : kSharedInstances) instance.create(owner);
}

void freeSharedInstances() {
    for (const SharedInstance& instance : kSharedInstances) instance.free();
}

bool sharedInstancesFreed() {
    for (const SharedInstance& instance : kSharedInstances)
        if (!instance.empty()) return false;
    return true;
}
