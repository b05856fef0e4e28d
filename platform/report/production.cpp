#include "platform/report/production.h"

#include "platform/report/text_wrap.h"

#include <stdexcept>

namespace zulka::report {

namespace {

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
    if (pipe_ && !pipe_->isOpen())
        throw std::runtime_error("Os dados do relatório não estão abertos.");
    document_.pageSizeMillimetres = QSizeF(definition_.page.width, definition_.page.height);
    document_.title = definition_.title;
    fieldCount_ = pipe_ ? static_cast<int>(pipe_->fieldNames().size()) : 0;
    resolveFields();
    if (definition_.beforePrint) definition_.beforePrint();
    if (pipe_) pipe_->first();
}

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
        calculations_[&component] = {field == fieldOf_.end() ? -1 : field->second, 0, 0};
    }
}

Value Production::fieldValue(int field) const {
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
    if (pipe_->eof()) {
        queueEndOfData();
        return true;
    }
    std::vector<Value> row;
    row.reserve(static_cast<std::size_t>(fieldCount_));
    for (int field = 0; field < fieldCount_; ++field) row.push_back(pipe_->value(field));

    const int groupCount = static_cast<int>(definition_.groups.size());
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
        for (int g = groupCount - 1; g >= firstBroken; --g)
            queueBand(definition_.groups[static_cast<std::size_t>(g)].footer, Role::GroupFooter, g, &previousRow_);
    }
    for (auto& [component, calculation] : calculations_)
        if (component->resetGroup >= firstBroken && component->resetGroup < groupCount) calculation = {calculation.field, 0, 0};
    for (int g = firstBroken; g < groupCount; ++g)
        queueBand(definition_.groups[static_cast<std::size_t>(g)].header, Role::GroupHeader, g, &row);
    for (auto& [component, calculation] : calculations_) {
        const Value value = calculation.field < 0 ? Value{} : row[static_cast<std::size_t>(calculation.field)];
        calculation.sum += numericValue(value);
        if (calculation.field < 0 || !isNull(value)) ++calculation.count;
    }
    queueBand(definition_.detail, Role::Body, -1, &row);
    previousRow_ = std::move(row);
    haveRow_ = true;
    pipe_->next();
    return true;
}

void Production::queueEndOfData() {
    if (haveRow_)
        for (int g = static_cast<int>(definition_.groups.size()) - 1; g >= 0; --g)
            queueBand(definition_.groups[static_cast<std::size_t>(g)].footer, Role::GroupFooter, g, &previousRow_);
    queueBand(definition_.summary, Role::Body, -1, haveRow_ ? &previousRow_ : nullptr);
    dataEnded_ = true;
}

