/*
 * Builders that fill the usual component members from their arguments and leave every other member
 * at its default, and a name lookup over every band of a definition.
 */
#include "platform/report/definition.h"

namespace zulka::report {

namespace {

// Linear scan; the first component with that exact name in the band wins.
Component* findIn(Band& band, const QString& name) {
    for (Component& component : band.components)
        if (component.name == name) return &component;
    return nullptr;
}

}  // namespace

Font makeFont(double size, bool bold) {
    Font font;
    font.size = size;
    font.bold = bold;
    return font;
}

Component makeText(ComponentType type, double left, double top, double width, Font font, Alignment alignment) {
    Component c;
    c.type = type;
    c.left = left;
    c.top = top;
    c.width = width;
    c.font = std::move(font);
    c.alignment = alignment;
    return c;
}

Component makeLabel(QString caption, double left, double top, double width, Font font, Alignment alignment) {
    Component c = makeText(ComponentType::Label, left, top, width, std::move(font), alignment);
    c.caption = std::move(caption);
    return c;
}

Component makeDataText(QString field, double left, double top, double width, Font font, Alignment alignment,
                       QString displayFormat) {
    Component c = makeText(ComponentType::DataText, left, top, width, std::move(font), alignment);
    c.field = std::move(field);
    c.displayFormat = std::move(displayFormat);
    return c;
}

Component makeShape(double left, double top, double width, double height) {
    Component c;
    c.type = ComponentType::Shape;
    c.left = left;
    c.top = top;
    c.width = width;
    c.height = height;
    // A negative height also means as high as the band.
    c.fullBandHeight = height <= 0;
    return c;
}

// Searches page header, detail, summary and page footer, then each group's header and footer,
// outermost group first; with duplicate names the first in this order is returned. The pointer
// goes stale when that band's component vector grows.
Component* ReportDefinition::find(const QString& name) {
    for (Band* band : {&pageHeader, &detail, &summary, &pageFooter})
        if (Component* found = findIn(*band, name)) return found;
    for (Group& group : groups)
        for (Band* band : {&group.header, &group.footer})
            if (Component* found = findIn(*band, name)) return found;
    return nullptr;
}

}  // namespace zulka::report
