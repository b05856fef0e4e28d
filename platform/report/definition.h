#pragma once
// A report definition: plain data describing the page, the bands, their components and groups,
// and the before-print events. Built in code by a report and read by page production.
// Positions and sizes are millimetres from the left and top of the component's band.
#include <QColor>
#include <QString>

#include <functional>
#include <vector>

namespace zulka::report {

struct Font {
    QString family = QStringLiteral("Arial");
    double size = 10;  // points
    bool bold = false;
    bool italic = false;
    bool underline = false;
    QColor color = Qt::black;
};

enum class Alignment { Left, Center, Right };

enum class ComponentType {
    Label,           // fixed caption, which a before-print event may change
    DataText,        // a field of the current row through its display format
    Memo,            // multi-line text wrapped at word boundaries, empty lines kept
    Shape,           // rectangle with outline and optional fill
    Line,            // horizontal when height is 0, else vertical
    SystemVariable,  // page number, date, time
    Calc,            // running sum or count of a field, reset by a group
};

enum class SystemVariable { PageNumber, Date, Time, DateTime };
enum class CalcType { Sum, Count };

struct Component {
    ComponentType type = ComponentType::Label;
    QString name;
    double left = 0;
    double top = 0;
    double width = 0;   // 0 with autoSize: as wide as the text
    double height = 0;  // 0 for texts: one line of the font
    QString caption;    // Label and Memo text
    QString field;      // DataText and Calc
    QString displayFormat;
    Font font;
    Alignment alignment = Alignment::Left;
    bool autoSize = false;
    bool wordWrap = false;  // wrap within width and grow the band (Memo always wraps)
    SystemVariable variable = SystemVariable::PageNumber;
    CalcType calc = CalcType::Sum;
    int resetGroup = -1;  // index of the group whose new heading restarts the calculation
    QColor penColor = Qt::black;
    double penWidth = 0.75;  // points; 0 draws no outline
    QColor brushColor = Qt::white;
    bool filled = false;
    bool fullBandHeight = false;  // a shape or vertical line as high as its band, also when it grows
    bool visible = true;
};

struct Band {
    double height = 0;
    bool stretch = false;  // grows when its wrapped texts need more room
    bool visible = true;
    std::vector<Component> components;
    std::function<void()> beforePrint;
};

struct Group {
    QString field;  // a new group starts when this field's value changes
    Band header;
    Band footer;
    bool reprintHeaderOnNewPage = false;  // repeat the heading on each page while the group continues
};

struct PageSetup {
    double width = 210;
    double height = 297;
    double leftMargin = 10;
    double topMargin = 10;
    double rightMargin = 10;
    double bottomMargin = 10;
};

// Builders for the usual components; any other member is set on the result.
Font makeFont(double size, bool bold = false);
Component makeText(ComponentType type, double left, double top, double width, Font font,
                   Alignment alignment = Alignment::Left);
Component makeLabel(QString caption, double left, double top, double width, Font font,
                    Alignment alignment = Alignment::Left);
Component makeDataText(QString field, double left, double top, double width, Font font,
                       Alignment alignment = Alignment::Left, QString displayFormat = {});
// A rectangle; a height of 0 makes it as high as its band, also when the band grows.
Component makeShape(double left, double top, double width, double height);

struct ReportDefinition {
    QString title;  // the PDF document title and the print job's name
    PageSetup page;
    Band pageHeader;
    std::vector<Group> groups;  // outermost first
    Band detail;
    Band summary;
    Band pageFooter;
    std::function<void()> beforePrint;  // runs each time production starts

    // The component of that name in any band; nullptr when there is none.
    Component* find(const QString& name);
};

}  // namespace zulka::report
