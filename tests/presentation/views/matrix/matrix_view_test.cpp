// The matrix page over a real service and projects.json in a temporary
// folder: what it shows without a project and for the sample project, the
// map drawn on the canvas's own size, adding and removing strategies, the
// failures of both, the wheel over the position panel, and screenshots.

#include "tralvo/presentation/views/matrix/matrix_view.hpp"

#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tralvo/application/sample_data.hpp"
#include "tralvo/application/services/project_service.hpp"
#include "tralvo/domain/enums.hpp"
#include "tralvo/infrastructure/repositories/json_project_repository.hpp"
#include "tralvo/presentation/builders/labels.hpp"
#include "tralvo/presentation/tk/tk.hpp"
#include "tralvo/utils/logging_config.hpp"

#include "support/gui/gui_test.hpp"
#include "support/gui/input.hpp"
#include "support/gui/screenshot.hpp"
#include "support/gui/scripted_dialogs.hpp"
#include "support/gui/windows.hpp"
#include "support/identity_source.hpp"
#include "support/in_memory_repository.hpp"
#include "support/temp_dir.hpp"

namespace tralvo::presentation {
namespace {

namespace gui = test_support::gui;
using infrastructure::repositories::JsonProjectRepository;

// Drives the matrix page in a Tk window through generated clicks, keys and wheel turns. An action
// goes from the page to the service and on to the repository, and the tests look at each end
// separately: rows() reads the text drawn on the canvases, stored() reads the file afresh, and the
// scripted dialogs and changes_ show what was reported. A failed save can thus leave memory, and
// with it the page, ahead of the file. Tk applies sizes only while it handles events, so update()
// has to run before a size or a drawing is checked.
const std::string kNoProject = "Belum ada proyek aktif. Buat proyek terlebih dahulu.";

void update() {
    tk::Runtime::current().update();
}
std::string text(const std::string& label) {
    return tk::call(label, "cget", "-text").str();
}
// Gives the size as of the last layout; a window that has not been laid out yet reports 1.
int winfo(const char* what, const std::string& window) {
    return static_cast<int>(tk::call("winfo", what, window).to_int());
}

class MatrixViewTest : public gui::GuiTest {
  protected:
    void SetUp() override {
        GuiTest::SetUp();
        theme_.apply(ThemeMode::Light);
    }

    // The page shown in "." as the main window shows pages, refreshed.
    std::shared_ptr<MatrixView> open_page(application::ProjectService& service) {
        // The page comes back packed, laid out and filled from the active project, so a test
        // chooses its project before calling this.
        auto page = tk::create<MatrixView>(".", service, theme_);
        page->set_dialogs(dialogs_);
        // Captures the fixture, so the page must not report changes after the test object is gone.
        page->set_on_change([this] { ++changes_; });
        tk::call("pack", page->path(), "-fill", "both", "-expand", 1, "-padx", 20, "-pady", 16);
        // Lays the page out before the refresh, so that the map is drawn for the canvas's real
        // size.
        update();
        page->refresh();
        update();
        return page;
    }

    // The texts stored in projects.json, read by a repository of its own.
    std::vector<std::string> stored(std::string_view cell) const {
        // A new repository sees only what reached the file, not what the service holds in memory.
        JsonProjectRepository reader(file_);
        const std::vector<domain::Project> projects = reader.list_all();
        if (projects.empty()) return {};
        // Looks at the first project only, so it suits tests that store a single one. A cell
        // without an entry gives null, which becomes an empty list.
        const std::vector<std::string>* texts = projects.front().strategies.find(cell);
        return texts ? *texts : std::vector<std::string>{};
    }

