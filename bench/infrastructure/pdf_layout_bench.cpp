// Layout cost of the PDF engine against the size of its input: a long
// paragraph split over many pages and a long score table with a repeated
// header. Both should grow linearly.

#include <string>

#include <benchmark/benchmark.h>

#include "tralvo/infrastructure/pdf/frame_flow.hpp"

namespace tralvo::infrastructure::pdf {
namespace {

// Takes every call and keeps nothing, so only layout is measured.
class DiscardingCanvas final : public Canvas {
  public:
    // The page count is the only thing the canvas remembers, and it shows how far the input
    // spread.
    void page_begin(double, double) override { ++pages; }
    void page_end() override {}
    void save_state() override {}
    void restore_state() override {}
    void fill_rgb(Color) override {}
    void stroke_rgb(Color) override {}
    void line_width(double) override {}
    void dash(std::span<const std::uint16_t>) override {}
    void rect_fill(double, double, double, double) override {}
    void line(double, double, double, double) override {}
    void circle_fill_stroke(double, double, double) override {}
    // Handing the runs to the benchmark library keeps the compiler from dropping the work of
    // building them as unused.
    void text(double, double, const std::vector<TextRun>& runs) override {
        benchmark::DoNotOptimize(runs.data());
    }

    int pages = 0;
};

const PageGeometry kGeometry = PageGeometry::a4(1.6 * kCm);

// Repeats the sentence until it holds at least `chars` bytes, then cuts it back to a space. The
// size is in bytes, not characters: in UTF-8 the dash takes three and each sigma two.
std::string strategy_text(std::size_t chars) {
    const std::string words =
        "Memperkuat kemitraan dengan pemasok lokal \u2014 biaya \u03A3S \u2212 \u03A3W tetap "
        "terkendali. ";
    std::string text;
    while (text.size() < chars)
        text += words;
    // Cutting at a space cannot split a multi-byte character. The first space is at index 10, so
    // `chars` must be at least 10: below that the search finds nothing and resize throws.
    text.resize(text.find_last_of(' ', chars));
    return text;
}

void BM_LongParagraph(benchmark::State& state) {
    ParagraphStyle body;
    body.font_size = 9.5;
    body.leading = 13.0;
    const std::string text = strategy_text(static_cast<std::size_t>(state.range(0)));
    int pages = 0;
    for (auto _ : state) {
        DiscardingCanvas canvas;
        // The Paragraph is made inside the loop, so its construction is timed together with the
        // layout; the text itself was built beforehand.
        layout_story({Paragraph(text, body)}, kGeometry, canvas, nullptr);
        pages = canvas.pages;
    }
    state.counters["pages"] = pages;
    // N is the requested size, which the text may miss by part of a word.
    state.SetComplexityN(state.range(0));
}
// The sizes double at each step, so linear layout doubles the time as well; the fit reports how
// far the measurements stray from that.
BENCHMARK(BM_LongParagraph)
    ->Arg(10000)
    ->Arg(20000)
    ->Arg(40000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

Table score_table(int rows) {
    ParagraphStyle cell;
    cell.font_size = 8.5;
    cell.leading = 11.0;
    ParagraphStyle right = cell;
    right.alignment = Alignment::right;
    ParagraphStyle header = cell;
    header.font = Font::helvetica_bold;
    // White text is readable only on the dark background that the style below gives row 0.
    header.text_color = kWhite;

    std::vector<std::vector<Cell>> cells;
    std::vector<Cell> head;
    // These titles, the cells of each body row and the column widths share one order and must
    // change together.
    for (const char* title : {"Kode", "Kategori", "Faktor", "Bobot", "Rating", "Skor"}) {
        head.emplace_back(Paragraph(title, header));
    }
    cells.push_back(std::move(head));
    for (int i = 0; i < rows; ++i) {
        cells.push_back(
            {Cell(Paragraph("S", cell)), Cell(Paragraph("Kekuatan", cell)),
             Cell(Paragraph("Jaringan distribusi luas nomor " + std::to_string(i), cell)),
             Cell(Paragraph("0,1667", right)), Cell(Paragraph("3,5000", right)),
             Cell(Paragraph("0,5833", right))});
    }
    // The six width shares add up to 1.00, so the table fills the text width exactly.
    const double w = kGeometry.text_width();
    // Row 0 is the header with its own background, so the alternating colours start at row 1.
    const TableStyle style = {
        BackgroundCommand{{0, 0, -1, 0}, hex_color("#86198f")},
        GridCommand{{}, 0.5, hex_color("#d1d1d9")},
        VAlignCommand{{}, VAlign::middle},
        PaddingCommand{{}, Side::left, 6.0},
        PaddingCommand{{}, Side::right, 6.0},
        PaddingCommand{{}, Side::top, 4.0},
        PaddingCommand{{}, Side::bottom, 4.0},
        RowBackgroundsCommand{{0, 1, -1, -1}, {kWhite, hex_color("#faf5fc")}},
    };
    return Table(std::move(cells), {0.07 * w, 0.16 * w, 0.45 * w, 0.11 * w, 0.11 * w, 0.10 * w},
                 style, 1);
}

void BM_LongTable(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    int pages = 0;
    for (auto _ : state) {
        Story story;
        // The table is rebuilt in each iteration, so the measured time covers making its cells as
        // well as laying them out.
        story.emplace_back(score_table(rows));
        // A fresh canvas starts from zero, so the counter holds the pages of one layout, not the
        // sum over all iterations.
        DiscardingCanvas canvas;
        layout_story(story, kGeometry, canvas, nullptr);
        pages = canvas.pages;
    }
    state.counters["pages"] = pages;
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_LongTable)
    ->Arg(2000)
    ->Arg(4000)
    ->Arg(8000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

}  // namespace
}  // namespace tralvo::infrastructure::pdf
