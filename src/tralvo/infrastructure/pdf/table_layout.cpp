/*
 * Turns a table into measured rows and draws any selection of them. The constructor first settles
 * the cell styles from the commands, then lays out the contents, then takes the row heights, since
 * each step reads the one before. Drawing works on a list of row pointers, so a page can show
 * header rows followed by later rows, or by a row made by split_row. Such a row is tied to its
 * styles, backgrounds and grid lines by source_row, while its place on the page comes from its
 * position in the list. Nested tables go through the same layout and drawing recursively.
 */
#include "tralvo/infrastructure/pdf/table_layout.hpp"

#include <algorithm>
#include <numeric>

#include "tralvo/infrastructure/pdf/font_metrics.hpp"
#include "tralvo/infrastructure/pdf/layout_tolerance.hpp"
#include "tralvo/infrastructure/pdf/text_runs.hpp"

namespace tralvo::infrastructure::pdf {
namespace {

// Column and row limits of a range after negative indices are resolved; both ends are inclusive
// and lie inside the table.
struct Bounds {
    std::size_t first_col;
    std::size_t first_row;
    std::size_t last_col;
    std::size_t last_row;

    bool has_row(std::size_t row) const noexcept { return row >= first_row && row <= last_row; }
};

// The cells a range reaches in a table of `cols` × `rows`, if any.
std::optional<Bounds> resolve(const CellRange& range, std::size_t cols, std::size_t rows) {
    // Resolves one axis and clamps it to the table. With 4 columns, 1 to −1 becomes 1 to 3, and −9
    // to 9 becomes 0 to 3. A range wholly outside, a reversed one, or an axis with no cells ends
    // with a > b and gives nothing.
    const auto axis = [](int first, int last,
                         std::size_t n) -> std::optional<std::pair<long, long>> {
        const long count = static_cast<long>(n);
        const long a = std::max(first < 0 ? count + first : first, 0L);
        const long b = std::min(last < 0 ? count + last : static_cast<long>(last), count - 1);
        if (a > b) return std::nullopt;
        return std::pair{a, b};
    };
    const auto c = axis(range.first_col, range.last_col, cols);
    const auto r = axis(range.first_row, range.last_row, rows);
    if (!c || !r) return std::nullopt;
    return Bounds{static_cast<std::size_t>(c->first), static_cast<std::size_t>(r->first),
                  static_cast<std::size_t>(c->second), static_cast<std::size_t>(r->second)};
}

const CellRange& range_of(const TableCommand& command) {
    // Works for each command type because all of them name their range `range`; a new command must
    // do the same. The reference points into `command`.
    return std::visit([](const auto& c) -> const CellRange& { return c.range; }, command);
}

// Calls `f(first, last)` for every stretch of consecutive drawn rows that
// come from the rows `bounds` reaches.
template <typename F>
void for_each_stretch(std::span<const LaidRow* const> rows, const Bounds& bounds, F&& f) {
    // The indices passed to `f` are positions in `rows`, not table rows. If rows 0, 5 and 6 are
    // drawn and the range covers 5 to 6, the call is f(1, 2). If it covers 0 to 6, the call is
    // f(0, 2), because neighbours on the page count as consecutive even when table rows between
    // them are absent.
    std::size_t i = 0;
    while (i < rows.size()) {
        if (!bounds.has_row(rows[i]->source_row)) {
            ++i;
            continue;
        }
        std::size_t j = i;
        while (j + 1 < rows.size() && bounds.has_row(rows[j + 1]->source_row))
            ++j;
        f(i, j);
        i = j + 1;
    }
}

// Helvetica 10 on a 12 pt leading, one line per "\n"-separated part.
TextBlock plain_text(const std::string& text, Alignment align) {
    ParagraphStyle style;
    style.alignment = align;
    std::vector<TextLine> lines;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find('\n', start);
        // On the last part `end` is npos, and substr cuts the oversized count down to what
        // remains. An empty string thus still yields one empty line, and a trailing "\n" adds
        // another, so both take up height.
        std::vector<TextRun> runs = encode_text(std::string_view(text).substr(start, end - start),
                                                style.font, style.font_size);
        const double width = FontMetrics::standard().width(runs);
        lines.push_back(TextLine{std::move(runs), width});
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return TextBlock(std::move(lines), std::move(style));
}

bool has_content(const LaidCell& cell) {
    // A block without lines, as a cut can leave behind, counts as empty; otherwise split_row would
    // take moving it for progress.
    if (const auto* block = std::get_if<TextBlock>(&cell.content)) return block->line_count() > 0;
    return !std::holds_alternative<std::monostate>(cell.content);
}

LaidCell lay_out_cell(const Cell& cell, const CellStyle& style, double col_width) {
    // The width left for text; tables and drawings ignore it and report their own.
    const double inner = col_width - style.left_padding - style.right_padding;
    struct Visitor {
        const CellStyle& style;
        double inner;

        LaidCell operator()(std::monostate) const { return {}; }
        LaidCell operator()(const std::string& text) const {
            TextBlock block = plain_text(text, style.align);
            const double height = block.height();
            // The width recorded is the whole inner width, not that of the longest line. In a 100
            // pt column padded 6 and 6 it is 88, so draw_cell arrives at x = cx + 6 for all three
            // alignments, and TextBlock::draw aligns the lines one by one.
            return {std::move(block), inner, height};
        }
        LaidCell operator()(const Paragraph& paragraph) const {
            TextBlock block = paragraph.wrap(inner);
            const double height = block.height();
            return {std::move(block), inner, height};
        }
        LaidCell operator()(const std::shared_ptr<const Table>& table) const {
            // Lays out the nested table completely, including tables inside its own cells.
            auto nested = std::make_shared<const TableLayout>(*table);
            const double width = nested->width();
            const double height = nested->height();
            return {std::move(nested), width, height};
        }
        LaidCell operator()(const Drawing& drawing) const {
            return {drawing, drawing.width(), drawing.height()};
        }
    };
    return std::visit(Visitor{style, inner}, cell.content());
}

}  // namespace

TableLayout::TableLayout(const Table& table)
    : col_widths_(table.col_widths()),
      commands_(table.style()),
      header_rows_(std::min(static_cast<std::size_t>(table.repeat_rows()), table.rows().size())) {
    const std::size_t cols = col_widths_.size();
    const std::size_t row_count = table.rows().size();
    styles_.assign(cols * row_count, CellStyle{});
    // Walking the commands in order lets a later one overwrite just the property it sets: a left
    // padding of 10 followed by a right padding of 2 leaves both in force.
    for (const TableCommand& command : commands_) {
        const auto bounds = resolve(range_of(command), cols, row_count);
        if (!bounds) continue;
        for (std::size_t r = bounds->first_row; r <= bounds->last_row; ++r) {
            for (std::size_t c = bounds->first_col; c <= bounds->last_col; ++c) {
                CellStyle& style = styles_[r * cols + c];
                // Grid and background commands match none of these branches; they leave the style
                // alone and are read from commands_ when drawing.
                if (const auto* v = std::get_if<VAlignCommand>(&command)) {
                    style.valign = v->align;
                } else if (const auto* a = std::get_if<AlignCommand>(&command)) {
                    style.align = a->align;
                } else if (const auto* p = std::get_if<PaddingCommand>(&command)) {
                    switch (p->side) {
                        case Side::left:
                            style.left_padding = p->value;
                            break;
                        case Side::right:
                            style.right_padding = p->value;
                            break;
                        case Side::top:
                            style.top_padding = p->value;
                            break;
                        case Side::bottom:
                            style.bottom_padding = p->value;
                            break;
                    }
                }
            }
        }
    }
    rows_.reserve(row_count);
    for (std::size_t r = 0; r < row_count; ++r) {
        LaidRow row{r, {}, 0.0};
        row.cells.reserve(cols);
        for (std::size_t c = 0; c < cols; ++c) {
            // Needs the finished styles, because paddings decide the wrapping width and the
            // alignment goes into plain text blocks.
            row.cells.push_back(lay_out_cell(table.rows()[r][c], cell_style(c, r), col_widths_[c]));
        }
        row.height = row_height(row);
        rows_.push_back(std::move(row));
    }
}

double TableLayout::width() const noexcept {
    return std::accumulate(col_widths_.begin(), col_widths_.end(), 0.0);
}

double TableLayout::height() const noexcept {
    double total = 0.0;
    for (const auto& row : rows_)
        total += row.height;
    return total;
}

double TableLayout::row_height(const LaidRow& row) const noexcept {
    double height = 0.0;
    for (std::size_t c = 0; c < row.cells.size(); ++c) {
        const CellStyle& style = cell_style(c, row.source_row);
        // A cell without content still adds its paddings, so with the default 3 and 3 a row of
        // empty cells is 6 high. A row without cells is 0 high.
        height = std::max(height, row.cells[c].height + style.top_padding + style.bottom_padding);
    }
    return height;
}

std::optional<std::pair<LaidRow, LaidRow>> TableLayout::split_row(const LaidRow& row,
                                                                  double height) const {
    LaidRow first{row.source_row, {}, 0.0};
    LaidRow rest{row.source_row, {}, 0.0};
    bool progress = false;
    for (std::size_t c = 0; c < row.cells.size(); ++c) {
        const LaidCell& cell = row.cells[c];
        const CellStyle& style = cell_style(c, row.source_row);
        // Paddings are taken off per cell, so cells of one row may give different numbers of lines
        // to the first part.
        const double inner = height - style.top_padding - style.bottom_padding;
        const auto* block = std::get_if<TextBlock>(&cell.content);
        // A cell that fits goes whole into the first part and leaves an empty cell behind, which
        // keeps the column positions of both parts in step with the styles.
        if (cell.height <= inner + kLayoutTolerance) {
            progress = progress || has_content(cell);
            first.cells.push_back(cell);
            rest.cells.emplace_back();
        } else if (block != nullptr) {
            // In 50 pt with paddings of 3 and 3, 44 remain, which takes three lines on a 12 pt
            // leading. With no line fitting, the head is an empty block and the tail holds all the
            // text.
            const std::size_t lines = block->lines_fitting(inner);
            progress = progress || lines > 0;
            auto [head, tail] = block->split_at(lines);
            const double head_height = head.height();
            const double tail_height = tail.height();
            first.cells.push_back(LaidCell{std::move(head), cell.width, head_height});
            rest.cells.push_back(LaidCell{std::move(tail), cell.width, tail_height});
        } else {
            return std::nullopt;  // a table or drawing taller than the space
        }
    }
    // Without progress the rest would equal the row given, and a caller cutting again and again
    // would never finish.
    if (!progress) return std::nullopt;
    // Both parts carry full paddings, so together they are higher than the row was: ten 12 pt
    // lines make 126, but cut after three they make 42 and 90, which is 132.
    first.height = row_height(first);
    rest.height = row_height(rest);
    return std::pair{std::move(first), std::move(rest)};
}

void TableLayout::draw(Canvas& canvas, double x, double top,
                       std::span<const LaidRow* const> rows) const {
    // Edges rather than cells: one more entry than there are columns. Widths 50 and 70 from x =
    // 100 give 100, 150, 220.
    std::vector<double> xs{x};
    for (const double w : col_widths_)
        xs.push_back(xs.back() + w);
    // Falling values, since y grows upwards; row i lies between tops[i] and tops[i + 1].
    std::vector<double> tops{top};
    for (const LaidRow* row : rows)
        tops.push_back(tops.back() - row->height);

    // Later drawing covers earlier drawing, so fills must precede the contents and grid lines come
    // last to stay visible over both.
    draw_backgrounds(canvas, rows, xs, tops);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const LaidRow& row = *rows[i];
        for (std::size_t c = 0; c < row.cells.size(); ++c) {
            draw_cell(canvas, row.cells[c], cell_style(c, row.source_row), xs[c], col_widths_[c],
                      tops[i + 1], row.height);
        }
    }
    draw_grid(canvas, rows, xs, tops);
}

