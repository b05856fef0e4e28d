// Oracle's (+) outer joins as ANSI joins, block by block.
//
// In a SELECT block every WHERE condition that marks columns of table T with (+) joins T to the
// tables the condition names; those conditions become the ON clause of "LEFT JOIN T", placed
// after every table T hangs on. Conditions without (+) stay in WHERE and so filter after the
// joins, exactly as Oracle applies them, including those that name an outer-joined table.
#include <algorithm>
#include <memory>
#include <numeric>
#include <set>

#include "platform/db/sql_operand.h"
#include "platform/db/sql_statement.h"

namespace zulka::db::sql {
namespace {

// One comma-separated entry of FROM, as the tokens [begin, end).
struct FromItem {
    std::size_t begin = 0, end = 0;
    // For a table name, these are the last part's key and the dotted key of all its parts. An
    // alias replaces both. An unaliased subquery gets its generated alias as its only key.
    std::vector<std::string> keys;  // what a column may be qualified with
    // Set when JOIN, ON or USING appears outside brackets in the item. Such blocks refuse (+).
    bool ansiJoin = false;
};

// One top-level AND operand of WHERE, as the tokens [begin, end).
struct Condition {
    std::size_t begin = 0, end = 0;
    int outer = -1;  // the item this condition outer-joins, or -1 for an ordinary condition
    // Items that unmarked qualified columns of an outer-join condition name, never including
    // `outer` itself.
    std::set<int> dependencies;
};

// Built by rewrite and read later by write through the replaceRange callback, so it is held in a
// shared_ptr that the callback keeps alive.
struct JoinPlan {
    std::vector<FromItem> items;
    std::vector<Condition> conditions;
    // A union-find forest in which each outer item is linked to the items it depends on. After
    // groupItems, every entry is its root.
    std::vector<int> group;          // item -> group representative
    std::vector<bool> groupJoined;   // representative -> holds an outer join
    // Only entries at a root are filled. Items that no outer join needs come first in FROM order,
    // then each outer item once everything it needs is placed.
    std::vector<std::vector<int>> order;  // representative -> its items, inner ones first
};

// A bracket is a subquery when its first significant token is SELECT or WITH.
bool isSubquery(const SqlText& t, std::size_t open) {
    const std::size_t inner = t.nextSignificant(open + 1, t.match(open));
    return inner != npos && (t.isWord(inner, "SELECT") || t.isWord(inner, "WITH"));
}

// These words and ";" end the FROM and WHERE region when they are met at the block's own bracket
// level.
bool endsFromOrWhere(const SqlText& t, std::size_t i) {
    static constexpr std::string_view kEnds[] = {"GROUP", "HAVING", "ORDER",  "UNION", "INTERSECT",
                                                 "MINUS", "EXCEPT", "CONNECT", "START", "FOR",
                                                 "FETCH", "OFFSET", "LIMIT", "WINDOW", "MODEL"};
    for (const auto word : kEnds)
        if (t.isWord(i, word)) return true;
    return t.isPunct(i, ';');
}

// Without the blanks and comments around it: what is written next must not land in a comment.
void emitTrimmed(const SqlText& t, std::size_t begin, std::size_t end, std::string& out) {
    while (begin < end && !t.isSignificant(begin)) ++begin;
    while (end > begin && !t.isSignificant(end - 1)) --end;
    t.emit(begin, end, out);
}

class SelectBlock {
public:
    // `select` is the SELECT token. `limit` is the closing bracket around the block, or the
    // caller's upper bound.
    SelectBlock(SqlText& text, std::size_t select, std::size_t limit) : t_(text), select_(select), limit_(limit) {}

