// The builders: what each option struct passes to Tk, and the widgets each
// builder makes, read back from Tk.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tralvo/presentation/builders/frames.hpp"
#include "tralvo/presentation/builders/inputs.hpp"
#include "tralvo/presentation/builders/labels.hpp"
#include "tralvo/presentation/builders/layout.hpp"
#include "tralvo/presentation/builders/scrollbar.hpp"
#include "tralvo/presentation/builders/window_info.hpp"
#include "tralvo/presentation/theme.hpp"
#include "tralvo/presentation/tk/tk.hpp"

#include "support/gui/gui_test.hpp"
#include "support/gui/input.hpp"
#include "support/gui/windows.hpp"

namespace tralvo::presentation {
namespace {

namespace gui = test_support::gui;

using Builders = gui::GuiTest;

// Values come back as Tk's own text, so numbers and pairs are compared as strings such as "22" or
// "12 10".
std::string option(const std::string& window, const char* name) {
    return tk::call(window, "cget", name).str();
}

// The placement options as "option value" pairs, for the options listed.
std::string placement(const char* manager, const std::string& window,
                      const std::vector<const char*>& names) {
    // The info command of pack and grid answers with a flat list in which option names and values
    // alternate.
    const std::vector<std::string> info = tk::call(manager, "info", window).strings();
    std::string out;
    // The outer loop runs over the names, so the result follows the caller's order and not Tk's.
    // Asking for -side and -padx gives, for example, "-side {left} -padx {12 0}". A name that Tk
    // does not report is left out.
    for (const char* name : names)
        for (std::size_t i = 0; i + 1 < info.size(); i += 2)
            if (info[i] == name)
                out += (out.empty() ? "" : " ") + info[i] + " {" + info[i + 1] + "}";
    return out;
}

std::string font_of(const std::string& window) {
    const std::string font = option(window, "-font");
    // The family, weight and slant are what Tk resolved, while the size is the requested one from
    // the test support. The result reads like "DejaVu Sans 11 bold roman", with "underline" added
    // only when it is on.
    return tk::call("font", "actual", font, "-family").str() + " " +
           std::to_string(gui::requested_point_size(font)) + " " +
           tk::call("font", "actual", font, "-weight").str() + " " +
           tk::call("font", "actual", font, "-slant").str() +
           (tk::call("font", "actual", font, "-underline").to_bool() ? " underline" : "");
}

TEST_F(Builders, PackAndGridPassTheGivenOptions) {
    const std::string parent = gui::mapped_frame(".", 400, 300);
    struct PackCase {
        PackOptions options;
        const char* expected;
    };
    const std::vector<const char*> pack_names{"-side", "-fill", "-expand", "-anchor",
                                              "-padx", "-pady", "-ipadx",  "-ipady"};
    // The empty options in the first case pin down the defaults. A padding may be one number for
    // both sides or a pair: 20 is reported as "20", and {12, 0} as "12 0".
    for (const PackCase& c : std::vector<PackCase>{
             {{},
              "-side {top} -fill {none} -expand {0} -anchor {center} -padx {0} -pady {0} "
              "-ipadx {0} -ipady {0}"},
             {{.side = Side::Left, .fill = Fill::X, .padx = {12, 0}},
              "-side {left} -fill {x} -expand {0} -anchor {center} -padx {12 0} -pady {0} "
              "-ipadx {0} -ipady {0}"},
             {{.side = Side::Right,
             .fill = Fill::Both,
             .expand = true,
             .anchor = Anchor::NW,
             .padx = 20,
             .pady = {6, 0},
             .ipadx = 2,
             .ipady = 3},
              "-side {right} -fill {both} -expand {1} -anchor {nw} -padx {20} -pady {6 0} "
              "-ipadx {2} -ipady {3}"},
             {{.side = Side::Bottom, .fill = Fill::Y, .anchor = Anchor::E},
              "-side {bottom} -fill {y} -expand {0} -anchor {e} -padx {0} -pady {0} -ipadx {0} "
              "-ipady {0}"},
         }) {
        // A new child for each case, so no option set by an earlier case can linger.
        const std::string w = tk::new_path(parent);
        tk::call("frame", w);
        pack(w, c.options);
        EXPECT_EQ(placement("pack", w, pack_names), c.expected);
    }

    struct GridCase {
        GridOptions options;
        const char* expected;
    };
    const std::vector<const char*> grid_names{"-row",    "-column", "-rowspan", "-columnspan",
                                              "-sticky", "-padx",   "-pady"};
    // Tk reports sticky sides in its own order, so NSEW is read back as "nesw".
    for (const GridCase& c : std::vector<GridCase>{
             {{},
              "-row {0} -column {0} -rowspan {1} -columnspan {1} -sticky {} -padx {0} "
              "-pady {0}"},
             {{.row = 2, .column = 1, .sticky = Sticky::EW, .padx = {4, 0}, .pady = 6},
              "-row {2} -column {1} -rowspan {1} -columnspan {1} -sticky {ew} -padx {4 0} "
              "-pady {6}"},
             {{.row = 1, .sticky = Sticky::NSEW, .rowspan = 2, .columnspan = 3},
              "-row {1} -column {0} -rowspan {2} -columnspan {3} -sticky {nesw} -padx {0} "
              "-pady {0}"},
             {{.sticky = Sticky::N | Sticky::W},
              "-row {0} -column {0} -rowspan {1} -columnspan {1} -sticky {nw} -padx {0} "
              "-pady {0}"},
         }) {
        // The parent already has packed children, and Tk refuses grid in a container whose size
        // pack controls. Each grid case therefore gets a holder of its own.
        const std::string holder = tk::new_path(parent);
        tk::call("frame", holder);
        pack(holder);
        const std::string w = tk::new_path(holder);
        tk::call("frame", w);
        grid(w, c.options);
        EXPECT_EQ(placement("grid", w, grid_names), c.expected);
    }

    const std::string table = tk::new_path(parent);
    tk::call("frame", table);
    // The values are read back one option at a time. No child is needed, since Tk keeps these
    // settings with the container.
    configure_column(table, 2, {.weight = 1, .uniform = "stat", .minsize = 40});
    configure_row(table, 0, {.weight = 3});
    EXPECT_EQ(tk::call("grid", "columnconfigure", table, 2, "-weight").to_int(), 1);
    EXPECT_EQ(tk::call("grid", "columnconfigure", table, 2, "-uniform").str(), "stat");
    EXPECT_EQ(tk::call("grid", "columnconfigure", table, 2, "-minsize").to_int(), 40);
    EXPECT_EQ(tk::call("grid", "rowconfigure", table, 0, "-weight").to_int(), 3);

    EXPECT_EQ(tk_name(Sticky::None), "");
    // Combined sides are written in the order n, s, e, w, which Tk accepts although it reports
    // them differently.
    EXPECT_EQ(tk_name(Sticky::NS | Sticky::E), "nse");
}

TEST_F(Builders, LabelsInTheThemeStylesAndPlainLabelsWithTheirOptions) {
    Theme theme(".");
    // The expected colours are taken from the palette after the mode is applied, so the cases
    // describe the dark theme.
    theme.apply(ThemeMode::Dark);
    const Palette& c = theme.colors();

    struct StyleCase {
        TextStyle style;
        const char* name;
        const std::string& background;
        const std::string& foreground;
    };
    for (const StyleCase& s : std::vector<StyleCase>{
             {TextStyle::Body, "TLabel", c.bg, c.text},
             {TextStyle::Title, "Title.TLabel", c.bg, c.text},
             {TextStyle::Subtitle, "Subtitle.TLabel", c.bg, c.muted},
             {TextStyle::Muted, "Muted.TLabel", c.bg, c.muted},
             {TextStyle::Surface, "Surface.TLabel", c.surface, c.text},
             {TextStyle::Card, "Card.TLabel", c.surface, c.text},
             {TextStyle::CardMuted, "CardMuted.TLabel", c.surface, c.muted},
             {TextStyle::Status, "Status.TLabel", c.status_bg, c.muted},
         }) {
        SCOPED_TRACE(s.name);
        // Every style is one that the theme configures.
        EXPECT_EQ(theme.style().lookup(s.name, "background"), s.background);
        EXPECT_EQ(theme.style().lookup(s.name, "foreground"), s.foreground);
        // Brackets and a dollar sign are special in Tcl. The text must arrive as data, without
        // being evaluated as a command or a variable.
        const std::string w = themed_label(".", s.style, "Teks [x] $y");
        EXPECT_EQ(tk::call("winfo", "class", w).str(), "TLabel");
        EXPECT_EQ(option(w, "-style"), s.name);
        EXPECT_EQ(option(w, "-text"), "Teks [x] $y");
        tk::call("destroy", w);
    }
    // Options beyond the style are passed on to the themed label too.
    const std::string status = themed_label(".", TextStyle::Status, "", {.anchor = Anchor::E});
    EXPECT_EQ(option(status, "-anchor"), "e");

    // Nearly every option is given, and neighbours such as padx and pady have different values, so
    // a mix-up between two of them would be seen.
    const std::string plain = label(".", {.text = "\u2014",
                                          .bg = c.surface_alt,
                                          .fg = c.text,
                                          .size = 11,
                                          .font_style = FontStyle::Bold,
                                          .anchor = Anchor::W,
                                          .justify = Justify::Left,
                                          .wraplength = 320,
                                          .width = 22,
                                          .padx = 8,
                                          .pady = 3});
    EXPECT_EQ(tk::call("winfo", "class", plain).str(), "Label");
    EXPECT_EQ(option(plain, "-text"), "\u2014");
    EXPECT_EQ(option(plain, "-bg"), c.surface_alt);
    EXPECT_EQ(option(plain, "-fg"), c.text);
    EXPECT_EQ(font_of(plain), FONT_UI + " 11 bold roman");
    EXPECT_EQ(option(plain, "-anchor"), "w");
    EXPECT_EQ(option(plain, "-justify"), "left");
    EXPECT_EQ(option(plain, "-wraplength"), "320");
    EXPECT_EQ(option(plain, "-width"), "22");
    EXPECT_EQ(option(plain, "-padx"), "8");
    EXPECT_EQ(option(plain, "-pady"), "3");

    const std::string italic = label(
        ".", {.bg = c.sidebar_bg, .fg = c.sidebar_fg, .size = 9, .font_style = FontStyle::Italic});
    EXPECT_EQ(font_of(italic), FONT_UI + " 9 normal italic");
    EXPECT_EQ(option(italic, "-anchor"), "center") << "Tk's default";
    // No size is given here; the check below shows that the default is 10 points.
    const std::string link = label(
        ".", {.text = "Lisensi", .bg = c.bg, .fg = c.primary, .font_style = FontStyle::Underline});
    EXPECT_EQ(font_of(link), FONT_UI + " 10 normal roman underline");
    // Ttk styles belong to the interpreter and not to the Theme object, so the dark colours would
    // stay behind when it goes.
    theme.apply(ThemeMode::Light);
}

// Characters are code points: a cut never splits one, and the ellipsis
// takes the last place of the limit.
TEST(ShownText, ATextOverTheLimitShowsItsFirstCharactersAndAnEllipsis) {
    struct Case {
        std::string text;
        std::size_t limit;
        std::string shown;
    };
    // The limit counts the ellipsis: "abcd" with 3 keeps two characters and adds the mark. An
    // emoji takes four UTF-8 bytes but counts once, so the text of five characters with a limit of
    // 4 keeps the first three.
    const std::vector<Case> cases{
        {"", 3, ""},
        {"abc", 3, "abc"},
        {"abcd", 3, "ab\u2026"},
        {"\u00e9\u00e9\u00e9", 3, "\u00e9\u00e9\u00e9"},
        {"\u00e9\u00e9\u00e9\u00e9", 3, "\u00e9\u00e9\u2026"},
        {"a\U0001F600b\U0001F600c", 4, "a\U0001F600b\u2026"},
        {"\u0645\u0631\u062d\u0628\u0627", 2, "\u0645\u2026"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(shown_text(c.text, c.limit), c.shown) << c.text;

    // Without a limit argument LABEL_TEXT_LIMIT applies.
    const std::string long_name(100000, 'x');
    EXPECT_EQ(shown_text(long_name), std::string(LABEL_TEXT_LIMIT - 1, 'x') + "\u2026");
    // A text of exactly the limit is shown whole; shortening starts one character later.
    EXPECT_EQ(shown_text(std::string(LABEL_TEXT_LIMIT, 'x')), std::string(LABEL_TEXT_LIMIT, 'x'));
}

TEST_F(Builders, FramesInTheThemeStylesAndPlainFramesWithARing) {
    Theme theme(".");
    theme.apply(ThemeMode::Light);
    const Palette& c = theme.colors();
    struct StyleCase {
        FrameStyle style;
        const char* name;
        const std::string& background;
    };
    for (const StyleCase& s : std::vector<StyleCase>{
             {FrameStyle::Page, "TFrame", c.bg},
             {FrameStyle::Surface, "Surface.TFrame", c.surface},
             {FrameStyle::Toolbar, "Toolbar.TFrame", c.toolbar_bg},
             {FrameStyle::Sidebar, "Sidebar.TFrame", c.sidebar_bg},
             {FrameStyle::StatusBar, "StatusBar.TFrame", c.status_bg},
         }) {
        SCOPED_TRACE(s.name);
        // Looks the colour up in the theme itself, since a misspelt style name would otherwise
        // only fall back to the settings of its parent style.
        EXPECT_EQ(theme.style().lookup(s.name, "background"), s.background);
        const std::string w = themed_frame(".", s.style);
        EXPECT_EQ(tk::call("winfo", "class", w).str(), "TFrame");
        EXPECT_EQ(option(w, "-style"), s.name);
        // Without padding in the options, the widget's own option stays empty and the style
        // decides.
        EXPECT_EQ(option(w, "-padding"), "");
        tk::call("destroy", w);
    }
    const std::string toolbar =
        themed_frame(".", FrameStyle::Toolbar, {.padx = 12, .pady = 10, .width = 200});
    // A themed frame has a single padding option, so padx and pady are joined into one value with
    // the horizontal part first.
    EXPECT_EQ(option(toolbar, "-padding"), "12 10");
    EXPECT_EQ(option(toolbar, "-width"), "200");

    // The ring is Tk's highlight border: its colour goes to -highlightbackground and its thickness
    // is 1. The ordinary border stays at 0, so the ring is the only edge.
    const std::string panel = frame(".", {.bg = c.surface, .ring = c.border});
    EXPECT_EQ(tk::call("winfo", "class", panel).str(), "Frame");
    EXPECT_EQ(option(panel, "-bg"), c.surface);
    EXPECT_EQ(option(panel, "-highlightbackground"), c.border);
    EXPECT_EQ(option(panel, "-highlightthickness"), "1");
    EXPECT_EQ(option(panel, "-bd"), "0");
    // Without a ring the highlight thickness must be 0; otherwise it would take up the single
    // pixel of height that makes this frame a line.
    const std::string line = frame(".", {.bg = c.border, .height = 1});
    EXPECT_EQ(option(line, "-highlightthickness"), "0");
    EXPECT_EQ(option(line, "-height"), "1");
    // A plain frame has separate padding options, unlike the themed one above.
    const std::string box =
        frame(".", {.bg = c.surface_alt, .ring = c.border, .width = 30, .padx = 6, .pady = 5});
    EXPECT_EQ(option(box, "-width"), "30");
    EXPECT_EQ(option(box, "-padx"), "6");
    EXPECT_EQ(option(box, "-pady"), "5");
}

TEST_F(Builders, AnEntryFollowsItsVariableAndAComboboxIsReadOnly) {
    const std::string parent = gui::mapped_frame(".", 400, 100);
    tk::Var text("awal");
    int writes = 0;
    // Counts the writes to the variable, whether they come from the widget or from code.
    text.on_write([&writes] { ++writes; });
    const std::string field = entry(parent, text, {.width = 10});
    pack(field);
    EXPECT_EQ(tk::call("winfo", "class", field).str(), "TEntry");
    EXPECT_EQ(option(field, "-width"), "10");
    EXPECT_EQ(tk::call(field, "get").str(), "awal");
    // Puts the insertion cursor behind the initial text, so the typed character is added at the
    // end.
    tk::call(field, "icursor", "end");
    gui::type(field, "!");
    EXPECT_EQ(text.get(), "awal!");
    // One keystroke is one write; neither the initial value nor the building of the entry is
    // counted.
    EXPECT_EQ(writes, 1);
    // The other direction: setting the variable changes what the entry shows.
    text.set("baru");
    EXPECT_EQ(tk::call(field, "get").str(), "baru");

    // A label with a space and braces would be split or altered if the values were joined into a
    // Tcl list without quoting.
    const std::vector<std::string> labels{"Semua kategori", "Kekuatan {S}", "Kelemahan"};
    const std::string combo = readonly_combobox(parent, {.values = labels, .width = 22});
    pack(combo);
    EXPECT_EQ(tk::call("winfo", "class", combo).str(), "TCombobox");
    EXPECT_EQ(option(combo, "-state"), "readonly");
    EXPECT_EQ(option(combo, "-width"), "22");
    EXPECT_EQ(tk::call(combo, "cget", "-values").strings(), labels);
    // Having values does not choose one: the box starts out empty.
    EXPECT_EQ(tk::call(combo, "get").str(), "");
    tk::call(combo, "current", 1);
    EXPECT_EQ(tk::call(combo, "get").str(), "Kekuatan {S}");
    gui::type(combo, "x");
    EXPECT_EQ(tk::call(combo, "get").str(), "Kekuatan {S}") << "no typing in a read-only box";
    tk::call("destroy", parent);
}

TEST_F(Builders, TheComboboxHandleChoosesByIndexWithoutAnEvent) {
    const std::string parent = gui::mapped_frame(".", 300, 100);
    // The handle wraps the path of a box that already exists; the builder has made the widget.
    const Combobox combo{readonly_combobox(parent, {.values = {"Ani", "Budi"}})};
    pack(combo.path());
    int selected_events = 0;
    // Tk sends this event when the user picks from the list. The count shows that a choice made by
    // code does not look like one made by the user.
    tk::bind(combo.path(), "<<ComboboxSelected>>", [&] { ++selected_events; });
    EXPECT_EQ(combo.selected(), -1) << "the empty text is no choice";

    combo.select(1);
    // Runs the pending events, so that an event queued by select would be counted before the
    // check.
    tk::Runtime::current().update();
    EXPECT_EQ(tk::call(combo.path(), "get").str(), "Budi");
    EXPECT_EQ(combo.selected(), 1);
    EXPECT_EQ(selected_events, 0);

    // New values keep the text; the index follows it while it is there.
    combo.set_values({"Budi", "Cici"});
    EXPECT_EQ(tk::call(combo.path(), "get").str(), "Budi");
    // "Budi" moved from index 1 to 0 in the new list, so the index is found from the text and not
    // remembered.
    EXPECT_EQ(combo.selected(), 0);
    combo.set_values({"Cici"});
    // The text is still "Budi", but the list no longer has it, and that counts as no choice.
    EXPECT_EQ(combo.selected(), -1);
    combo.clear_text();
    EXPECT_EQ(tk::call(combo.path(), "get").str(), "");
    tk::call("destroy", parent);
}

TEST_F(Builders, WindowInfoTextAndPlacementHelpersReadAndChangeTk) {
    const std::string parent = gui::mapped_frame(".", 300, 200);
    // With propagation off, the parent keeps its own size instead of shrinking to fit its
    // children.
    tk::call("pack", "propagate", parent, 0);
    const std::string box = tk::new_path(parent);
    // frame_at builds the frame at a path chosen by the caller. new_path has only given out the
    // name, and no widget exists there until this call.
    frame_at(box, {.bg = "#123456", .ring = "#654321", .width = 120, .height = 40});
    EXPECT_EQ(option(box, "-bg"), "#123456");
    EXPECT_EQ(option(box, "-highlightthickness"), "1");
    const std::string first = label(parent, {.text = "satu", .bg = "#ffffff", .fg = "#000000"});
    pack(first);
    // The box is packed second but placed ahead of the label, and the order of the slaves shows
    // it.
    pack(box, {.before = first});
    EXPECT_EQ(tk::call("pack", "slaves", parent).strings(), (std::vector<std::string>{box, first}));
    // Geometry is worked out when Tk is idle. Before this update the width would still be read as
    // 1.
    tk::Runtime::current().update();

    EXPECT_EQ(winfo(WindowMetric::Width, box), 120);
    EXPECT_EQ(winfo(WindowMetric::ReqHeight, box), 40);
    EXPECT_EQ(winfo(WindowMetric::RootX, box), tk::call("winfo", "rootx", box).to_int());
    // This relies on a test display that is 1280 pixels wide.
    EXPECT_EQ(winfo(WindowMetric::ScreenWidth, box), 1280);
    EXPECT_EQ(parent_of(box), parent);
    EXPECT_EQ(toplevel_of(box), ".");
    EXPECT_TRUE(window_exists(box));

    // Brackets and braces must be shown as typed, not run as Tcl.
    set_text(first, "dua [exit] {x}");
    EXPECT_EQ(option(first, "-text"), "dua [exit] {x}");
    set_wrap_length(first, 80);
    EXPECT_EQ(wrap_length(first), 80);
    tk::call(first, "configure", "-bd", 2, "-highlightthickness", 1, "-padx", 3);
    // The inset counts both sides: 2 * (border 2 + highlight 1 + padding 3) = 12.
    EXPECT_EQ(text_inset(first), 12);

    const std::string cell = label(parent, {.text = "sel", .bg = "#ffffff", .fg = "#000000"});
    // The parent also has packed children. Tk allows grid beside them because propagation was
    // turned off for pack above.
    grid(cell, {.row = 0});
    grid_remove(cell);
    // Only children managed by grid are listed, so the packed ones do not keep this from being
    // empty.
    EXPECT_TRUE(tk::call("grid", "slaves", parent).strings().empty());
    tk::call("destroy", parent);
    // Destroying the parent destroys its children as well, so the box is gone without a call of
    // its own.
    EXPECT_FALSE(window_exists(box));
}

TEST_F(Builders, ScrollbarsAreWiredToTheirWidgetBothWays) {
    const std::string parent = gui::mapped_frame(".", 200, 100);
    const std::string list = tk::new_path(parent);
    // Three visible rows for thirty lines, so that there is something to scroll.
    tk::call("listbox", list, "-height", 3);
    for (int i = 0; i < 30; ++i)
        tk::call(list, "insert", "end", "baris " + std::to_string(i));
    const std::string vertical = vertical_scrollbar(parent, list);
    const std::string horizontal = horizontal_scrollbar(parent, list);
    EXPECT_EQ(tk::call("winfo", "class", vertical).str(), "TScrollbar");
    EXPECT_EQ(option(vertical, "-orient"), "vertical");
    EXPECT_EQ(option(horizontal, "-orient"), "horizontal");
    // Both halves of the link are needed: -command lets the scrollbar move the list, and
    // -yscrollcommand lets the list move the scrollbar's thumb. With only one of them, the two
    // would drift apart.
    EXPECT_EQ(option(vertical, "-command"), list + " yview");
    EXPECT_EQ(option(horizontal, "-command"), list + " xview");
    EXPECT_EQ(option(list, "-yscrollcommand"), vertical + " set");
    EXPECT_EQ(option(list, "-xscrollcommand"), horizontal + " set");

    grid(list, {.sticky = Sticky::NSEW});
    grid(vertical, {.column = 1, .sticky = Sticky::NS});
    // The list needs its real size before it is scrolled, and the second update delivers the new
    // view to the scrollbar.
    tk::Runtime::current().update();
    tk::call(list, "yview", "moveto", 0.5);
    tk::Runtime::current().update();
    EXPECT_GT(tk::call(vertical, "get").elements().at(0).to_double(), 0.4)
        << "the list reports its view to the scrollbar";
}

}  // namespace
}  // namespace tralvo::presentation