    // Reads the drawn text, so the entries carry their numbers, as in "1. Satu".
    static std::vector<std::string> rows(const MatrixView& page, std::string_view cell) {
        std::vector<std::string> texts;
        for (const StrategyRow& row : section(page, cell).rows())
            texts.push_back(tk::call(row.canvas, "itemcget", row.text_item, "-text").str());
        return texts;
    }
    // A click on the delete button of row k of the cell.
    static void remove_row(const MatrixView& page, std::string_view cell, std::size_t k) {
        // k counts from 0, while the drawn numbers start at 1; a row that does not exist throws.
        const StrategyRow& row = section(page, cell).rows().at(k);
        // The button is a rectangle on the row's canvas, not a widget of its own, so the click
        // goes to its middle.
        gui::click(row.canvas, (row.button.x1 + row.button.x2) / 2,
                   (row.button.y1 + row.button.y2) / 2);
    }
    // The section of the cell whose code projects store as `cell`.
    static StrategyCellSection& section(const MatrixView& page, std::string_view cell) {
        for (const auto& s : page.strategy_editor().sections())
            if (code(s->cell()) == cell) return *s;
        // A mistyped cell code ends the test here instead of handing back a null section.
        throw std::out_of_range("no strategy cell " + std::string(cell));
    }
    // Tk lists the items from the lowest to the topmost, so a fixed index such as 0, 4 or 11 names
    // the same part after each full drawing.
    static std::vector<std::string> items(const MatrixView& page) {
        return tk::call(page.quadrant_canvas(), "find", "all").strings();
    }