    // fromItems runs before the WHERE check, so an unaliased derived table gets its alias even in
    // a block with no (+). Everything after that point happens only when WHERE holds markers. The
    // markers are blanked before the FROM..WHERE range is replaced, and write, which runs later
    // through the callback, emits the conditions.
    void rewrite() {
        findClauses();
        if (from_ == npos) return;
        auto plan = std::make_shared<JoinPlan>();
        plan->items = fromItems();
        if (where_ == npos) return;
        std::vector<std::size_t> markers;
        collectMarkers(where_ + 1, whereEnd_, markers);
        if (markers.empty()) return;
        for (const auto& item : plan->items)
            if (item.ansiJoin) t_.fail(markers.front(), "(+) cannot be combined with JOIN in the same query block");
        plan->conditions = conditions(*plan);
        groupItems(*plan);
        for (const std::size_t marker : markers) blankMarker(marker);
        const SqlText* text = &t_;
        t_.replaceRange(from_, whereEnd_, [text, plan](std::string& out) { write(*text, *plan, out); });
    }

private:
    void findClauses() {
        // Brackets are skipped whole, so FROM and WHERE inside subqueries or calls are ignored.
        // The ";" branch only ends the scan before FROM has been found, because once FROM is
        // found, endsFromOrWhere already catches ";".
        for (std::size_t j = select_ + 1; j < limit_; ++j) {
            if (t_.isPunct(j, '(')) {
                j = t_.match(j);
            } else if (from_ == npos && t_.isWord(j, "FROM")) {
                from_ = j;
            } else if (from_ != npos && where_ == npos && t_.isWord(j, "WHERE")) {
                where_ = j;
            } else if (from_ != npos && endsFromOrWhere(t_, j)) {
                whereEnd_ = j;
                break;
            } else if (t_.isPunct(j, ';')) {
                break;
            }
        }
        // Without an ending word, both clauses run to the limit. Without WHERE, FROM runs to
        // whereEnd_.
        if (whereEnd_ == npos) whereEnd_ = limit_;
        fromEnd_ = where_ != npos ? where_ : whereEnd_;
    }

    std::vector<FromItem> fromItems() {
        std::vector<FromItem> items;
        std::size_t begin = from_ + 1;
        // j also visits fromEnd_ itself, so the last item is closed there. Example: "FROM a x,
        // (SELECT 1 FROM d) y WHERE" gives two items, because the comma check never sees the
        // tokens inside the bracket.
        for (std::size_t j = begin; j <= fromEnd_; ++j) {
            if (j < fromEnd_ && t_.isPunct(j, '(')) {
                j = t_.match(j);
            } else if (j == fromEnd_ || t_.isPunct(j, ',')) {
                items.push_back(fromItem(begin, j));
                begin = j + 1;
            }
        }
        return items;
    }

    FromItem fromItem(std::size_t begin, std::size_t end) {
        FromItem item{begin, end, {}, false};
        const std::size_t first = t_.nextSignificant(begin, end);
        // Fails for an empty item, such as the one between two commas in "a,,b".
        if (first == npos) t_.fail(begin, "Empty table reference in FROM");
        for (std::size_t j = first; j < end; ++j) {
            if (t_.isPunct(j, '(')) j = t_.match(j);
            else if (t_.isWord(j, "JOIN") || t_.isWord(j, "ON") || t_.isWord(j, "USING")) item.ansiJoin = true;
        }
        std::size_t after = npos;
        if (t_.isPunct(first, '(')) {
            const std::size_t close = t_.match(first);
            after = t_.nextSignificant(close + 1, end);
            if (after == npos && isSubquery(t_, first)) {
                // PostgreSQL wants a name for every derived table; Oracle does not.
                const std::string alias = "zulka_dt" + std::to_string(close);
                t_.append(close, " " + alias);
                item.keys.push_back(upperAscii(alias));
                return item;
            }
        } else if (t_.kind(first) == TokenKind::Word || t_.kind(first) == TokenKind::QuotedIdent) {
            int parts = 0;
            const std::size_t nameEnd = dottedNameEnd(t_, first, end, parts);
            std::string full;
            // Steps by two, over a name part and then its dot.
            for (std::size_t k = first; k < nameEnd; k += 2) full += (full.empty() ? "" : ".") + identifierKey(t_, k);
            item.keys = {identifierKey(t_, nameEnd - 1), full};
            after = t_.nextSignificant(nameEnd, end);
        }
        // An optional AS, then a following non-keyword word or quoted name, is an alias. That
        // alias becomes the only key, so the bare table name then matches no column qualifier.
        if (after != npos && t_.isWord(after, "AS")) after = t_.nextSignificant(after + 1, end);
        if (after != npos && (t_.kind(after) == TokenKind::QuotedIdent ||
                              (t_.kind(after) == TokenKind::Word && !isStructuralKeyword(t_, after))))
            item.keys = {identifierKey(t_, after)};
        return item;
    }

    // Records the "(" of each (+) marker. Subqueries are skipped because the SelectBlock for their
    // own SELECT handles them. Other brackets are entered one token at a time, so a marker inside
    // a call's arguments is found.
    void collectMarkers(std::size_t begin, std::size_t end, std::vector<std::size_t>& markers) const {
        for (std::size_t k = begin; k < end; ++k) {
            if (!t_.isPunct(k, '(')) continue;
            if (const std::size_t close = t_.outerJoinMarkerEnd(k, end); close != npos) {
                markers.push_back(k);
                k = close;
            } else if (isSubquery(t_, k)) {
                k = t_.match(k);
            }
        }
    }