void TableLayout::draw_backgrounds(Canvas& canvas, std::span<const LaidRow* const> rows,
                                   std::span<const double> xs, std::span<const double> tops) const {
    for (const TableCommand& command : commands_) {
        // Resolved against the whole table, not the rows being drawn, so that −1 means the table's
        // last row on every page.
        const auto bounds = resolve(range_of(command), col_widths_.size(), rows_.size());
        if (!bounds) continue;
        const double left = xs[bounds->first_col];
        const double width = xs[bounds->last_col + 1] - left;
        if (const auto* fill = std::get_if<BackgroundCommand>(&command)) {
            canvas.fill_rgb(fill->color);
            for_each_stretch(rows, *bounds, [&](std::size_t first, std::size_t last) {
                // One rectangle spans the whole stretch; its y is the lower edge of the last row.
                canvas.rect_fill(left, tops[last + 1], width, tops[first] - tops[last + 1]);
            });
        } else if (const auto* cycle = std::get_if<RowBackgroundsCommand>(&command)) {
            // The remainder below would divide by zero.
            if (cycle->colors.empty()) continue;
            for (std::size_t i = 0; i < rows.size(); ++i) {
                const std::size_t source = rows[i]->source_row;
                if (!bounds->has_row(source)) continue;
                // Counted from the source row, not from the position on the page. For a range
                // starting at row 1 with two colours, row 4 takes index (4 − 1) % 2 = 1 wherever
                // it is drawn, and both parts of a cut row match.
                canvas.fill_rgb(cycle->colors[(source - bounds->first_row) % cycle->colors.size()]);
                canvas.rect_fill(left, tops[i + 1], width, tops[i] - tops[i + 1]);
            }
        }
    }
}

