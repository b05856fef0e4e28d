/*
 * Turns a report definition and the rows of an optional data pipe into pages of a document.
 * queueNextRow reads one row, detects the groups it breaks, updates the running calculations and
 * renders the resulting footers, headers and detail at once into queue_. producePage is called
 * repeatedly. It places the page header, the reprinted open headings and then bands from the queue
 * until room runs out, splitting a growing band at a gap between text lines. It ends with the page
 * footer, and becomes a no-op once the data and summary are used up.
 */
#include "platform/report/production.h"

#include "platform/report/text_wrap.h"

#include <stdexcept>

namespace zulka::report {

namespace {

// Every position and height in bands and pages is held in whole micrometres.
std::int32_t um(double millimetres) { return toMicrometres(millimetres); }

std::runtime_error missingField(const QString& name) {
    return std::runtime_error(QStringLiteral("O campo \"%1\" não existe nos dados do relatório.").arg(name).toStdString());
}

bool isText(ComponentType type) {
    return type != ComponentType::Shape && type != ComponentType::Line;
}

}  // namespace

Production::Production(ReportDefinition& definition, DataPipe* pipe, const ValueFormatter& formatter,
                       Document& document)
    : definition_(definition),
      pipe_(pipe),
      formatter_(formatter),
      document_(document),
      styles_(document),
      started_(QDateTime::currentDateTime()),
      openHeadings_(definition.groups.size()) {
    // A null pipe is allowed and means a report without data.
    if (pipe_ && !pipe_->isOpen())
        throw std::runtime_error("Os dados do relatório não estão abertos.");
    document_.pageSizeMillimetres = QSizeF(definition_.page.width, definition_.page.height);
    document_.title = definition_.title;
    fieldCount_ = pipe_ ? static_cast<int>(pipe_->fieldNames().size()) : 0;
    // Resolution may throw for a field the data lacks. The beforePrint hook therefore runs only
    // once all fields are known, and before the pipe is moved to its first row.
    resolveFields();
    if (definition_.beforePrint) definition_.beforePrint();
    if (pipe_) pipe_->first();
}

// Maps each DataText or Calc component with a named field to its index, keyed by the component's
// address inside definition_, so the bands must not change while producing. Without a pipe, any
// named field throws. groupFields_ runs parallel to definition_.groups.
void Production::resolveFields() {
    auto resolveBand = [this](const Band& band) {
        for (const Component& component : band.components) {
            if (component.field.isEmpty()) continue;
            if (component.type != ComponentType::DataText && component.type != ComponentType::Calc) continue;
            const int index = pipe_ ? pipe_->fieldIndex(component.field) : -1;
            if (index < 0) throw missingField(component.field);
            fieldOf_[&component] = index;
        }
        resolveCalculations(band);
    };
    for (const Band* band : {&definition_.pageHeader, &definition_.detail, &definition_.summary, &definition_.pageFooter})
        resolveBand(*band);
    for (const Group& group : definition_.groups) {
        resolveBand(group.header);
        resolveBand(group.footer);
        const int index = pipe_ ? pipe_->fieldIndex(group.field) : -1;
        if (index < 0) throw missingField(group.field);
        groupFields_.push_back(index);
    }
}

void Production::resolveCalculations(const Band& band) {
    for (const Component& component : band.components) {
        if (component.type != ComponentType::Calc) continue;
        const auto field = fieldOf_.find(&component);
        // A Calc without a field gets -1. It then counts every row rather than only rows with a
        // non-null value.
        calculations_[&component] = {field == fieldOf_.end() ? -1 : field->second, 0, 0};
    }
}

Value Production::fieldValue(int field) const {
    // An empty Value is returned when no row is being rendered, as for the page header and footer
    // or a summary with no rows, and for an index beyond the row.
    if (!currentRow_ || field < 0 || static_cast<std::size_t>(field) >= currentRow_->size()) return {};
    return (*currentRow_)[static_cast<std::size_t>(field)];
}

// Queues the bands one row brings: footings of the groups it closes, headings of the groups it
// opens, then its detail. Returns false once everything, summary included, is queued.
bool Production::queueNextRow() {
    if (dataEnded_) return false;
    if (!pipe_) {
        // Without data the detail prints once, as a plain page would.
        queueBand(definition_.detail, Role::Body, -1, nullptr);
        queueEndOfData();
        return true;
    }
    // Past the last row, the closing footers and the summary are queued once; the next call
    // returns false.
    if (pipe_->eof()) {
        queueEndOfData();
        return true;
    }
    std::vector<Value> row;
    row.reserve(static_cast<std::size_t>(fieldCount_));
    for (int field = 0; field < fieldCount_; ++field) row.push_back(pipe_->value(field));

    const int groupCount = static_cast<int>(definition_.groups.size());
    // On the first row every group counts as broken, so all headers are queued. Later, firstBroken
    // is the outermost group whose field changed, and groupCount when none did. For example, with
    // groups region and city, a row that changes only the city gives 1.
    int firstBroken = 0;
    if (haveRow_) {
        firstBroken = groupCount;
        for (int g = 0; g < groupCount; ++g) {
            const auto field = static_cast<std::size_t>(groupFields_[static_cast<std::size_t>(g)]);
            if (row[field] != previousRow_[field]) {
                firstBroken = g;
                break;
            }
        }
        // Footers close innermost first and are rendered with the previous row, so they show the
        // values of the group they end.
        for (int g = groupCount - 1; g >= firstBroken; --g)
            queueBand(definition_.groups[static_cast<std::size_t>(g)].footer, Role::GroupFooter, g, &previousRow_);
    }
    // Only calculations reset by a broken group restart. A resetGroup outside 0..groupCount-1 is
    // never reset here.
    for (auto& [component, calculation] : calculations_)
        if (component->resetGroup >= firstBroken && component->resetGroup < groupCount) calculation = {calculation.field, 0, 0};
    // Headers are rendered before this row is added, so a Calc in a header of a broken group shows
    // 0. A footer, queued earlier, shows the totals up to the previous row.
    for (int g = firstBroken; g < groupCount; ++g)
        queueBand(definition_.groups[static_cast<std::size_t>(g)].header, Role::GroupHeader, g, &row);
    for (auto& [component, calculation] : calculations_) {
        const Value value = calculation.field < 0 ? Value{} : row[static_cast<std::size_t>(calculation.field)];
        calculation.sum += numericValue(value);
        // The detail, rendered after this step, includes the current row.
        if (calculation.field < 0 || !isNull(value)) ++calculation.count;
    }
    queueBand(definition_.detail, Role::Body, -1, &row);
    previousRow_ = std::move(row);
    haveRow_ = true;
    // The pipe advances only after the row has been copied.
    pipe_->next();
    return true;
}

void Production::queueEndOfData() {
    // Without any row there is no group to close, and the summary gets no row.
    if (haveRow_)
        for (int g = static_cast<int>(definition_.groups.size()) - 1; g >= 0; --g)
            queueBand(definition_.groups[static_cast<std::size_t>(g)].footer, Role::GroupFooter, g, &previousRow_);
    queueBand(definition_.summary, Role::Body, -1, haveRow_ ? &previousRow_ : nullptr);
    dataEnded_ = true;
}

void Production::queueBand(const Band& band, Role role, int group, const std::vector<Value>* row) {
    // Bands are rendered when queued, so their values are fixed at that moment. currentRow_ is set
    // only for this render.
    currentRow_ = row;
    queue_.push_back(render(band, role, group));
    currentRow_ = nullptr;
}

QString Production::componentText(const Component& component) const {
    switch (component.type) {
        case ComponentType::Label:
        case ComponentType::Memo:
            return component.caption;
        case ComponentType::DataText:
            // at() requires that resolveFields mapped this component.
            return formatter_.format(fieldValue(fieldOf_.at(&component)), component.displayFormat);
        case ComponentType::Calc: {
            const Calculation& calculation = calculations_.at(&component);
            const Value value = component.calc == CalcType::Sum ? Value{calculation.sum} : Value{calculation.count};
            return formatter_.format(value, component.displayFormat);
        }
        case ComponentType::SystemVariable:
            switch (component.variable) {
                case SystemVariable::PageNumber: return QString::number(pageNumber_);
                // Date and time come from the moment production began, so every page shows the
                // same instant.
                case SystemVariable::Date: return started_.toString(QStringLiteral("dd/MM/yyyy"));
                case SystemVariable::Time: return started_.toString(QStringLiteral("HH:mm:ss"));
                case SystemVariable::DateTime: return started_.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
            }
            return {};
        case ComponentType::Shape:
        case ComponentType::Line:
            break;
    }
    return {};
}

Production::RenderedBand Production::render(const Band& band, Role role, int group) {
    // The hook runs even for an invisible band, which yields height 0 and no items.
    if (band.beforePrint) band.beforePrint();
    RenderedBand out{role, group, 0, {}, {}, band.stretch};
    if (!band.visible) return out;
    std::int32_t bottom = um(band.height);
    std::vector<std::size_t> fullHeight;
    for (const Component& component : band.components) {
        if (!component.visible) continue;
        if (isText(component.type)) {
            std::int32_t textBottom = 0;
            renderText(out, component, componentText(component), textBottom);
            // Text makes the band taller only when the band stretches.
            if (band.stretch) bottom = std::max(bottom, textBottom);
        } else {
            renderShape(out, component, fullHeight);
        }
    }
    out.height = bottom;
    // Full-height shapes are sized only after all components are laid out, so they reach the
    // final, possibly stretched, bottom.
    for (const std::size_t index : fullHeight) {
        Primitive& item = out.items[index];
        item.height = std::max(0, bottom - item.y);
    }
    return out;
}

void Production::renderText(RenderedBand& out, const Component& component, const QString& text,
                            std::int32_t& bottom) {
    const std::uint16_t style = styles_.textStyle(component.font);
    const std::int32_t lineHeight = styles_.lineHeight(style);
    const std::int32_t left = um(component.left);
    const std::int32_t top = um(component.top);
    const bool wraps = component.type == ComponentType::Memo || component.wordWrap;
    std::int32_t boxWidth = um(component.width);
    // Without a fixed box, the run's own width serves as the box, so alignment has no effect and
    // nothing is clipped.
    const bool measureAll = component.autoSize || boxWidth <= 0;

    const QStringList lines = wraps && boxWidth > 0 ? wrapText(text, boxWidth, [&](const QString& line) {
        return styles_.width(style, line);
    }) : QStringList{text};
    std::int32_t y = top;
    for (const QString& line : lines) {
        if (!line.isEmpty()) {
            const std::int32_t textWidth = styles_.width(style, line);
            const std::int32_t box = measureAll ? textWidth : boxWidth;
            std::int32_t x = left;
            // For example, a 50000 µm box with 30000 µm of text moves centred text 10000 µm right
            // and right-aligned text 20000 µm right.
            if (component.alignment == Alignment::Center) x += (box - textWidth) / 2;
            if (component.alignment == Alignment::Right) x += box - textWidth;
            // A run wider than its fixed box (a word longer than a wrapped line included) is cut
            // at the box's sides rather than spill into its neighbours or off the page.
            if (textWidth > box && !measureAll)
                out.items.push_back({Primitive::Kind::Clip, style, left, y, box, lineHeight, 0, 0});
            // A text item's y is its baseline, the line top plus ascent. Its offset and length
            // index into the band's shared text.
            out.items.push_back({Primitive::Kind::Text, style, x, y + styles_.ascent(style), textWidth, lineHeight,
                                 static_cast<std::uint32_t>(out.text.size()), static_cast<std::uint32_t>(line.size())});
            out.text += line;
        }
        // Empty lines emit nothing but still take a line's height.
        y += lineHeight;
    }
    // The component is at least its own height, even with fewer lines.
    bottom = std::max(y, top + um(component.height));
}

void Production::renderShape(RenderedBand& out, const Component& component, std::vector<std::size_t>& fullHeight) {
    // The pen width in points is converted through kMicrometresPerPoint and handed to
    // toMicrometres, which takes millimetres. Only a Shape can be filled.
    const ShapeStyle shape{component.penColor, toMicrometres(component.penWidth * kMicrometresPerPoint / 1000.0),
                           component.brushColor, component.type == ComponentType::Shape && component.filled};
    const std::uint16_t style = styles_.shapeStyle(shape);
    const auto kind = component.type == ComponentType::Shape ? Primitive::Kind::Rectangle : Primitive::Kind::Line;
    const bool vertical = component.type == ComponentType::Line && component.height > 0;
    std::int32_t width = um(component.width);
    // A line with a height is drawn vertically; a horizontal one keeps its width.
    if (vertical) width = 0;
    if (component.fullBandHeight && (kind == Primitive::Kind::Rectangle || vertical)) fullHeight.push_back(out.items.size());
    out.items.push_back({kind, style, um(component.left), um(component.top), width, um(component.height), 0, 0});
}

// The heading at the front of the queue is kept with the headings and the first detail that
// follow it, so that a page never ends with a heading on its own.
std::int32_t Production::heightKeptTogether() const {
    // Sums the leading group headers and the first band after them. For example, two 5 mm headers
    // and an 8 mm detail give 18 mm.
    std::int32_t height = 0;
    for (const RenderedBand& band : queue_) {
        height += band.height;
        if (band.role != Role::GroupHeader) break;
    }
    return height;
}

void Production::place(Page& page, const RenderedBand& band, std::int32_t top) const {
    const auto textBase = static_cast<std::uint32_t>(page.text.size());
    for (Primitive item : band.items) {
        item.y += top;
        // Texts of several bands are concatenated into page.text, so text offsets are rebased.
        // Clip items have no text and are left alone.
        if (item.kind == Primitive::Kind::Text) item.textOffset += textBase;
        page.items.push_back(item);
    }
    page.text += band.text;
}

// Whether the bands kept together at the front of the queue may start on this page although they
// do not fit whole: the last of them grows and at least its first line fits under the headings.
bool Production::startsHere(std::int32_t room) const {
    std::int32_t headings = 0;
    for (const RenderedBand& band : queue_) {
        if (band.role == Role::GroupHeader) {
            headings += band.height;
            continue;
        }
        // The headings themselves must leave room. A queue holding only headings never starts
        // here.
        return band.grows && headings < room && cutAbove(band, room - headings) > 0;
    }
    return false;
}

// The lowest line between the texts of |band| at or above |room|: no text line is cut by it.
// 0 when not even the first line fits.
std::int32_t Production::cutAbove(const RenderedBand& band, std::int32_t room) const {
    std::int32_t cut = std::min(room, band.height);
    // Repeats because moving the cut up to one line's top can land inside a line above. For
    // example, with room 30000, a line from 25000 to 32000 moves the cut to 25000; one from 20000
    // to 26000 then moves it to 20000.
    for (bool moved = true; moved && cut > 0;) {
        moved = false;
        for (const Primitive& item : band.items) {
            if (item.kind != Primitive::Kind::Text) continue;
            const std::int32_t lineTop = item.y - styles_.ascent(item.style);
            if (lineTop < cut && cut < lineTop + item.height) {
                cut = lineTop;
                moved = true;
            }
        }
    }
    return std::max(cut, 0);
}

// Keeps in |band| what lies above |cut| and returns the rest, moved up to start at 0. Shapes and
// vertical lines that cross the cut are drawn in two parts.
Production::RenderedBand Production::splitAt(RenderedBand& band, std::int32_t cut) const {
    // The rest of a heading becomes Body, so only the upper part is recorded as the open heading
    // and reprinted.
    const Role restRole = band.role == Role::GroupHeader ? Role::Body : band.role;  // repeated only once
    RenderedBand head{band.role, band.group, cut, {}, {}, band.grows};
    RenderedBand rest{restRole, band.group, band.height - cut, {}, {}, band.grows};
    auto add = [&band](RenderedBand& into, Primitive item, std::int32_t shift) {
        item.y -= shift;
        if (item.kind == Primitive::Kind::Text) {
            const auto offset = static_cast<std::uint32_t>(into.text.size());
            // Each part gets its own text buffer, with offsets recomputed.
            into.text += QStringView(band.text).mid(item.textOffset, item.textLength);
            item.textOffset = offset;
        }
        into.items.push_back(item);
    };
    for (const Primitive& item : band.items) {
        const bool text = item.kind == Primitive::Kind::Text || item.kind == Primitive::Kind::Clip;
        const std::int32_t itemTop = item.kind == Primitive::Kind::Text ? item.y - styles_.ascent(item.style) : item.y;
        // Text and clips are never divided; each goes wholly to the part its top lies in.
        // Horizontal lines have height 0 and never cross.
        const bool crosses = !text && item.height > 0 && itemTop < cut && itemTop + item.height > cut;
        if (crosses) {
            Primitive upper = item, lower = item;
            // For shapes, the item top is y itself. The lower part starts at the cut and is then
            // shifted up by it, like the rest.
            upper.height = cut - item.y;
            lower.y = cut;
            lower.height = item.y + item.height - cut;
            add(head, upper, 0);
            add(rest, lower, cut);
            continue;
        }
        if (itemTop < cut) add(head, item, 0);
        else add(rest, item, cut);
    }
    band = std::move(head);
    return rest;
}

void Production::producePage() {
    if (finished_) return;
    // The counter rises before any band of this page renders, so the page-number variable shows
    // this page.
    ++pageNumber_;
    Page page;
    const PageSetup& setup = definition_.page;
    std::int32_t top = um(setup.topMargin);
    // The footer is anchored to the bottom margin, and body bands must end above it.
    const std::int32_t footerTop = um(setup.height - setup.bottomMargin) -
                                   (definition_.pageFooter.visible ? um(definition_.pageFooter.height) : 0);
    const std::int32_t left = um(setup.leftMargin);

    auto placeAt = [&](const RenderedBand& band, std::int32_t y) {
        const std::size_t first = page.items.size();
        place(page, band, y);
        // Bands are laid out from x 0, and the left margin is added here.
        for (std::size_t i = first; i < page.items.size(); ++i) page.items[i].x += left;
    };

    // Page bands are rendered per page with no current row.
    const RenderedBand header = render(definition_.pageHeader, Role::Body, -1);
    placeAt(header, top);
    top += header.height;
    if (pageNumber_ > 1) {
        for (std::size_t g = 0; g < openHeadings_.size(); ++g) {
            if (!openHeadings_[g] || !definition_.groups[g].reprintHeaderOnNewPage) continue;
            // The stored heading is the copy rendered when its group opened, so it shows that
            // first row's values.
            placeAt(*openHeadings_[g], top);
            top += openHeadings_[g]->height;
        }
    }
    bool placedBody = false;
    bool pageFull = false;
    while (!pageFull) {
        // When the queue is empty, more rows are read. Once nothing is left, this page is the
        // last.
        if (queue_.empty() && !queueNextRow()) {
            finished_ = true;
            break;
        }
        const std::int32_t room = footerTop - top;
        // The first body band on a page is never deferred, which guarantees each page makes
        // progress.
        if (placedBody && heightKeptTogether() > room && !startsHere(room)) break;
        RenderedBand band = std::move(queue_.front());
        queue_.pop_front();
        // A growing band, or any band taller than a whole page, fills the page and continues on
        // the next one, so no line is lost or printed over the footer.
        if (band.height > room && (band.grows || !placedBody)) {
            const std::int32_t cut = cutAbove(band, room);
            if (cut > 0) {
                // The lower part goes to the queue's front and opens the next page.
                queue_.push_front(splitAt(band, cut));
                pageFull = true;
            }
        }
        placeAt(band, top);
        top += band.height;
        placedBody = true;
        // A header placed here becomes the open heading for its group; its footer closes it.
        if (band.role == Role::GroupHeader) openHeadings_[static_cast<std::size_t>(band.group)] = std::move(band);
        else if (band.role == Role::GroupFooter) openHeadings_[static_cast<std::size_t>(band.group)].reset();
    }
    const RenderedBand footer = render(definition_.pageFooter, Role::Body, -1);
    placeAt(footer, footerTop);
    // Pages are kept for the whole document, so spare capacity is released.
    page.items.shrink_to_fit();
    page.text.squeeze();
    document_.pages.push_back(std::move(page));
}

}  // namespace zulka::report
