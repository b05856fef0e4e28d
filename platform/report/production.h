#pragma once
// Page production: walks the data pipe, runs the before-print events, keeps the running sums,
// breaks pages and repeats group headings, and appends finished pages to the document. It never
// paints. Each call to producePage() adds exactly one page, so a caller can show the first page
// while the rest are still to come.
#include "platform/report/data_pipe.h"
#include "platform/report/definition.h"
#include "platform/report/page_model.h"
#include "platform/report/style_registry.h"
#include "platform/report/value_formatter.h"

#include <QDateTime>

#include <deque>
#include <optional>
#include <unordered_map>

namespace zulka::report {

class Production {
public:
    // Runs the report's before-print event and moves the pipe to its first row.
    Production(ReportDefinition& definition, DataPipe* pipe, const ValueFormatter& formatter, Document& document);

    bool finished() const { return finished_; }
    void producePage();

private:
    enum class Role { Body, GroupHeader, GroupFooter };
    struct RenderedBand {
        Role role = Role::Body;
        int group = -1;
        std::int32_t height = 0;
        std::vector<Primitive> items;
        QString text;
        bool grows = false;  // a stretching band: it may start on one page and continue on the next
    };
    struct Calculation {
        int field = -1;
        double sum = 0;
        std::int64_t count = 0;
    };

    void resolveFields();
    void resolveCalculations(const Band& band);
    bool queueNextRow();
    void queueEndOfData();
    void queueBand(const Band& band, Role role, int group, const std::vector<Value>* row);
    RenderedBand render(const Band& band, Role role, int group);
    void renderText(RenderedBand& out, const Component& component, const QString& text, std::int32_t& bottom);
    void renderShape(RenderedBand& out, const Component& component, std::vector<std::size_t>& fullHeight);
    QString componentText(const Component& component) const;
    std::int32_t heightKeptTogether() const;
    bool startsHere(std::int32_t room) const;
    std::int32_t cutAbove(const RenderedBand& band, std::int32_t room) const;
    RenderedBand splitAt(RenderedBand& band, std::int32_t cut) const;
    void place(Page& page, const RenderedBand& band, std::int32_t top) const;
    Value fieldValue(int field) const;

    ReportDefinition& definition_;
    DataPipe* pipe_;
    const ValueFormatter& formatter_;
    Document& document_;
    StyleRegistry styles_;
    QDateTime started_;

    std::unordered_map<const Component*, int> fieldOf_;
    std::unordered_map<const Component*, Calculation> calculations_;
    std::vector<int> groupFields_;
    int fieldCount_ = 0;

    std::deque<RenderedBand> queue_;
    std::vector<std::optional<RenderedBand>> openHeadings_;  // per group, while it continues
    std::vector<Value> previousRow_;
    const std::vector<Value>* currentRow_ = nullptr;
    bool haveRow_ = false;
    bool dataEnded_ = false;
    bool finished_ = false;
    int pageNumber_ = 0;
};

}  // namespace zulka::report