void TableLayout::draw_grid(Canvas& canvas, std::span<const LaidRow* const> rows,
                            std::span<const double> xs, std::span<const double> tops) const {
    for (const TableCommand& command : commands_) {
        const auto* grid = std::get_if<GridCommand>(&command);
        if (grid == nullptr) continue;
        const auto bounds = resolve(grid->range, col_widths_.size(), rows_.size());
        if (!bounds) continue;
        canvas.stroke_rgb(grid->color);
        canvas.line_width(grid->width);
        // The dash pattern belongs to the graphics state, so one set earlier would otherwise carry
        // over to the grid.
        canvas.dash({});
        const double left = xs[bounds->first_col];
        const double right = xs[bounds->last_col + 1];
        for_each_stretch(rows, *bounds, [&](std::size_t first, std::size_t last) {
            // Runs to last + 1 to include the lower edge: three rows need four lines. Each part of
            // a table is closed at its top and bottom in this way.
            for (std::size_t i = first; i <= last + 1; ++i)
                canvas.line(left, tops[i], right, tops[i]);
            // The verticals cover just this stretch and do not cross drawn rows outside the range.
            for (std::size_t c = bounds->first_col; c <= bounds->last_col + 1; ++c) {
                canvas.line(xs[c], tops[first], xs[c], tops[last + 1]);
            }
        });
    }
}