    Theme theme_{"."};
    test_support::TempDir folder_;
    // Members are built in the order they are declared: the file's path needs folder_ and the
    // service needs file_, so these three must keep their order.
    std::filesystem::path file_ = folder_.path() / "projects.json";
    application::ProjectService service_{std::make_shared<JsonProjectRepository>(file_),
                                         {.identity_source = test_support::identity_source()}};
    std::shared_ptr<gui::ScriptedDialogs> dialogs_ = std::make_shared<gui::ScriptedDialogs>();
    int changes_ = 0;
};

TEST_F(MatrixViewTest, TheTitles) {
    auto page = open_page(service_);
    EXPECT_EQ(page->title(), "Matriks & Kuadran");
    EXPECT_EQ(text(page->header_title()), "Matriks & Kuadran");
    EXPECT_TRUE(page->guide_button()) << "the page always has its guide";
}

TEST_F(MatrixViewTest, BeforeTheFirstRefreshNothingIsRead) {
    // Created directly because open_page would refresh it.
    auto page = tk::create<MatrixView>(".", service_, theme_);
    tk::call("pack", page->path(), "-fill", "both", "-expand", 1);
    update();
    // The canvas has been laid out by now, but being given a size does not draw a map before there
    // is data.
    EXPECT_TRUE(items(*page).empty());
    EXPECT_FALSE(page->point());
    EXPECT_EQ(text(page->position_card().chip()), "Strategi utama: \u2014");
    for (const auto& s : page->strategy_editor().sections())
        EXPECT_TRUE(tk::call("winfo", "children", s->list_frame()).strings().empty());
}

TEST_F(MatrixViewTest, WithoutAProjectEverythingIsBlankAndAddingFails) {
    auto page = open_page(service_);
    for (const auto& s : page->strategy_editor().sections())
        EXPECT_EQ(text(s->empty_note()), "Belum ada strategi.") << code(s->cell());
    const PositionCard& card = page->position_card();
    EXPECT_EQ(text(card.quadrant_label()), "\u2014");
    EXPECT_EQ(text(card.chip()), "Strategi utama: \u2014");
    EXPECT_EQ(text(card.coords_label()), "");
    for (const std::string* box :
         {&card.ifas_box(), &card.efas_box(), &card.x_box(), &card.y_box()})
        EXPECT_EQ(text(*box), "\u2014");
    EXPECT_EQ(text(card.totals_label()), "");
    EXPECT_EQ(text(card.advice_label()), "");
    EXPECT_TRUE(items(*page).empty());
    EXPECT_EQ(text(page->header_note()), "Belum ada proyek aktif \u2014 buat proyek di Dasbor");

    // The blanks at both ends show whether a refused strategy stays exactly as typed, ready for
    // another try once a project exists.
    gui::type(section(*page, "WO").entry(), "  Rencana baru  ");
    gui::click(section(*page, "WO").add_button().path());
    EXPECT_EQ(dialogs_->errors(), (std::vector<gui::Shown>{{"Gagal menyimpan", kNoProject}}));
    EXPECT_EQ(dialogs_->calls().at(0).parent, page->path());
    EXPECT_EQ(section(*page, "WO").entry_text().get(), "  Rencana baru  ") << "kept, untrimmed";
    EXPECT_EQ(changes_, 0);
    // Neither opening the page nor the refused addition writes a file.
    EXPECT_FALSE(std::filesystem::exists(file_));
}

TEST_F(MatrixViewTest, TheSampleProjectInThePanelAndOnTheMap) {
    application::create_sample_project(service_);
    auto page = open_page(service_);
    const PositionCard& card = page->position_card();
    EXPECT_EQ(text(card.chip()), "Strategi utama: SO");
    EXPECT_EQ(text(page->header_note()), "Strategi utama: SO");
    EXPECT_EQ(text(card.quadrant_label()), "Agresif (SO)");
    // X is the strengths' total minus the weaknesses', Y the opportunities' minus the threats':
    // 19/12 - 11/12 = 2/3 and 21/12 - 14/12 = 7/12. The IFAS and EFAS boxes hold the sums instead,
    // 30/12 = 2.50 and 35/12 = 2.92.
    EXPECT_EQ(text(card.coords_label()), "X = 0.667   \u00b7   Y = 0.583");
    EXPECT_EQ(text(card.ifas_box()), "2.50");
    EXPECT_EQ(text(card.efas_box()), "2.92");
    EXPECT_EQ(text(card.x_box()), "0.667");
    EXPECT_EQ(text(card.y_box()), "0.583");
    EXPECT_EQ(
        text(card.totals_label()),
        "\u03a3S = 1.583   \u00b7   \u03a3W = 0.917\n\u03a3O = 1.750   \u00b7   \u03a3T = 1.167");
    EXPECT_EQ(text(card.advice_label()),
              std::string(domain::strategy_advice(domain::Quadrant::AGRESIF)));

    ASSERT_TRUE(page->point());
    // The point keeps the unrounded value; 0.667 exists only in the labels.
    EXPECT_NEAR(page->point()->x, 2.0 / 3, 1e-12);
    EXPECT_NEAR(page->point()->y, 7.0 / 12, 1e-12);
    EXPECT_EQ(page->point()->label, "Agresif (SO)");
    // Drawn at the canvas's own size, the dot in the top-right (SO) cell.
    const std::vector<std::string> ids = items(*page);
    // Asserted because the fixed indexes below need the complete drawing.
    ASSERT_EQ(ids.size(), 13u);
    // The lowest item is the SO cell, as left, top, right and bottom.
    const std::vector<double> so = [&] {
        std::vector<double> c;
        for (const tk::Obj& v : tk::call(page->quadrant_canvas(), "coords", ids[0]).elements())
            c.push_back(v.to_double());
        return c;
    }();
    const std::vector<std::string> dot =
        tk::call(page->quadrant_canvas(), "coords", ids[11]).strings();
    // Tk gives an oval by the corners of its box, so the centre is the mean of the two.
    const double px = (std::stod(dot[0]) + std::stod(dot[2])) / 2;
    const double py = (std::stod(dot[1]) + std::stod(dot[3])) / 2;
    EXPECT_GT(px, so[0]);
    EXPECT_LT(px, so[2]);
    // Canvas y grows downwards, so so[1] is the cell's upper edge.
    EXPECT_GT(py, so[1]);
    EXPECT_LT(py, so[3]);
    const int w = winfo("width", page->quadrant_canvas());
    const int h = winfo("height", page->quadrant_canvas());
    // The map is a square with the canvas's shorter side, and a cell takes half of it: a 400 by
    // 300 canvas gives cells of 150.
    EXPECT_DOUBLE_EQ(so[2] - so[0], std::min(w, h) / 2.0);

    for (const application::SampleStrategyCell& cell : application::SAMPLE_STRATEGIES)
        EXPECT_EQ(rows(*page, cell.cell),
                  (std::vector<std::string>{"1. " + std::string(cell.texts[0]),
                                            "2. " + std::string(cell.texts[1])}));
}

TEST_F(MatrixViewTest, TheMapIsDrawnOnlyWhileTheCanvasIsAtLeast220Square) {
    application::create_sample_project(service_);
    auto page = open_page(service_);
    ASSERT_EQ(items(*page).size(), 13u);
    // A narrow window leaves each column too narrow for the map.
    tk::call("wm", "geometry", ".", "460x700");
    // The resize reaches the canvas only here. The page is not refreshed, so it has to clear and
    // redraw the map on the resize itself.
    update();
    // Makes sure the window really became narrow enough, since otherwise the empty map would prove
    // nothing.
    ASSERT_LT(winfo("width", page->quadrant_canvas()), 220);
    EXPECT_TRUE(items(*page).empty());
    tk::call("wm", "geometry", ".", "1000x700");
    update();
    EXPECT_EQ(items(*page).size(), 13u);
    const std::vector<std::string> frame =
        tk::call(page->quadrant_canvas(), "coords", items(*page).at(4)).strings();
    const int w = winfo("width", page->quadrant_canvas());
    const int h = winfo("height", page->quadrant_canvas());
    // The spare length is split evenly on both sides: with a 400 by 300 canvas the frame starts at
    // x = 50 and y = 0.
    EXPECT_DOUBLE_EQ(std::stod(frame[0]), (w - std::min(w, h)) / 2.0);
    EXPECT_DOUBLE_EQ(std::stod(frame[1]), (h - std::min(w, h)) / 2.0);
}

TEST_F(MatrixViewTest, AddingTrimsSavesEmptiesTheEntryAndReports) {
    application::create_sample_project(service_);
    auto page = open_page(service_);
    StrategyCellSection& so = section(*page, "SO");

    gui::type(so.entry(), "   ");
    // The button and the Return key are two ways into the same addition, and both have to refuse
    // blanks.
    gui::click(so.add_button().path());
    gui::key(so.entry(), "Return");
    EXPECT_EQ(so.entry_text().get(), "   ") << "blanks are refused and stay";
    EXPECT_EQ(stored("SO").size(), 2u);
    EXPECT_TRUE(dialogs_->calls().empty());
    EXPECT_EQ(changes_, 0);

    // The refused blanks are still in the entry and would otherwise mix with the next text.
    so.entry_text().set("");
    gui::type(so.entry(), "  Buka  cabang baru  ");
    gui::click(so.add_button().path());
    EXPECT_EQ(so.entry_text().get(), "");
    EXPECT_EQ(rows(*page, "SO").back(), "3. Buka  cabang baru") << "inner blanks stay";
    EXPECT_EQ(stored("SO").back(), "Buka  cabang baru");
    EXPECT_EQ(changes_, 1);

    gui::type(section(*page, "WT").entry(), "Kurangi utang");
    gui::key(section(*page, "WT").entry(), "Return");
    // The sample project puts two strategies in each cell, so the new one is the third.
    EXPECT_EQ(rows(*page, "WT").size(), 3u);
    EXPECT_EQ(stored("WT").back(), "Kurangi utang");
    EXPECT_EQ(rows(*page, "SO").size(), 3u) << "only its own cell";
    EXPECT_EQ(changes_, 2);
    EXPECT_TRUE(dialogs_->calls().empty());
}

TEST_F(MatrixViewTest, RemovingTheSecondOfThreeRenumbersAndSaves) {
    service_.create_project({.name = "Proyek A"});
    for (const char* t : {"Satu", "Dua", "Tiga"})
        service_.add_strategy("ST", t);
    auto page = open_page(service_);
    EXPECT_EQ(rows(*page, "ST"), (std::vector<std::string>{"1. Satu", "2. Dua", "3. Tiga"}));

    // Index 1 is the second row, "Dua".
    remove_row(*page, "ST", 1);
    EXPECT_EQ(rows(*page, "ST"), (std::vector<std::string>{"1. Satu", "2. Tiga"}));
    EXPECT_EQ(stored("ST"), (std::vector<std::string>{"Satu", "Tiga"}));
    EXPECT_EQ(changes_, 1);

    // The same position now holds "Tiga". A button that kept its old index 2 would name an entry
    // that no longer exists.
    remove_row(*page, "ST", 1);
    EXPECT_EQ(stored("ST"), std::vector<std::string>{"Satu"}) << "the new second button: index 1";
    EXPECT_EQ(rows(*page, "ST"), std::vector<std::string>{"1. Satu"});
    EXPECT_TRUE(dialogs_->calls().empty()) << "no confirmation";
    EXPECT_EQ(changes_, 2);
}

TEST_F(MatrixViewTest, AFailedRemovalShowsNoDialogAndTheListsFollowMemory) {
    service_.create_project({.name = "Proyek A"});
    for (const char* t : {"Satu", "Dua", "Tiga"})
        service_.add_strategy("SO", t);
    auto page = open_page(service_);
    // Removed behind the page's back: its third button now names no entry.
    service_.remove_strategy("SO", 0);
    // Set up before the click, because the failure is reported in the log alone.
    utils::LogCapture log;
    // Memory now holds "Dua" and "Tiga" at 0 and 1, while the page still draws three rows. The
    // third button asks for index 2, and the message counts from 0 as well.
    remove_row(*page, "SO", 2);
    EXPECT_TRUE(log.contains("Strategi ke-2 tidak ditemukan pada sel SO"));
    EXPECT_TRUE(dialogs_->calls().empty());
    EXPECT_EQ(changes_, 0);
    EXPECT_EQ(rows(*page, "SO"), (std::vector<std::string>{"1. Dua", "2. Tiga"}))
        << "reloaded after the error";
}

// A strategy of any length, in projects.json before the page opens or typed
// into the entry in one go, shows without an X error (the program ended
// with X_CreatePixmap's BadAlloc at 3,000 characters): every window fits
// X's limit, the row shows the strategy's beginning, and the file holds it
// whole.
class LongStrategy : public MatrixViewTest, public ::testing::WithParamInterface<std::size_t> {};

TEST_P(LongStrategy, ShowsStoredOrTypedAndIsSavedWhole) {
    const std::size_t length = GetParam();
    std::string text;
    while (text.size() < length)
        text += "Rumusan strategi yang panjang sekali ";
    // Cuts the repeated sentence to the exact length. The text must not end in a blank, because
    // adding through the entry trims it and the comparison with the file would fail.
    text.resize(length);

    test_support::TempDir folder;
    const std::filesystem::path file = folder.path() / "projects.json";
    application::ProjectService service(std::make_shared<JsonProjectRepository>(file),
                                        {.identity_source = test_support::identity_source()});
    application::create_sample_project(service);
    service.add_strategy("SO", text);
    auto page = open_page(service);
    EXPECT_EQ(gui::windows_beyond_x(page->path()), std::vector<std::string>{});
    // The sample's two strategies come first, so the long one is number 3, here and in WT below.
    const std::string shown = "3. " + shown_text(text);
    EXPECT_EQ(rows(*page, "SO").back(), shown);

    StrategyCellSection& wt = section(*page, "WT");
    gui::type(wt.entry(), text);
    gui::key(wt.entry(), "Return");
    EXPECT_EQ(gui::windows_beyond_x(page->path()), std::vector<std::string>{});
    EXPECT_EQ(rows(*page, "WT").back(), shown);

    const std::vector<domain::Project> stored = JsonProjectRepository(file).list_all();
    ASSERT_EQ(stored.size(), 1u);
    // The file must hold the full text even though the row shows only shown_text's part of it.
    EXPECT_EQ(stored.front().strategies.find("SO")->back(), text);
    EXPECT_EQ(stored.front().strategies.find("WT")->back(), text);
    // The page works on this test's own service, so it is destroyed while that service still
    // exists.
    page->destroy();
    update();
}

// The repeated sentence has 37 characters, and these lengths leave remainders of 3, 13 and 26,
// which end on "m", "t" and "j". A new length should not leave 0, 8, 17, 22 or 30, where the text
// would end in a blank.
INSTANTIATE_TEST_SUITE_P(Lengths, LongStrategy, ::testing::Values(3000u, 50000u, 100000u));

TEST_F(MatrixViewTest, AFailedSaveShowsWhatMemoryHoldsAndReportsNoChange) {
    auto store = std::make_shared<test_support::InMemoryProjectRepository>();
    application::ProjectService service(store,
                                        {.identity_source = test_support::identity_source()});
    service.create_project({.name = "Proyek A"});
    service.add_strategy("SO", "Satu");
    auto page = open_page(service);
    // Switched on only now, so that the project and "Satu" are saved and the page opens normally.
    store->fail_saves();

    gui::type(section(*page, "SO").entry(), " Dua ");
    gui::click(section(*page, "SO").add_button().path());
    EXPECT_EQ(dialogs_->errors(), (std::vector<gui::Shown>{{"Gagal menyimpan", "disk penuh"}}));
    EXPECT_EQ(rows(*page, "SO"), (std::vector<std::string>{"1. Satu", "2. Dua"}))
        << "the strategy whose save failed is in memory";
    // Unlike an addition refused for lack of a project, this one did reach memory; text left in
    // the entry would invite adding it twice.
    EXPECT_EQ(section(*page, "SO").entry_text().get(), "") << "as after a save";
    EXPECT_EQ(changes_, 0);

    // A removal whose save fails: logged, no dialog, and the rows show what
    // memory holds (the entry is gone there).
    utils::LogCapture log;
    remove_row(*page, "SO", 0);
    EXPECT_TRUE(log.contains("disk penuh"));
    // Still the one error from the addition, so the removal opened no dialog.
    EXPECT_EQ(dialogs_->calls().size(), 1u);
    EXPECT_EQ(rows(*page, "SO"), std::vector<std::string>{"1. Dua"});
    EXPECT_EQ(changes_, 0);
    // Memory holds one entry too, but a different one: "Dua" there, "Satu" in the store, whose
    // last successful save came before the failures.
    EXPECT_EQ(store->stored().at(0).strategies.find("SO")->size(), 1u)
        << "the file still holds the last saved lists";
}

// Units the panel scrolled (down positive) by `action`, from its middle.
int units_after(const MatrixView& page, const std::function<void()>& action) {
    const std::string& canvas = page.panel().canvas();
    // Starts away from both ends, so that there is room to scroll either way.
    tk::call(canvas, "yview", "moveto", 0.3);
    update();
    // The canvas coordinate at the window's upper edge; its change is the distance scrolled.
    const auto top = [&] { return tk::call(canvas, "canvasy", 0).to_double(); };
    const double before = top();
    action();
    // Tk scrolls a canvas without a set increment by a tenth of its visible height per unit. At a
    // height of 600 a unit is 60 pixels, so a move of 120 counts as 2.
    const double unit = 0.1 * winfo("height", canvas);
    // Rounded because Tk scrolls by whole pixels and the distance can be slightly off a multiple.
    return static_cast<int>(std::lround((top() - before) / unit));
}

TEST_F(MatrixViewTest, TheWheelScrollsThePanelWhileThePointerIsOverIt) {
    service_.create_project({.name = "Proyek A"});
    for (int i = 0; i < 40; ++i)
        service_.add_strategy("SO", "Strategi nomor " + std::to_string(i + 1));
    auto page = open_page(service_);
    const ScrollableFrame& panel = page->panel();
    const std::string& map = page->quadrant_canvas();
    // With content over twice the visible height h, a start at 0.3 leaves more than 0.6h above and
    // 0.4h below. The largest turns here need 0.2h up and 0.3h down, so neither is cut short at an
    // end.
    ASSERT_GT(winfo("reqheight", panel.inner()), 2 * winfo("height", panel.canvas()));

    // The real pointer goes outside the window, so that only the events
    // below enter and leave the panel.
    tk::call("event", "generate", ".", "<Motion>", "-warp", 1, "-x", 1200, "-y", 1000);
    update();
    EXPECT_EQ(units_after(*page, [&] { gui::wheel(map, -120); }), 0) << "not entered";
    gui::hover(panel.path());
    struct Case {
        int delta, units;
    };
    // The units are the delta divided by 120 with its sign turned and the fraction dropped: -360
    // gives 3, -180 gives 1 rather than 2, and 60 gives 0.
    for (const Case& c :
         std::vector<Case>{{120, -1}, {-120, 1}, {240, -2}, {-360, 3}, {-180, 1}, {60, 0}}) {
        // Wheel turns anywhere in the application scroll the panel.
        EXPECT_EQ(units_after(*page, [&] { gui::wheel(map, c.delta); }), c.units) << c.delta;
        EXPECT_EQ(units_after(*page, [&] { gui::wheel(section(*page, "WT").entry(), c.delta); }),
                  c.units)
            << c.delta;
    }
    // Where the wheel arrives as mouse buttons, there is no delta and each press counts as one
    // unit.
    if (gui::wheel_comes_as_buttons()) {
        EXPECT_EQ(units_after(*page, [&] { gui::wheel_buttons(map, 2); }), -2) << "button 4";
        EXPECT_EQ(units_after(*page, [&] { gui::wheel_buttons(map, -1); }), 1) << "button 5";
    }

    gui::leave(panel.path());
    EXPECT_EQ(units_after(*page, [&] { gui::wheel(map, -120); }), 0);
    if (gui::wheel_comes_as_buttons()) {
        EXPECT_EQ(units_after(*page, [&] { gui::wheel_buttons(map, -1); }), 0);
    }
    // Even a turn aimed at the panel's own content does nothing now: entering and leaving decide,
    // not the widget that gets the event.
    EXPECT_EQ(units_after(*page, [&] { gui::wheel(panel.inner(), -120); }), 0);
}

TEST_F(MatrixViewTest, TheScrollRegionGrowsWithTheLists) {
    service_.create_project({.name = "Proyek A"});
    auto page = open_page(service_);
    const ScrollableFrame& panel = page->panel();
    const auto region_bottom = [&] {
        // The region is left, top, right and bottom, so index 3 is its lower edge.
        return std::stoi(tk::call(panel.canvas(), "cget", "-scrollregion").strings().at(3));
    };
    const int before = region_bottom();
    EXPECT_EQ(before, winfo("height", panel.inner()));
    for (int i = 0; i < 15; ++i) {
        // Set afresh on each pass, because a successful addition empties the entry.
        section(*page, "WT").entry_text().set("Strategi bertahan " + std::to_string(i + 1));
        gui::key(section(*page, "WT").entry(), "Return");
    }
    // The frame's new height is known only after the layout, and the scroll region follows it.
    update();
    EXPECT_GT(region_bottom(), before + 200);
    EXPECT_EQ(region_bottom(), winfo("height", panel.inner()));
    EXPECT_EQ(winfo("width", panel.inner()), winfo("width", panel.canvas()));

    // The scrollbar and the wheel reach the new bottom: the last row shows.
    gui::hover(panel.path());
    // Forty units of a tenth each cover up to four visible heights, and the canvas stops at its
    // lower end by itself.
    for (int i = 0; i < 40; ++i)
        gui::wheel(page->quadrant_canvas(), -120);
    const std::string last = section(*page, "WT").rows().back().canvas;
    // Both edges are in screen coordinates, which makes the row and the canvas comparable though
    // they are different windows.
    EXPECT_LE(winfo("rooty", last) + winfo("height", last),
              winfo("rooty", panel.canvas()) + winfo("height", panel.canvas()));
    EXPECT_GE(winfo("rooty", last), winfo("rooty", panel.canvas()));
    // The scrollbar gives the visible part as two fractions; 1.0 as the second means the end is in
    // view.
    EXPECT_EQ(tk::call(panel.scrollbar(), "get").strings().at(1), "1.0");
}

TEST_F(MatrixViewTest, TheHeadLabelsWrapToTheirSections) {
    auto page = open_page(service_);
    // The expected wrap comes from each section's real width, so it holds for whatever size the
    // window has.
    for (const auto& s : page->strategy_editor().sections())
        EXPECT_EQ(tk::call(s->head_label(), "cget", "-wraplength").to_int(),
                  section_wrap_length(winfo("width", s->path())))
            << code(s->cell());
}

// A project in WT: strengths and opportunities rated low, weaknesses and
// threats high.
void create_defensive_project(application::ProjectService& service) {
    service.create_project({.name = "Toko Kelontong Sari"});
    const application::ExpertDTO expert = service.add_expert({.name = "Budi"});
    const std::vector<std::tuple<domain::FactorCategory, const char*, double>> factors{
        {domain::FactorCategory::STRENGTH, "Lokasi dekat sekolah", 2},
        {domain::FactorCategory::WEAKNESS, "Modal kerja terbatas", 4},
        {domain::FactorCategory::WEAKNESS, "Pencatatan belum rapi", 3},
        {domain::FactorCategory::OPPORTUNITY, "Program UMKM pemerintah", 2},
        {domain::FactorCategory::THREAT, "Minimarket waralaba baru", 4},
    };
    for (const auto& [category, name, rating] : factors) {
        const application::FactorDTO factor =
            service.add_factor({.category = category, .name = name});
        // The same 1 is passed for each factor, so only the ratings and the number of factors tip
        // the balance: 2 against 4 and 3 inside, 2 against 4 outside. Both differences fall below
        // zero, which is WT.
        service.set_assessment(expert.id, factor.id, 1, rating);
    }
    // SO and ST get no strategy, so the page shows filled and empty sections side by side.
    service.add_strategy("WT", "Fokus pada barang kebutuhan harian yang cepat laku.");
    service.add_strategy("WT", "Tunda perluasan toko sampai arus kas membaik.");
    service.add_strategy("WO", "Ajukan pinjaman lunak lewat program UMKM.");
}

TEST_F(MatrixViewTest, InBothThemesWithThePointInSoAndInWt) {
    application::create_sample_project(service_);
    create_defensive_project(service_);
    const std::vector<application::ProjectSummaryDTO> projects = service_.list_projects();
    // The loop below takes the projects by position: the sample, created first, must lead to SO
    // and the second one to WT.
    ASSERT_EQ(projects.size(), 2u);
    for (const ThemeMode mode : THEME_MODES) {
        theme_.apply(mode);
        for (const auto& [project, cell] : std::vector<std::pair<std::string, std::string>>{
                 {projects[0].id, "SO"}, {projects[1].id, "WT"}}) {
            // Comes before open_page, whose refresh reads the active project.
            service_.set_active_project(project);
            auto page = open_page(service_);
            EXPECT_EQ(text(page->position_card().chip()), "Strategi utama: " + cell);
            EXPECT_EQ(items(*page).size(), 13u);
            EXPECT_EQ(tk::call(page->path(), "cget", "-bg").str(), theme_.colors().bg);
            gui::shoot_if_asked(".", "matrix-" + cell + "-" + std::string(code(mode)));
            // The next page is packed into the same window, so this one has to go first.
            page->destroy();
        }
    }
    theme_.apply(ThemeMode::Light);
}

}  // namespace
}  // namespace tralvo::presentation