void Production::queueBand(const Band& band, Role role, int group, const std::vector<Value>* row) {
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
            return formatter_.format(fieldValue(fieldOf_.at(&component)), component.displayFormat);
        case ComponentType::Calc: {
            const Calculation& calculation = calculations_.at(&component);
            const Value value = component.calc == CalcType::Sum ? Value{calculation.sum} : Value{calculation.count};
            return formatter_.format(value, component.displayFormat);
        }
        case ComponentType::SystemVariable:
            switch (component.variable) {
                case SystemVariable::PageNumber: return QString::number(pageNumber_);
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
    if (band.beforePrint) band.beforePrint();
    RenderedBand out{role, group, 0, {}, {}};
    if (!band.visible) return out;
    std::int32_t bottom = um(band.height);
    std::vector<std::size_t> fullHeight;
    for (const Component& component : band.components) {
        if (!component.visible) continue;
        if (isText(component.type)) {
            std::int32_t textBottom = 0;
            renderText(out, component, componentText(component), textBottom);
            if (band.stretch) bottom = std::max(bottom, textBottom);
        } else {
            renderShape(out, component, fullHeight);
        }
    }
    out.height = bottom;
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
    const bool measureAll = component.autoSize || boxWidth <= 0;

    const QStringList lines = wraps && boxWidth > 0 ? wrapText(text, boxWidth, [&](const QString& line) {
        return styles_.width(style, line);
    }) : QStringList{text};
    std::int32_t y = top;
    for (const QString& line : lines) {
        if (!line.isEmpty()) {
            const bool needsWidth = measureAll || component.alignment != Alignment::Left;
            const std::int32_t textWidth = needsWidth ? styles_.width(style, line) : boxWidth;
            const std::int32_t box = measureAll ? textWidth : boxWidth;
            std::int32_t x = left;
            if (component.alignment == Alignment::Center) x += (box - textWidth) / 2;
            if (component.alignment == Alignment::Right) x += box - textWidth;
            out.items.push_back({Primitive::Kind::Text, style, x, y + styles_.ascent(style), textWidth, lineHeight,
                                 static_cast<std::uint32_t>(out.text.size()), static_cast<std::uint32_t>(line.size())});
            out.text += line;
        }
        y += lineHeight;
    }
    bottom = std::max(y, top + um(component.height));
}

void Production::renderShape(RenderedBand& out, const Component& component, std::vector<std::size_t>& fullHeight) {
    const ShapeStyle shape{component.penColor, toMicrometres(component.penWidth * kMicrometresPerPoint / 1000.0),
                           component.brushColor, component.type == ComponentType::Shape && component.filled};
    const std::uint16_t style = styles_.shapeStyle(shape);
    const auto kind = component.type == ComponentType::Shape ? Primitive::Kind::Rectangle : Primitive::Kind::Line;
    const bool vertical = component.type == ComponentType::Line && component.height > 0;
    std::int32_t width = um(component.width);
    if (vertical) width = 0;
    if (component.fullBandHeight && (kind == Primitive::Kind::Rectangle || vertical)) fullHeight.push_back(out.items.size());
    out.items.push_back({kind, style, um(component.left), um(component.top), width, um(component.height), 0, 0});
}

// The heading at the front of the queue is kept with the headings and the first detail that
// follow it, so that a page never ends with a heading on its own.
std::int32_t Production::heightKeptTogether() const {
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
        if (item.kind == Primitive::Kind::Text) item.textOffset += textBase;
        page.items.push_back(item);
    }
    page.text += band.text;
}

void Production::producePage() {
    if (finished_) return;
    ++pageNumber_;
    Page page;
    const PageSetup& setup = definition_.page;
    std::int32_t top = um(setup.topMargin);
    const std::int32_t footerTop = um(setup.height - setup.bottomMargin) -
                                   (definition_.pageFooter.visible ? um(definition_.pageFooter.height) : 0);
    const std::int32_t left = um(setup.leftMargin);

    auto placeAt = [&](const RenderedBand& band, std::int32_t y) {
        const std::size_t first = page.items.size();
        place(page, band, y);
        for (std::size_t i = first; i < page.items.size(); ++i) page.items[i].x += left;
    };

    const RenderedBand header = render(definition_.pageHeader, Role::Body, -1);
    placeAt(header, top);
    top += header.height;
    if (pageNumber_ > 1) {
        for (std::size_t g = 0; g < openHeadings_.size(); ++g) {
            if (!openHeadings_[g] || !definition_.groups[g].reprintHeaderOnNewPage) continue;
            placeAt(*openHeadings_[g], top);
            top += openHeadings_[g]->height;
        }
    }
    bool placedBody = false;
    while (true) {
        if (queue_.empty() && !queueNextRow()) {
            finished_ = true;
            break;
        }
        if (placedBody && top + heightKeptTogether() > footerTop) break;
        RenderedBand band = std::move(queue_.front());
        queue_.pop_front();
        placeAt(band, top);
        top += band.height;
        placedBody = true;
        if (band.role == Role::GroupHeader) openHeadings_[static_cast<std::size_t>(band.group)] = std::move(band);
        else if (band.role == Role::GroupFooter) openHeadings_[static_cast<std::size_t>(band.group)].reset();
    }
    const RenderedBand footer = render(definition_.pageFooter, Role::Body, -1);
    placeAt(footer, footerTop);
    page.items.shrink_to_fit();
    page.text.squeeze();
    document_.pages.push_back(std::move(page));
}

}  // namespace zulka::report