    std::vector<Condition> conditions(const JoinPlan& plan) {
        std::vector<std::pair<std::size_t, std::size_t>> parts;
        conjuncts(where_ + 1, whereEnd_, parts);
        std::vector<Condition> result;
        for (const auto& [begin, end] : parts) result.push_back(condition(plan, begin, end));
        return result;
    }

    // The operands of the AND at the top of [begin, end), with bracketed AND groups opened up,
    // since Oracle applies each of them on its own. AND binds tighter than OR, the AND of
    // BETWEEN belongs to it, and CASE ... END and brackets are single operands. (+) under an OR
    // is refused: no join can keep its meaning.
    void conjuncts(std::size_t begin, std::size_t end, std::vector<std::pair<std::size_t, std::size_t>>& out) {
        std::vector<std::size_t> ands;
        if (hasTopLevelOr(begin, end, ands)) {
            std::vector<std::size_t> markers;
            collectMarkers(begin, end, markers);
            if (!markers.empty()) t_.fail(markers.front(), "(+) is not allowed in an operand of OR or IN");
            out.emplace_back(begin, end);
            return;
        }
        // `end` is added as the last cut, so the loop also closes the final operand.
        ands.push_back(end);
        std::size_t from = begin;
        for (const std::size_t to : ands) {
            const std::size_t first = t_.nextSignificant(from, to);
            // Fails on an empty operand, as in "WHERE AND x" or a trailing AND.
            if (first == npos) t_.fail(to < t_.size() ? to : from, "AND without a condition");
            const std::size_t last = t_.prevSignificant(to, from);
            std::vector<std::size_t> innerAnds;
            if (t_.isPunct(first, '(') && t_.match(first) == last && !isSubquery(t_, first) &&
                !hasTopLevelOr(first + 1, last, innerAnds))
                conjuncts(first + 1, last, out);
            else
                out.emplace_back(from, to);  // an OR inside it is checked by condition()
            from = to + 1;
        }
    }

    // Whether [begin, end) is an OR at its top; otherwise `ands` receives its top-level ANDs.
    bool hasTopLevelOr(std::size_t begin, std::size_t end, std::vector<std::size_t>& ands) const {
        // Each BETWEEN takes the next AND as its own, so "x BETWEEN 1 AND 2 AND y" yields one
        // top-level AND.
        int pendingBetween = 0;
        for (std::size_t j = begin; j < end; ++j) {
            if (t_.isPunct(j, '(')) {
                j = t_.match(j);
            } else if (t_.isWord(j, "CASE")) {
                // caseEnd returns the token after END, so the loop's ++j lands there.
                j = caseEnd(t_, j, end) - 1;
            } else if (t_.isWord(j, "BETWEEN")) {
                ++pendingBetween;
            } else if (t_.isWord(j, "AND")) {
                if (pendingBetween > 0) --pendingBetween;
                else ands.push_back(j);
            } else if (t_.isWord(j, "OR")) {
                return true;
            }
        }
        return false;
    }

