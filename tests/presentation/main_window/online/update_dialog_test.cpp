// The update dialog: its content with and without notes, its placement,
// grab and keys, the in-place button edits, and screenshots in both themes.

#include "tralvo/presentation/main_window/online/update_dialog.hpp"

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "tralvo/presentation/builders/labels.hpp"
#include "tralvo/presentation/icons/glyphs.hpp"
#include "tralvo/presentation/main_window/button_edits.hpp"
#include "tralvo/presentation/theme.hpp"
#include "tralvo/presentation/tk/tk.hpp"

#include "support/gui/gui_test.hpp"
#include "support/gui/input.hpp"
#include "support/gui/screenshot.hpp"
#include "support/gui/windows.hpp"
#include "support/temp_home.hpp"

namespace tralvo::presentation {
namespace {

namespace gui = test_support::gui;

// Asks the live widget through Tk's cget, so the tests compare what Tk really holds. The answer is
// text whatever the option's type: a height of 1 comes back as "1".
std::string option(const std::string& window, const char* name) {
    return tk::call(window, "cget", name).str();
}

// Tk lists child widgets in stacking order, which is the order of creation as long as nothing is
// raised or lowered. The tests that index the rows from top to bottom rely on this.
std::vector<std::string> children(const std::string& window) {
    return tk::call("winfo", "children", window).strings();
}

// For the winfo queries that answer with a whole number, such as reqwidth or rootx.
int winfo(const char* what, const std::string& window) {
    return static_cast<int>(tk::call("winfo", what, window).to_int());
}

// The font a label was given, as Tk keeps the option.
std::string font_of(const std::string& label) {
    return option(label, "-font");
}

// Builds the expected font with the same ui_font call and Tk conversion the widgets are compared
// by, so the result can be matched as text with font_of.
std::string font(int size, FontStyle style = FontStyle::Normal) {
    return tk::Obj(ui_font(size, style)).str();
}

// "pack info" answers with a flat list of names and values, so the loop goes in steps of two and
// stops before a name without a value. From "-padx 30 -pady 24", "-pady" is found at index 2 and
// gives the item at index 3, "24". A name that is not listed gives an empty string.
std::string pack_option(const std::string& window, const char* name) {
    const std::vector<std::string> info = tk::call("pack", "info", window).strings();
    for (std::size_t i = 0; i + 1 < info.size(); i += 2)
        if (info[i] == name) return info[i + 1];
    return {};
}

// The notes are the one part that varies between tests. The version 1.2.0 stands against the
// running 1.0.0 that open() passes, which gives the caption "Versi baru v1.2.0 (Anda: v1.0.0)".
infrastructure::UpdateInfo offer(std::string notes) {
    return {.version = "1.2.0",
            .download_url = "https://h.example/dl/Setup.exe",
            .published = "2026-01-01",
            .notes = std::move(notes)};
}

// The escapes are the two UTF-8 bytes of a middle dot. Each pair needs the space after it: a
// letter from a to f or a digit placed directly there would be read as part of the hex escape. The
// text must stay long enough to fill several lines at the wrap length of 340.
constexpr const char* kLongNotes =
    "Perbaikan perhitungan skor IFAS dan EFAS untuk bobot kosong \xC2\xB7 ekspor PDF kini "
    "menyertakan matriks strategi \xC2\xB7 tema gelap lebih kontras \xC2\xB7 banyak perbaikan "
    "kecil lainnya.";

class UpdateDialogTest : public gui::GuiTest {
  protected:
    // The screenshot test ends in the dark theme, so light is applied again while the base class
    // has not yet torn anything down.
    void TearDown() override {
        theme.apply("light");
        GuiTest::TearDown();
    }

    // The update() call lets Tk handle its pending events, so the window is laid out and mapped
    // before a test measures it or sends it input.
    std::shared_ptr<UpdateDialog> open(const infrastructure::UpdateInfo& info) {
        auto dialog = show_update_dialog(".", theme, info, "1.0.0");
        tk::Runtime::current().update();
        return dialog;
    }

