/*
 * Builds the matrix page from Tk widgets, fills it from the project service and carries the user's
 * edits back to that service. An add or a remove goes to the service first, and refresh() then
 * reads the lists and the result back, so that the page shows what the service holds rather than
 * what was typed. The map's point is kept between refreshes, which lets a resize of the canvas
 * redraw the map without asking the service. build() has to run before refresh(), because
 * refresh() dereferences the widgets that build() creates.
 */
#include "tralvo/presentation/views/matrix/matrix_view.hpp"

#include <exception>
#include <vector>

#include "tralvo/presentation/builders.hpp"
#include "tralvo/presentation/tk/call.hpp"
#include "tralvo/presentation/tk/paths.hpp"
#include "tralvo/presentation/views/flows/page_action.hpp"
#include "tralvo/presentation/views/flows/page_guards.hpp"
#include "tralvo/presentation/views/matrix/position_texts.hpp"
#include "tralvo/text/whitespace.hpp"

namespace tralvo::presentation {
namespace {

// How many strategies memory holds in `cell`; none without a project.
std::size_t strategy_count(const application::ProjectService& service, StrategyCell cell) {
    if (!service.has_active_project()) return 0;
    const domain::StrategyMap strategies = service.strategies();
    const std::vector<std::string>* items = strategies.find(code(cell));
    // A null from find() counts as zero, so a cell's first strategy still shows as a rise, from 0
    // to 1, when on_add_strategy() compares two counts.
    return items ? items->size() : 0;
}

}  // namespace

// --- Layout -------------------------------------------------------------------

void MatrixView::build() {
    configure_column(path(), 0, {.weight = 1});
    // The spare height goes to row 1, so the header keeps its natural height while the two columns
    // grow with the window.
    configure_row(path(), 1, {.weight = 1});
    grid(build_header(path()), {.row = 0, .column = 0, .sticky = Sticky::EW});

    const std::string columns = frame(path(), {.bg = theme().colors().bg});
    grid(columns, {.row = 1, .column = 0, .sticky = Sticky::NSEW, .pady = {14, 0}});
    // Tk holds the columns of one uniform group in proportion to their weights, so equal weights
    // keep both halves equally wide whatever their contents ask for.
    for (int column = 0; column < 2; ++column)
        configure_column(columns, column, {.weight = 1, .uniform = "matrix-main"});
    configure_row(columns, 0, {.weight = 1});

    build_quadrant(columns);
    build_info_panel(columns);
}

void MatrixView::build_quadrant(const std::string& columns) {
    map_card_ = tk::create<RoundedCard>(columns, theme(), RoundedCardOptions{.padding = 10});
    grid(map_card_->path(), {.row = 0, .column = 0, .sticky = Sticky::NSEW});
    canvas_ = tk::new_path(map_card_->body());
    // With no border and no highlight ring the whole widget is drawing area, so the window size
    // that draw_quadrant() reads is also the range of visible canvas coordinates.
    tk::call("canvas", canvas_, "-width", MIN_CANVAS_SIZE, "-height", MIN_CANVAS_SIZE, "-bg",
             theme().colors().surface, "-highlightthickness", 0, "-bd", 0);
    pack(canvas_, {.fill = Fill::Both, .expand = true});
    // Tk sends this event when the canvas gets its first size and at later changes of size, so a
    // map asked for before the window was laid out still gets drawn. Creating items leaves the
    // requested size of the canvas alone, so the drawing does not set off the event again. While
    // there is no point the redraw comes to nothing.
    bind_on(canvas_, "<Configure>", [this] { draw_quadrant(); });
}

void MatrixView::build_info_panel(const std::string& columns) {
    panel_ = tk::create<ScrollableFrame>(columns, ScrollableFrameOptions{
                                                      .bg = theme().colors().bg,
                                                      .scrollbar_gap = 4,
                                                      .wheel = WheelScope::PointerInside,
                                                  });
    grid(panel_->path(), {.row = 0, .column = 1, .sticky = Sticky::NSEW, .padx = {12, 0}});

    card_ = tk::create<PositionCard>(panel_->inner(), theme());
    grid(card_->path(), {.row = 0, .column = 0, .sticky = Sticky::EW});

    // The handlers receive the cell as an argument, so one pair serves all four sections.
    editor_ = tk::create<StrategyEditor>(
        panel_->inner(), theme(),
        StrategyEditorHandlers{
            .add = guarded([this](StrategyCell cell) { on_add_strategy(cell); }),
            .remove =
                guarded([this](StrategyCell cell, int index) { on_remove_strategy(cell, index); }),
        });
    grid(editor_->path(), {.row = 1, .column = 0, .sticky = Sticky::EW, .pady = {10, 0}});
}

// --- Refresh ------------------------------------------------------------------

void MatrixView::refresh() {
    // Without a project each part is emptied explicitly, or it would go on showing the project
    // that was open before.
    if (!service().has_active_project()) {
        for (const auto& section : editor_->sections())
            section->render({});
        card_->show(PositionTexts{});
        clear_quadrant();
        set_header_note(std::string(NO_PROJECT_NOTE));
        return;
    }

    const domain::StrategyMap strategies = service().strategies();
    for (const auto& section : editor_->sections()) {
        // A cell with no entry in the map is rendered as an empty list rather than skipped;
        // skipped, it would keep the rows of the previous refresh.
        const std::vector<std::string>* items = strategies.find(code(section->cell()));
        section->render(items ? *items : std::vector<std::string>{});
    }

    const std::optional<application::SwotResultDTO> result = service().result();
    if (!result) {
        clear_quadrant();
        return;
    }
    // The point is stored before the drawing because draw_quadrant() takes no argument and reads
    // it from the member, as it does again at each resize.
    point_ = QuadrantPoint{result->x, result->y, result->quadrant_label};
    draw_quadrant();
    card_->show(position_texts(*result));
    set_header_note(main_strategy_text(result->strategy));
}

void MatrixView::draw_quadrant() {
    // Canvas items keep their old coordinates when the widget changes size, so the map is rebuilt
    // from nothing. Without the delete, each redraw would pile another set of items on the last.
    tk::call(canvas_, "delete", "all");
    // Until Tk has laid the window out its width and height are 1, which is below MIN_CANVAS_SIZE:
    // quadrant_map() then returns no items, and the map waits for the resize event.
    draw_canvas_items(canvas_, quadrant_map({winfo(WindowMetric::Width, canvas_),
                                             winfo(WindowMetric::Height, canvas_)},
                                            point_, theme().colors(), tk_text_measure(canvas_)));
}

void MatrixView::clear_quadrant() {
    // Deleting the items is not enough: with the point still set, the next resize would draw the
    // old map again.
    point_.reset();
    tk::call(canvas_, "delete", "all");
}

// --- Actions ------------------------------------------------------------------

void MatrixView::on_add_strategy(StrategyCell cell) {
    // Stripping comes before the test, so an entry of nothing but blanks ends here and never
    // reaches the service.
    const std::string text = text::strip(editor_->section(cell).entry_text().get());
    if (text.empty()) return;
    // The error dialog waits; keep the dialogs for the call.
    const std::shared_ptr<Dialogs> dialogs = this->dialogs();
    // Taken before the call, this count tells afterwards whether the strategy reached memory even
    // if an error was shown. Going from 2 to 3 means it did and the entry is cleared; staying at 2
    // means it was refused and the text remains.
    const std::size_t before = strategy_count(service(), cell);
    const bool saved = attempt<std::exception>(*dialogs, path(), "Gagal menyimpan",
                                               [&] { service().add_strategy(code(cell), text); });
    // Events are still handled while the error dialog waits, so the page may be gone when
    // attempt() returns. The lines below use its widgets and must stay behind this check.
    if (!alive()) return;
    // A strategy whose save failed is in memory all the same: it shows, and
    // the entry no longer offers it. A refused one stays in the entry.
    if (strategy_count(service(), cell) > before) editor_->section(cell).entry_text().set("");
    refresh();
    // A failed save is not announced, even where the strategy is already in memory and on the
    // page.
    if (saved) notify_change();
}

void MatrixView::on_remove_strategy(StrategyCell cell, int index) {
    // The refresh may destroy the delete button that runs this.
    try {
        service().remove_strategy(code(cell), index);
    } catch (...) {
        // The service may have dropped the entry before its save failed:
        // show the lists as they are in memory, then let the error go on.
        refresh();
        // The bare throw passes on the same exception and skips notify_change(); reporting it is
        // left to the guarded() wrapper set up in build_info_panel().
        throw;
    }
    // A removal moves the later strategies down by one, so the rows must be rebuilt before the
    // next click: once index 0 of three is gone, the former index 1 is index 0.
    refresh();
    notify_change();
}

// --- Guide --------------------------------------------------------------------

std::string MatrixView::guide_intro() const {
    return "Halaman ini menempatkan proyek pada satu kuadran strategi, lalu menampung rumusan "
           "strategi untuk setiap sel matriks.";
}

GuideBlocks MatrixView::guide_blocks() const {
    // These directions and colours have to stay in step with quadrant_map(), which puts positive X
    // to the right and positive Y at the top, and with the palette's cell colours.
    return {
        GuideBlock::heading("Cara membaca peta kuadran"),
        GuideBlock::paragraph(
            "Titik hitam menandai posisi proyek. Sumbu mendatar adalah X (kekuatan dikurangi "
            "kelemahan): makin ke kanan, makin kuat kondisi internalnya. Sumbu tegak adalah Y "
            "(peluang dikurangi ancaman): makin ke atas, makin besar dukungan dari luar."),
        GuideBlock::paragraph(
            "Warna tiap petak menunjukkan kuadrannya \u2014 hijau kanan-atas strategi menyerang, "
            "oranye kanan-bawah menyebar, biru kiri-atas pembenahan, dan ungu kiri-bawah "
            "bertahan. Panel Posisi Strategi di sebelah kanan menyebut kuadran yang berlaku "
            "beserta angka X, Y, dan total tiap kategori."),
        GuideBlock::heading("Arti kuadran"),
        KUADRAN_BLOCK,
        GuideBlock::heading("Cara menyusun strategi"),
        GuideBlock::paragraph(
            "Setiap sel matriks memiliki kotak daftar sendiri. Tulis satu rumusan strategi pada "
            "kolom isian di bawah daftar, lalu tekan Enter atau tombol tambah. Untuk membuang "
            "satu rumusan, tekan tombol hapus pada baris rumusan itu."),
        GuideBlock::paragraph(
            "Isi minimal sel yang sesuai dengan kuadran proyek; sel lain boleh dibiarkan kosong. "
            "Seluruh rumusan ini ikut terpakai saat Anda mengekspor strategi pada halaman Hasil."),
    };
}

}  // namespace tralvo::presentation
