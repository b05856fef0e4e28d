/*
 * Looks up a field by name through the pipe's own field list.
 */
#include "platform/report/data_pipe.h"

namespace zulka::report {

int DataPipe::fieldIndex(const QString& name) const {
    const QStringList names = fieldNames();
    for (int i = 0; i < names.size(); ++i)
        if (names[i].compare(name, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

}  // namespace zulka::report
