#include "platform/report/definition.h"

namespace zulka::report {

namespace {

Component* findIn(Band& band, const QString& name) {
    for (Component& component : band.components)
        if (component.name == name) return &component;
    return nullptr;
}

}  // namespace

Component* ReportDefinition::find(const QString& name) {
    for (Band* band : {&pageHeader, &detail, &summary, &pageFooter})
        if (Component* found = findIn(*band, name)) return found;
    for (Group& group : groups)
        for (Band* band : {&group.header, &group.footer})
            if (Component* found = findIn(*band, name)) return found;
    return nullptr;
}

}  // namespace zulka::report