    // Walks the names in a condition that has markers. Unmarked qualified columns record the items
    // they depend on, and marked ones record the item being outer-joined. Exactly one outer item
    // must result. Example: "e.dept = d.id(+)" gives outer d and dependencies {e}.
    Condition condition(const JoinPlan& plan, std::size_t begin, std::size_t end) {
        Condition c{begin, end, -1, {}};
        std::vector<std::size_t> markers;
        collectMarkers(begin, end, markers);
        if (markers.empty()) return c;
        std::set<int> outer;
        for (std::size_t k = begin; k < end; ++k) {
            if (t_.isPunct(k, '(')) {
                // Marker brackets are skipped whole. Any other bracket skips only the "(" itself,
                // so the names inside it are still examined.
                if (const std::size_t close = t_.outerJoinMarkerEnd(k, end); close != npos) k = close;
                else if (isSubquery(t_, k))
                    t_.fail(k, "A column may not be outer-joined to a subquery");
                continue;
            }
            // Oracle forbids (+) under OR or IN, and no join could keep that meaning, so either
            // word anywhere in a marked condition fails.
            if (t_.isWord(k, "OR") || t_.isWord(k, "IN"))
                t_.fail(k, "(+) is not allowed in an operand of OR or IN");
            const TokenKind kind = t_.kind(k);
            if (kind != TokenKind::Word && kind != TokenKind::QuotedIdent) continue;
            const std::size_t prev = t_.prevSignificant(k, begin);
            // The later parts of a dotted name were handled with its first part.
            if (prev != npos && t_.isPunct(prev, '.')) continue;
            int parts = 0;
            const std::size_t nameEnd = dottedNameEnd(t_, k, end, parts);
            const std::size_t next = t_.nextSignificant(nameEnd, end);
            const bool marked = next != npos && t_.outerJoinMarkerEnd(next, end) != npos;
            const bool call = next != npos && t_.isPunct(next, '(') && !marked;
            // Calls and names with three or more parts are passed over, since a qualifier cannot
            // be read from them.
            if (call || parts >= 3) {
                k = nameEnd - 1;
                continue;
            }
            // A bare word is accepted only when it is a keyword or one of these values and carries
            // no marker. A bare column fails, because its table cannot be told.
            if (parts == 1) {
                static constexpr std::string_view kValues[] = {"NULL", "TRUE", "FALSE", "SYSDATE", "SYSTIMESTAMP",
                                                               "DATE", "TIMESTAMP", "INTERVAL", "USER"};
                const std::string word = upperAscii(t_.text(k));
                const bool value = kind == TokenKind::Word &&
                                   (isStructuralKeyword(t_, k) ||
                                    std::find(std::begin(kValues), std::end(kValues), word) != std::end(kValues));
                if (value && !marked) continue;
                t_.fail(k, "Column " + std::string(t_.text(k)) + " in an outer-join condition must name its table");
            }
            const std::string qualifier = identifierKey(t_, k);
            const int item = findItem(plan, qualifier);
            // An unknown qualifier, or one that matches more than one item (findItem gives -1 for
            // both), fails here.
            if (item < 0)
                t_.fail(k, "Table " + std::string(t_.text(k)) + " of an outer-join condition is not in the FROM clause");
            (marked ? outer : c.dependencies).insert(item);
            k = nameEnd - 1;
        }
        if (outer.size() != 1) t_.fail(markers.front(), "A condition may outer-join only one table");
        c.outer = *outer.begin();
        c.dependencies.erase(c.outer);
        return c;
    }

    static int findItem(const JoinPlan& plan, const std::string& key) {
        int found = -1;
        for (std::size_t i = 0; i < plan.items.size(); ++i)
            for (const auto& candidate : plan.items[i].keys)
                if (candidate == key) {
                    // A key that matches two different items counts as not found.
                    if (found >= 0 && found != static_cast<int>(i)) return -1;  // ambiguous
                    found = static_cast<int>(i);
                }
        return found;
    }

    // Groups each outer item with what it depends on, then orders every group so that an outer
    // item follows all the items it needs. Example: "a.x = b.x(+) AND b.y = c.y(+)" links b to a
    // and c to a. The order becomes a (not outer), then b (needs a), then c (needs b, placed
    // earlier in the same pass).
    void groupItems(JoinPlan& plan) {
        const int n = static_cast<int>(plan.items.size());
        plan.group.resize(n);
        std::iota(plan.group.begin(), plan.group.end(), 0);
        auto root = [&plan](int i) {
            while (plan.group[i] != i) i = plan.group[i] = plan.group[plan.group[i]];
            return i;
        };
        std::vector<std::set<int>> needs(n);
        std::vector<bool> isOuter(n, false);
        for (const auto& c : plan.conditions) {
            if (c.outer < 0) continue;
            isOuter[c.outer] = true;
            for (const int d : c.dependencies) {
                needs[c.outer].insert(d);
                plan.group[root(c.outer)] = root(d);
            }
        }
        for (int i = 0; i < n; ++i) {
            // An outer join that names no other table, such as "b.x(+) = 1", fails.
            if (isOuter[i] && needs[i].empty())
                t_.fail(plan.items[i].begin, "An outer join that names no other table is not supported");
        }
        for (int i = 0; i < n; ++i) plan.group[i] = root(i);
        plan.groupJoined.assign(n, false);
        plan.order.assign(n, {});
        for (int i = 0; i < n; ++i)
            if (isOuter[i]) plan.groupJoined[plan.group[i]] = true;
        std::vector<bool> placed(n, false);
        for (int i = 0; i < n; ++i)
            if (!isOuter[i]) {
                plan.order[plan.group[i]].push_back(i);
                placed[i] = true;
            }
        // Repeats passes until one places nothing. An item left unplaced then belongs to a cycle
        // of needs and fails below.
        for (bool progress = true; progress;) {
            progress = false;
            for (int i = 0; i < n; ++i) {
                if (placed[i] || !std::all_of(needs[i].begin(), needs[i].end(), [&](int d) { return placed[d]; }))
                    continue;
                plan.order[plan.group[i]].push_back(i);
                placed[i] = progress = true;
            }
        }
        for (int i = 0; i < n; ++i)
            if (!placed[i]) t_.fail(plan.items[i].begin, "Two tables are outer-joined to each other");
    }

