#include "host/shared_instances.h"

#include <QApplication>
#include <QWidget>
#include <array>

#include "data/datamodule_library.h"
#include "data/u_erro.h"
#include "forms/C_PesquisaGlobal.h"
#include "forms/C_PesquisaGlobal2.h"
#include "forms/C_PesquisaGlobal5.h"
#include "forms/C_PesquisaGlobal5Report.h"
#include "platform/ui/application.h"

namespace {

// Widgets exist only under a QApplication: none in a host that runs Qt without widgets, and
// none can be freed once the host's QApplication is gone at process exit.
bool widgetsCanLive() {
    return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
}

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
                if (!widgetsCanLive()) return;  // a host without widgets: no window is ever shown
                variable = new T(owner);
                variable->hide();
            } else {
                variable = new T(owner);
            }
        },
        [] {
            T* object = variable;
            variable = nullptr;
            if constexpr (std::is_base_of_v<QWidget, T>)
                if (!widgetsCanLive()) return;  // left to the end of the process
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
    sharedInstance<TF_Erro, F_Erro>(),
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
