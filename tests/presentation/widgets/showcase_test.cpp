// A page of every widget in both themes. It always builds and shows the
// page; with TRALVO_SHOT_DIR set it also writes a screenshot of each theme
// there, for people to look at.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tralvo/presentation/icons/glyphs.hpp"
#include "tralvo/presentation/theme.hpp"
#include "tralvo/presentation/tk/tk.hpp"
#include "tralvo/presentation/widgets.hpp"

#include "support/gui/gui_test.hpp"
#include "support/gui/screenshot.hpp"

namespace tralvo::presentation {
namespace {

namespace gui = test_support::gui;

using tk::call;

// Builds the page in `parent` with the theme's colours.
void build_page(const std::string& parent, Theme& theme) {
    // The window paths below are spelled out under ".page", so parent has to be ".page" and that
    // frame must exist before the call. Colours are read while the widgets are made, so the theme
    // must be applied first and stay unchanged until the page is built.
    const Palette& c = theme.colors();
    const std::string g = parent;

    call("frame", ".page.sidebar", "-bg", c.sidebar_bg, "-width", 200);
    // The packer hands out space in calling order. The sidebar takes the left edge first and the
    // main area, which expands, gets the rest.
    call("pack", ".page.sidebar", "-side", "left", "-fill", "y");
    bool first = true;
    for (const auto& [name, label] :
         std::vector<std::pair<std::string, std::string>>{{"dashboard", "Dasbor"},
                                                          {"list", "Faktor"},
                                                          {"people", "Pakar"},
                                                          {"star", "Penilaian"},
                                                          {"matrix", "Matriks"}}) {
        // The empty callback is enough, because the page is shown and not clicked.
        auto nav = tk::create<IconButton>(
            ".page.sidebar", theme, [] {},
            IconButtonOptions{.glyph = glyph(name, g),
                              .text = label,
                              .kind = ButtonKind::Nav,
                              .pady = 10,
                              .indicator = true});
        call("pack", nav->path(), "-fill", "x", "-pady", 1);
        // Marks the first entry alone as the current page, so both states of a navigation button
        // appear side by side.
        if (first) nav->set_active(true);
        first = false;
    }

    call("ttk::frame", ".page.main", "-style", "TFrame", "-padding", 16);
    call("pack", ".page.main", "-side", "left", "-fill", "both", "-expand", 1);
    call("ttk::label", ".page.main.title", "-text", "Dasbor Proyek", "-style", "Title.TLabel");
    call("ttk::label", ".page.main.subtitle", "-text", "Ringkasan analisis SWOT kuantitatif",
         "-style", "Subtitle.TLabel");
    call("pack", ".page.main.title", "-anchor", "w");
    // A pair sets the two sides apart: nothing above, 12 pixels below.
    call("pack", ".page.main.subtitle", "-anchor", "w", "-pady", tk::List{0, 12});

    call("ttk::frame", ".page.main.actions", "-style", "TFrame");
    call("pack", ".page.main.actions", "-fill", "x", "-pady", tk::List{0, 12});
    struct Action {
        const char* glyph;
        const char* text;
        ButtonKind kind;
    };
    // One button for each of four kinds, then a second ghost button with empty text, which shows
    // how a button looks with its glyph alone.
    for (const Action& a : std::vector<Action>{{"add", "Tambah", ButtonKind::Primary},
                                               {"edit", "Ubah", ButtonKind::Default},
                                               {"delete", "Hapus", ButtonKind::Danger},
                                               {"export", "Ekspor CSV", ButtonKind::Ghost},
                                               {"moon", "", ButtonKind::Ghost}}) {
        auto button = tk::create<IconButton>(
            ".page.main.actions", theme, [] {},
            IconButtonOptions{.glyph = glyph(a.glyph, g), .text = a.text, .kind = a.kind});
        call("pack", button->path(), "-side", "left", "-padx", tk::List{0, 8});
    }

    call("ttk::frame", ".page.main.stats", "-style", "TFrame");
    call("pack", ".page.main.stats", "-fill", "x", "-pady", tk::List{0, 12});
    // The accent is a reference, so the string behind it must outlive the loop; the entries below
    // take theirs from the palette.
    struct Stat {
        const char* title;
        const std::string& accent;
        const char* value;
        const char* hint;
    };
    int column = 0;
    // The second entry has an empty hint, so a card without one stands next to cards that have
    // one.
    for (const Stat& s :
         std::vector<Stat>{{"Jumlah Faktor", c.primary, "12", "S 3 · W 3 · O 3 · T 3"},
                           {"Jumlah Pakar", c.success, "4", ""},
                           {"IFAS", c.warning, "2.85", "Skor faktor internal (ΣS + ΣW)"},
                           {"EFAS", c.danger, "3.10", "Skor faktor eksternal"}}) {
        auto card = tk::create<StatCard>(".page.main.stats", theme, s.title, s.accent);
        card->set_value(s.value, s.hint);
        // The first column gets no left padding and the later ones get 8, which leaves gaps
        // between the cards and none at the outer edges.
        call("grid", card->path(), "-row", 0, "-column", column, "-sticky", "nsew", "-padx",
             tk::List{column == 0 ? 0 : 8, 0});
        // Equal weight alone shares out just the spare space. The common uniform group makes the
        // columns equally wide, however long the hints are.
        call("grid", "columnconfigure", ".page.main.stats", column, "-weight", 1, "-uniform",
             "stat");
        ++column;
    }

    call("ttk::frame", ".page.main.row", "-style", "TFrame");
    call("pack", ".page.main.row", "-fill", "x", "-pady", tk::List{0, 12});
    // The rounded card fills along x only, so its height stays the one it works out from its
    // labels, while the bar card beside it stretches to the height of the row.
    auto settings =
        tk::create<RoundedCard>(".page.main.row", theme, RoundedCardOptions{.padding = 20});
    call("pack", settings->path(), "-side", "left", "-fill", "x", "-expand", 1);
    // label() returns the path of the new widget without placing it, so the caller has to pack it.
    call("pack", settings->label("Pengaturan Perhitungan", 12, true), "-fill", "x");
    call("pack", settings->label("Skala penilaian: 1–4 (baku IFAS/EFAS)"), "-fill", "x");
    call("pack", settings->label("Agregasi: Rata-rata aritmatik", 10, false, true), "-fill", "x");

    auto bars = tk::create<Card>(".page.main.row", theme, "Faktor per kategori");
    call("pack", bars->path(), "-side", "left", "-fill", "both", "-expand", 1, "-padx",
         tk::List{12, 0});
    // Counts down by one per bar: 3, 2, 1 and 0 out of 5. The last one shows the empty bar.
    int n = 3;
    for (const auto& [label, color] :
         std::vector<std::pair<const char*, std::string>>{{"Kekuatan", c.success},
                                                          {"Kelemahan", c.danger},
                                                          {"Peluang", c.primary},
                                                          {"Ancaman", c.warning}}) {
        auto bar = tk::create<BarRow>(bars->body(), theme, label, color);
        bar->set_value(n, 5);
        --n;
        call("pack", bar->path(), "-fill", "x", "-pady", 3);
    }

    // Five visible lines for four entries, so one line stays blank. The table is packed last and
    // expands into the height the parts above leave over.
    auto table = tk::create<DataTable>(".page.main", theme,
                                       std::vector<ColumnDef>{{"code", "Kode", 70, "center"},
                                                              {"name", "Nama Faktor", 320, "w"},
                                                              {"weight", "Bobot", 90, "center"},
                                                              {"rating", "Rating", 90, "center"}},
                                       DataTableOptions{.height = 5});
    call("pack", table->path(), "-fill", "both", "-expand", 1);
    // The first argument is the row's id, which the selection below uses; the values follow the
    // order of the columns.
    table->add("f1", {"S", "Merek yang dikenal luas", "0.25", "4"});
    table->add("f2", {"W", "Biaya produksi tinggi", "0.15", "2"});
    table->add("f3", {"O", "Pasar ekspor terbuka", "0.30", "3"});
    table->add("f4", {"T", "Pesaing baru", "0.30", "2"});
    // Selects a row so that the selection colours show up in both themes.
    call(table->tree(), "selection", "set", "f2");
}

using Showcase = gui::GuiTest;

TEST_F(Showcase, EveryWidgetOnOnePageInTheLightAndTheDarkTheme) {
    Theme theme(".");
    // One full page per mode: apply, build, show, shoot, destroy. Applying comes before the first
    // widget because the page frame and build_page take their colours from the palette at
    // creation.
    for (const ThemeMode mode : THEME_MODES) {
        theme.apply(mode);
        call("frame", ".page", "-bg", theme.colors().bg);
        call("pack", ".page", "-fill", "both", "-expand", 1);
        build_page(".page", theme);
        // Windows are mapped while events are handled. Without this the check below would fail and
        // a screenshot would have no finished page to show.
        tk::Runtime::current().update();
        EXPECT_TRUE(call("winfo", "ismapped", ".page.main").to_bool());
        // The mode's code goes into the name, so the second picture does not replace the first.
        gui::shoot_if_asked(".", "widgets-" + std::string(code(mode)));
        // Tk refuses to create a window whose path is in use. Destroying the page takes its
        // children along and frees the fixed names for the next mode.
        call("destroy", ".page");
    }
    // Destroying the page does not take back what apply set, so the light theme is put back at the
    // end whichever mode came last.
    theme.apply(ThemeMode::Light);
}

}  // namespace
}  // namespace tralvo::presentation