    void blankMarker(std::size_t open) {
        const std::size_t close = t_.outerJoinMarkerEnd(open, t_.size());
        // Every token from the marker's "(" through its ")" becomes empty text.
        for (std::size_t k = open; k <= close; ++k) t_.replace(k, "");
    }

    // Writes FROM items in their original order. A group that holds an outer join is written once,
    // at the place of its first ordered member, as a chain: LEFT JOIN with ON for outer members,
    // CROSS JOIN for other members. Example: "FROM a\n  LEFT JOIN b ON (a.x = b.x)". The remaining
    // conditions follow as WHERE.
    static void write(const SqlText& t, const JoinPlan& plan, std::string& out) {
        out += "FROM ";
        bool firstItem = true;
        for (std::size_t i = 0; i < plan.items.size(); ++i) {
            const int group = plan.group[i];
            // Other members of a joined group were already written in the chain.
            if (plan.groupJoined[group] && plan.order[group].front() != static_cast<int>(i)) continue;
            if (!firstItem) out += ", ";
            firstItem = false;
            if (!plan.groupJoined[group]) {
                emitTrimmed(t, plan.items[i].begin, plan.items[i].end, out);
                continue;
            }
            bool firstMember = true;
            for (const int member : plan.order[group]) {
                const auto& item = plan.items[member];
                bool outer = false;
                for (const auto& c : plan.conditions) outer |= c.outer == member;
                if (!firstMember) out += outer ? "\n  LEFT JOIN " : "\n  CROSS JOIN ";
                firstMember = false;
                emitTrimmed(t, item.begin, item.end, out);
                if (!outer) continue;
                out += " ON ";
                bool firstCondition = true;
                for (const auto& c : plan.conditions) {
                    if (c.outer != member) continue;
                    if (!firstCondition) out += " AND ";
                    firstCondition = false;
                    // Each ON condition is bracketed, so an OR inside it stays bound to that
                    // condition once the conditions are joined with AND.
                    out += "(";
                    emitTrimmed(t, c.begin, c.end, out);
                    out += ")";
                }
            }
        }
        bool firstCondition = true;
        for (const auto& c : plan.conditions) {
            // Outer-join conditions moved into ON. The others filter after the joins.
            if (c.outer >= 0) continue;
            out += firstCondition ? "\nWHERE " : " AND ";
            firstCondition = false;
            emitTrimmed(t, c.begin, c.end, out);
        }
        // The text that follows the replaced range, such as GROUP, starts on a new line.
        out += "\n";
    }

    SqlText& t_;
    std::size_t select_, limit_;
    // These stay npos until findClauses finds the clauses.
    std::size_t from_ = npos, fromEnd_ = npos, where_ = npos, whereEnd_ = npos;
};

}  // namespace

// Rewrites every SELECT in [lo, hi), each bounded by the bracket that encloses it, or by hi at the
// top level. Outer blocks are visited before the blocks nested in them.
void rewriteSelectBlocks(SqlText& text, std::size_t lo, std::size_t hi) {
    std::vector<std::size_t> open;
    for (std::size_t i = lo; i < hi; ++i) {
        if (text.isPunct(i, '(')) {
            open.push_back(i);
        } else if (text.isPunct(i, ')')) {
            // A ")" with no "(" open in the range is ignored.
            if (!open.empty()) open.pop_back();
        } else if (text.isWord(i, "SELECT")) {
            const std::size_t limit = open.empty() ? hi : text.match(open.back());
            SelectBlock(text, i, limit).rewrite();
        }
    }
    // A (+) left without a replacement lay outside any rewritten WHERE, for example in the select
    // list or an ON clause, and fails.
    for (std::size_t i = lo; i < hi; ++i)
        if (text.outerJoinMarkerEnd(i, hi) != npos && !text.replacement(i))
            text.fail(i, "(+) is only understood in the WHERE clause of a query");
}

}  // namespace zulka::db::sql