void TableLayout::draw_cell(Canvas& canvas, const LaidCell& cell, const CellStyle& style, double cx,
                            double cw, double ry, double rh) const {
    if (std::holds_alternative<std::monostate>(cell.content)) return;
    // `cx` and `ry` are the cell's left and bottom edges. A drawing 30 wide, set right in an 80 pt
    // column at 100 with padding 6, starts at 100 + 80 − 6 − 30 = 144.
    double x = cx + style.left_padding;
    switch (style.align) {
        case Alignment::left:
            break;
        case Alignment::right:
            x = cx + cw - style.right_padding - cell.width;
            break;
        case Alignment::centre:
            x = cx + (cw + style.left_padding - style.right_padding - cell.width) / 2.0;
            break;
    }
    double y = ry + style.bottom_padding;
    switch (style.valign) {
        case VAlign::bottom:
            break;
        case VAlign::top:
            y = ry + rh - style.top_padding - cell.height;
            break;
        case VAlign::middle:
            // Centres between the paddings, not the row edges: a height of 40, paddings of 3 and
            // content 20 high give an offset of 10. Unequal paddings shift the content towards the
            // smaller one.
            y = ry + (style.bottom_padding + rh - style.top_padding - cell.height) / 2.0;
            break;
    }
    if (const auto* block = std::get_if<TextBlock>(&cell.content)) {
        block->draw(canvas, x, y, cell.width);
    } else if (const auto* nested =
                   std::get_if<std::shared_ptr<const TableLayout>>(&cell.content)) {
        // All rows are passed, because a nested table is not cut. The pointers stay valid since
        // the cell shares ownership of the nested layout, and draw() wants the top edge, hence y +
        // cell.height.
        std::vector<const LaidRow*> rows;
        for (const LaidRow& row : (*nested)->rows())
            rows.push_back(&row);
        (*nested)->draw(canvas, x, y + cell.height, rows);
    } else if (const auto* drawing = std::get_if<Drawing>(&cell.content)) {
        drawing->draw(canvas, x, y);
    }
}

}  // namespace tralvo::infrastructure::pdf