    Theme theme{"."};
    test_support::TempHome home;
    // Replaces the lookup of installed font families with a fixed answer, so the buttons get their
    // glyph labels whatever fonts the machine has.
    IconFontFamiliesOverride fonts{
        [](const std::string&) { return std::vector<std::string>{"DejaVu Sans"}; }};
};

TEST_F(UpdateDialogTest, ShowsTheOfferTopToBottom) {
    // Expected colours are read from the theme in force, so a change of palette needs no change
    // here.
    const Palette& c = theme.colors();
    const auto dialog = open(offer(kLongNotes));
    const std::string& top = dialog->path();

    EXPECT_EQ(tk::call("wm", "title", top).str(), "Pembaruan Tersedia");
    EXPECT_EQ(tk::call("wm", "resizable", top).strings(), (std::vector<std::string>{"0", "0"}));
    EXPECT_EQ(tk::call("wm", "transient", top).str(), ".");
    EXPECT_EQ(option(top, "-bg"), c.bg);

    const std::string body = children(top).at(0);
    EXPECT_EQ(pack_option(body, "-padx"), "30");
    EXPECT_EQ(pack_option(body, "-pady"), "24");
    const std::vector<std::string> rows = children(body);
    // Stops the test here on a wrong count, because the checks below index up to rows[5].
    ASSERT_EQ(rows.size(), 6u);
    const std::string& heading = rows[0];
    EXPECT_EQ(option(heading, "-text"), "Pembaruan Tersedia");
    EXPECT_EQ(font_of(heading), font(15, FontStyle::Bold));
    EXPECT_EQ(option(heading, "-fg"), c.text);

    EXPECT_EQ(rows[1], dialog->version_label());
    EXPECT_EQ(option(rows[1], "-text"), "Versi baru v1.2.0 (Anda: v1.0.0)");
    EXPECT_EQ(option(rows[1], "-fg"), c.primary);
    EXPECT_EQ(font_of(rows[1]), font(10, FontStyle::Bold));

    ASSERT_TRUE(dialog->notes_label());
    EXPECT_EQ(rows[2], *dialog->notes_label());
    EXPECT_EQ(option(rows[2], "-text"), kLongNotes);
    EXPECT_EQ(option(rows[2], "-fg"), c.muted);
    EXPECT_EQ(font_of(rows[2]), font(9));
    EXPECT_EQ(option(rows[2], "-wraplength"), "340");
    EXPECT_EQ(option(rows[2], "-justify"), "left");
    // Long notes wrap: the label is as wide as the wrap length, and taller
    // than one line.
    EXPECT_LE(winfo("reqwidth", rows[2]), 340 + 4);
    // The status label has no text yet and so serves as the measure of one line. Comparing with it
    // avoids a pixel height that would depend on the fonts of the machine.
    EXPECT_GT(winfo("reqheight", rows[2]), 2 * winfo("reqheight", dialog->status_label()));

    // The separating rule is a row one pixel high, filled with the border colour.
    EXPECT_EQ(option(rows[3], "-bg"), c.border);
    EXPECT_EQ(option(rows[3], "-height"), "1");
    EXPECT_EQ(pack_option(rows[3], "-pady"), "16");

    const std::vector<std::string> buttons = children(rows[4]);
    ASSERT_EQ(buttons.size(), 2u);
    EXPECT_EQ(buttons[0], dialog->download_button().path());
    EXPECT_EQ(buttons[1], dialog->later_button().path());
    EXPECT_EQ(option(*dialog->download_button().text_label(), "-text"), "Unduh Sekarang");
    EXPECT_EQ(option(*dialog->download_button().glyph_label(), "-text"), glyph("update", "."));
    EXPECT_EQ(option(dialog->download_button().path(), "-bg"), c.primary);
    EXPECT_EQ(option(*dialog->later_button().text_label(), "-text"), "Nanti");
    EXPECT_EQ(option(*dialog->later_button().glyph_label(), "-text"), glyph("close", "."));
    EXPECT_EQ(option(dialog->later_button().path(), "-bg"), c.surface_alt);

    EXPECT_EQ(rows[5], dialog->status_label());
    EXPECT_EQ(option(rows[5], "-text"), "");
    EXPECT_EQ(option(rows[5], "-fg"), c.muted);
    // Tk gives uneven padding back as a list of two: 12 pixels above the label and 0 below.
    EXPECT_EQ(pack_option(rows[5], "-pady"), "12 0");

    for (const std::string& row : rows) {
        // The rule has a colour of its own and frames are left out, so this checks that the text
        // rows blend into the window's background.
        if (row != rows[3] && tk::call("winfo", "class", row).str() != "Frame") {
            EXPECT_EQ(option(row, "-bg"), c.bg) << row;
        }
    }
}

TEST_F(UpdateDialogTest, EmptyNotesLeaveNoNotesLabel) {
    const auto dialog = open(offer(""));
    EXPECT_FALSE(dialog->notes_label());
    const std::vector<std::string> rows = children(children(dialog->path()).at(0));
    // One row fewer than with notes, so the rule moves up from index 3 to index 2.
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[0 + 1], dialog->version_label());
    EXPECT_EQ(option(rows[2], "-height"), "1");  // the rule right after the version
}

TEST_F(UpdateDialogTest, IsCentredOverTheRootAndHoldsTheGrab) {
    const auto dialog = open(offer("Catatan."));
    const std::string& top = dialog->path();
    const int w = winfo("reqwidth", top);
    const int h = winfo("reqheight", top);
    // Its outer frame (on Windows the title bar lies above the contents).
    EXPECT_EQ(gui::frame_position(top), std::make_pair(winfo("rootx", ".") + (1000 - w) / 2,
                                                       winfo("rooty", ".") + (700 - h) / 2));
    EXPECT_EQ(tk::grab_current(), top);
}

TEST_F(UpdateDialogTest, EscapeAndLaterCloseItAndTheGrabGoesBack) {
    // Another modal window held the grab (an About dialog, say).
    const std::string about = tk::new_path(".");
    tk::call("toplevel", about);
    // The window must be viewable before grab_modal, since Tk refuses a grab on one that is not
    // yet mapped.
    tk::Runtime::current().update();
    tk::grab_modal(about);

    // The same older window serves all three passes, so each way of closing has to hand the grab
    // back for the next pass to begin from the same state.
    for (const char* way : {"Escape", "Nanti", "close button"}) {
        SCOPED_TRACE(way);
        const auto dialog = open(offer("Catatan."));
        const std::string top = dialog->path();
        ASSERT_EQ(tk::grab_current(), top);
        if (std::string(way) == "Escape") {
            // The key goes to a label inside the dialog, not to the toplevel, so Escape has to
            // work from a child widget too.
            gui::key(dialog->version_label(), "Escape");
        } else if (std::string(way) == "Nanti") {
            gui::click(*dialog->later_button().text_label());
        } else {
            gui::close_request(top);
        }
        tk::Runtime::current().update();
        EXPECT_FALSE(dialog->exists());
        EXPECT_EQ(tk::grab_current(), about);
    }
}

TEST_F(UpdateDialogTest, AGrabRefusedBeforeMappingIsTakenAfterThePlacing) {
    // "grab set" fails as Tk's does for a window that is not viewable yet.
    tk::call("rename", "grab", "::tralvo_real_grab");
    tk::call("proc", "grab", "args", R"(
        if {[lindex $args 0] eq "set" && ![winfo viewable [lindex $args end]]} {
            error "grab failed: window not viewable"
        }
        ::tralvo_real_grab {*}$args)");
    std::shared_ptr<UpdateDialog> dialog;
    // An exception must not leave the test here, or the replaced command would stay in the
    // interpreter for later code.
    try {
        dialog = open(offer("Catatan."));
    } catch (...) {
        ADD_FAILURE() << "the dialog was not built";
    }
    tk::call("rename", "grab", "");
    tk::call("rename", "::tralvo_real_grab", "grab");

    ASSERT_TRUE(dialog);
    EXPECT_EQ(tk::grab_current(), dialog->path());
    // Six rows are the full content of a dialog with notes, so the refused grab did not cut the
    // building short.
    EXPECT_EQ(children(children(dialog->path()).at(0)).size(), 6u);  // built whole
}

TEST_F(UpdateDialogTest, ButtonsChangeInPlace) {
    const auto dialog = open(offer(""));
    IconButton& button = dialog->download_button();
    // Kept to show below that changing the caption and the glyph leaves the button's colour as it
    // was.
    const std::string bg = option(button.path(), "-bg");

    set_button_text(button, "Mengunduh...");
    set_button_glyph(button, "open");
    EXPECT_EQ(option(*button.text_label(), "-text"), "Mengunduh...");
    EXPECT_EQ(option(*button.glyph_label(), "-text"), glyph("open", "."));
    EXPECT_EQ(option(button.path(), "-bg"), bg);

    // A name without a character keeps the old glyph.
    set_button_glyph(button, "no-such-glyph");
    EXPECT_EQ(option(*button.glyph_label(), "-text"), glyph("open", "."));

    // Buttons built without a caption or a glyph are left alone.
    auto bare = tk::create<IconButton>(
        ".", theme, [] {}, IconButtonOptions{});
    // With empty options the button has neither label, so both setters must do nothing and must
    // not create one.
    set_button_text(*bare, "x");
    set_button_glyph(*bare, "open");
    EXPECT_FALSE(bare->text_label());
    EXPECT_FALSE(bare->glyph_label());
}

TEST_F(UpdateDialogTest, WithoutAnIconFontTheButtonsShowTextOnly) {
    // Takes the place of the fixture's override until this test returns. An empty list of families
    // means that no icon font is found.
    IconFontFamiliesOverride none([](const std::string&) { return std::vector<std::string>{}; });
    const auto dialog = open(offer(""));
    EXPECT_FALSE(dialog->download_button().glyph_label());
    EXPECT_FALSE(dialog->later_button().glyph_label());
    // Setting a glyph later must not bring a glyph label into being.
    set_button_glyph(dialog->download_button(), "open");
    EXPECT_FALSE(dialog->download_button().glyph_label());
    EXPECT_EQ(option(*dialog->download_button().text_label(), "-text"), "Unduh Sekarang");
}

TEST_F(UpdateDialogTest, ScreenshotsWithAndWithoutNotesInBothThemes) {
    for (const char* mode : {"light", "dark"}) {
        // Applied before the dialog is opened, so its widgets are built in the colours of this
        // mode.
        theme.apply(mode);
        for (const bool notes : {true, false}) {
            const auto dialog = open(offer(notes ? kLongNotes : ""));
            EXPECT_TRUE(tk::call("winfo", "ismapped", dialog->path()).to_bool());
            // Gives four names, from "update-dialog-notes-light" to "update-dialog-plain-dark".
            gui::shoot_if_asked(dialog->path(), std::string("update-dialog-") +
                                                    (notes ? "notes" : "plain") + "-" + mode);
            dialog->destroy();
        }
    }
}

}  // namespace
}  // namespace tralvo::presentation
