// Message and confirmation dialogs: what every way of ending them answers,
// their layout, placement over the parent, a parent destroyed during the
// wait, and the grab after a nested dialog.

#include "tralvo/presentation/dialogs/message_dialog.hpp"

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tralvo/presentation/dialogs/dialog_window.hpp"
#include "tralvo/presentation/icons/glyphs.hpp"
#include "tralvo/presentation/theme.hpp"
#include "tralvo/presentation/tk/tk.hpp"

#include "support/gui/gui_test.hpp"
#include "support/gui/input.hpp"
#include "support/gui/modal_runner.hpp"
#include "support/gui/probes.hpp"
#include "support/gui/windows.hpp"

namespace tralvo::presentation {
namespace {

namespace gui = test_support::gui;

using namespace std::chrono_literals;
using gui::click;
using gui::message_dialog;
using gui::option;
using gui::run_modal;

// Checks dialogs in two ways. Where the answer matters, run_modal takes one function that opens a
// dialog and comes back when it has ended, and a second that gets the dialog's path while it is up
// and ends it; results go to locals captured by reference and are compared after the wait. Where
// the look matters, tk::create builds a dialog without waiting, so the test reads its widgets,
// after update() if it needs sizes, and destroys it itself. PlacementRule alone works on bare
// toplevels. The fixture gives the tests a theme and a fixed icon font.
void update() {
    tk::Runtime::current().update();
}

class MessageDialogTest : public gui::GuiTest {
  protected:
    // The base class sets up first and the font override follows, so a test body starts with the
    // override in place. TearDown runs the base part while the override still holds and drops it
    // last.
    void SetUp() override {
        GuiTest::SetUp();
        fonts_.emplace([](const std::string&) { return std::vector<std::string>{"DejaVu Sans"}; });
    }
    void TearDown() override {
        GuiTest::TearDown();
        fonts_.reset();
    }

    // Built with the fixture object, which GoogleTest constructs before it calls SetUp.
    Theme theme_{"."};
    // Optional so that a test can end this override and put another in its place, as
    // WithoutIconFontTheTitleComesFirst does.
    std::optional<IconFontFamiliesOverride> fonts_;
};

// Yes and No stand for the last and the first button of a dialog, whatever their text; end_dialog
// maps them.
enum class Way { Yes, No, Return, Escape, Close };

// Names a table row in SCOPED_TRACE, so that a failure inside the loops tells which way of ending
// was running.
const char* name_of(Way way) {
    switch (way) {
        case Way::Yes:
            return "yes button";
        case Way::No:
            return "no button";
        case Way::Return:
            return "Return";
        case Way::Escape:
            return "Escape";
        case Way::Close:
            return "close request";
    }
    // Reached just by a value outside the enumerators. The switch has no default label, so a
    // compiler that checks enum switches can point out a new enumerator without a case.
    return "?";
}

// Ends `dialog` the way a user would. The keys go to the message label, a
// child, to show that the dialog's bindings act wherever the focus is.
void end_dialog(const std::string& dialog, const std::string& label, Way way) {
    switch (way) {
        case Way::Yes:
            // The confirming button stands last, as in the order "Tidak", "Ya". In a dialog with a
            // single button, back() and front() are the same one, so Yes and No then click the
            // same button.
            click(message_dialog(dialog)->buttons().back()->path());
            break;
        case Way::No:
            click(message_dialog(dialog)->buttons().front()->path());
            break;
        case Way::Return:
            gui::key(label, "Return");
            break;
        case Way::Escape:
            gui::key(label, "Escape");
            break;
        case Way::Close:
            // The close request goes to the toplevel itself; `label` is used just by the two key
            // cases.
            gui::close_request(dialog);
            break;
    }
}

// Runs five ways of ending against ask_confirm with and without danger, and against show_error and
// show_info: 5 x 4 = 20 dialogs. The messages return nothing, so for them the test is that the
// wait ends and no window stays behind.
TEST_F(MessageDialogTest, EveryEntryPointAnswersEveryWayOfEnding) {
    struct Expectation {
        Way way;
        bool confirm;  // what ask_confirm answers
    };
    // Return confirms like the Yes button, also when the action is marked as danger. Escape and
    // the close request refuse like the No button.
    const std::vector<Expectation> table{{Way::Yes, true},
                                         {Way::No, false},
                                         {Way::Return, true},
                                         {Way::Escape, false},
                                         {Way::Close, false}};
    for (const Expectation& row : table) {
        for (const bool danger : {false, true}) {
            SCOPED_TRACE(std::string("ask_confirm, ") + name_of(row.way) +
                         (danger ? ", danger" : ""));
            // Starts as the opposite of what is expected, so a call that never stored its answer
            // fails. For Way::No the expected answer is false and the variable starts as true.
            bool answer = !row.confirm;
            EXPECT_TRUE(run_modal(
                [&] {
                    answer = ask_confirm(".", theme_, "Hapus faktor", "Hapus?", {.danger = danger});
                },
                [&](const std::string& dialog) {
                    end_dialog(dialog, message_dialog(dialog)->message_label(), row.way);
                }));
            EXPECT_EQ(answer, row.confirm);
            // An ended dialog must be gone and not merely hidden, or it would also disturb the
            // next round of the loop.
            EXPECT_TRUE(gui::open_toplevels().empty());
        }
        for (const bool error : {false, true}) {
            SCOPED_TRACE(std::string(error ? "show_error, " : "show_info, ") + name_of(row.way));
            EXPECT_TRUE(run_modal(
                [&] {
                    if (error) {
                        show_error(".", theme_, "Gagal menyimpan", "nama: wajib diisi");
                    } else {
                        show_info(".", theme_, "Ekspor selesai", "Berkas disimpan di:\n/tmp/x");
                    }
                },
                [&](const std::string& dialog) {
                    end_dialog(dialog, message_dialog(dialog)->message_label(), row.way);
                }));
            EXPECT_TRUE(gui::open_toplevels().empty());
        }
    }
}

// Uses strings as answers to show that the dialog hands back the caller's own values. The first
// three cases have no button at all, so the answer can come from nothing but default_value or
// on_escape.
TEST_F(MessageDialogTest, CallerValuesWithoutButtonsOrDefault) {
    using Dialog = MessageDialog<std::string>;
    // No buttons: Escape and the close request give on_escape, Return the
    // default; without a default Return does nothing.
    struct Case {
        std::optional<std::string> default_value;
        Way way;
        std::optional<std::string> expected;
    };
    const std::vector<Case> cases{
        {"lanjut", Way::Return, "lanjut"},
        {"lanjut", Way::Escape, "batal"},
        {std::nullopt, Way::Close, "batal"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(name_of(c.way));
        std::optional<std::string> answer;
        EXPECT_TRUE(run_modal(
            [&] {
                answer = Dialog::open(".", theme_, MessageKind::Warning, "Peringatan", "Pesan", {},
                                      {.default_value = c.default_value, .on_escape = "batal"});
            },
            [&](const std::string& dialog) {
                // An empty button list must stay empty: the dialog adds no button of its own.
                EXPECT_TRUE(message_dialog(dialog)->buttons().empty());
                end_dialog(dialog, message_dialog(dialog)->message_label(), c.way);
            }));
        EXPECT_EQ(answer, c.expected);
    }

    // Starts with a value, so the nullopt expected at the end has to come from open() and cannot
    // be a variable that was never written.
    std::optional<std::string> answer = "unset";
    EXPECT_TRUE(run_modal(
        [&] {
            // The options are left out here. The button is Primary, yet that does not make "a" the
            // answer to Return: the default comes from default_value alone.
            answer = Dialog::open(".", theme_, MessageKind::Info, "Judul", "Pesan",
                                  {{"A", ButtonKind::Primary, "a"}});
        },
        [&](const std::string& dialog) {
            // The order matters. Return comes first and must leave the dialog standing, which the
            // existence check proves; Escape then ends the wait, which would otherwise go on.
            gui::key(dialog, "Return");
            EXPECT_TRUE(tk::call("winfo", "exists", dialog).to_bool()) << "Return is unbound";
            gui::key(dialog, "Escape");
        }));
    EXPECT_EQ(answer, std::nullopt) << "no on_escape: no value";
}

// Checks the look twice for each kind: as message_look reports it, and as the built dialog shows
// it on its glyph label.
TEST_F(MessageDialogTest, KindGivesGlyphAndAccent) {
    struct Case {
        MessageKind kind;
        const char* glyph_name;
        // A pointer to a Palette member, so the table names a colour and c.*accent reads it from
        // the theme in use. Info and Question share primary; the glyph is what tells them apart.
        std::string Palette::*accent;
    };
    const Palette& c = theme_.colors();
    for (const Case& k :
         std::vector<Case>{{MessageKind::Info, "info", &Palette::primary},
                           {MessageKind::Warning, "warning", &Palette::warning},
                           {MessageKind::Error, "error", &Palette::danger},
                           {MessageKind::Question, "question", &Palette::primary}}) {
        SCOPED_TRACE(k.glyph_name);
        EXPECT_EQ(message_look(k.kind, c).glyph, k.glyph_name);
        EXPECT_EQ(message_look(k.kind, c).accent, c.*k.accent);
        auto dialog = tk::create<MessageDialog<bool>>(
            ".", theme_, k.kind, "Judul", "Pesan",
            std::vector<DialogButton<bool>>{{"OK", ButtonKind::Primary, true}});
        // The glyph label is optional and is dereferenced on the next line, so the test has to
        // stop here if it is absent.
        ASSERT_TRUE(dialog->glyph_label());
        const std::string& glyph_line = *dialog->glyph_label();
        EXPECT_EQ(option(glyph_line, "-text"), glyph(k.glyph_name, "."));
        // The comparison above would also hold if glyph() gave an empty string on both sides; this
        // rules that out.
        EXPECT_FALSE(option(glyph_line, "-text").empty());
        EXPECT_EQ(option(glyph_line, "-fg"), c.*k.accent);
        EXPECT_EQ(gui::font_of(glyph_line), *icon_font(".") + " 30 normal");
        // tk::create does not wait for an answer, so nothing else ends this dialog before the next
        // kind is built.
        dialog->destroy();
    }
}

// Builds one confirmation with an overlong title and message and reads its layout from Tk: window
// attributes, packing order, fonts, colours and sizes.
TEST_F(MessageDialogTest, LayoutOfAConfirmation) {
    const Palette& c = theme_.colors();
    // 120 wide letters without a space, so the title is far wider than the wrapped message and
    // must set the width of the dialog.
    const std::string long_title(120, 'J');
    const std::string long_message =
        "Hapus faktor 'Kualitas layanan pelanggan' beserta seluruh penilaiannya dari semua ahli "
        "yang sudah mengisi? Tindakan ini tidak dapat dibatalkan.";
    auto dialog = tk::create<MessageDialog<bool>>(
        ".", theme_, MessageKind::Question, long_title, long_message,
        std::vector<DialogButton<bool>>{{"Tidak", ButtonKind::Default, false},
                                        {"Ya", ButtonKind::Danger, true}},
        MessageOptions<bool>{.default_value = true, .on_escape = false});
    const std::string top = dialog->path();
    // Tk computes geometry when idle. Without this, winfo would report the sizes from before the
    // layout, and the width and height checks below would mean nothing.
    update();

    EXPECT_EQ(tk::call("wm", "title", top).str(), long_title);
    EXPECT_EQ(tk::call("wm", "resizable", top).str(), "0 0");
    EXPECT_EQ(tk::call("wm", "transient", top).str(), ".");
    EXPECT_EQ(option(top, "-bg"), c.bg);
    EXPECT_EQ(tk::grab_current(), top);
    // Tk paths are hierarchical: a child's path begins with that of its toplevel. The prefix test
    // therefore covers the dialog and its descendants at once.
    EXPECT_FALSE(tk::call("focus").str().starts_with(top)) << "no widget takes the focus";

    const std::string& title = dialog->title_label();
    const std::string& separator = dialog->separator();
    const std::string& message = dialog->message_label();
    const std::vector<std::shared_ptr<IconButton>>& buttons = dialog->buttons();
    ASSERT_EQ(buttons.size(), 2u);
    ASSERT_TRUE(dialog->glyph_label());
    // The dialog has no accessor for its body or its button row, so both are found as the parent
    // of a widget they hold.
    const std::string body = tk::call("winfo", "parent", title).str();
    const std::string button_row = tk::call("winfo", "parent", buttons[0]->path()).str();
    // pack lists its slaves in packing order, so this one comparison fixes the order from top to
    // bottom and also shows that nothing else is packed in the body.
    EXPECT_EQ(
        tk::call("pack", "slaves", body).strings(),
        (std::vector<std::string>{*dialog->glyph_label(), title, separator, message, button_row}));
    EXPECT_EQ(gui::placement("pack", body, "-padx"), "30");
    EXPECT_EQ(gui::placement("pack", body, "-pady"), "24");
    EXPECT_EQ(gui::font_of(title), FONT_UI + " 13 bold");
    EXPECT_EQ(option(title, "-fg"), c.text);
    EXPECT_EQ(gui::placement("pack", title, "-pady"), "4 0");
    EXPECT_EQ(option(separator, "-bg"), c.border);
    EXPECT_EQ(gui::winfo("height", separator), 1);
    EXPECT_EQ(gui::winfo("width", separator), gui::winfo("width", body));
    EXPECT_EQ(option(message, "-fg"), c.muted);
    EXPECT_EQ(gui::font_of(message), FONT_UI + " 10 normal");
    EXPECT_EQ(option(message, "-justify"), "left");

    // The long message wraps at 380 pixels; the long title does not wrap and
    // widens the dialog.
    const int line = static_cast<int>(
        tk::call("font", "metrics", option(message, "-font"), "-linespace").to_int());
    // The 10 spare pixels leave room for what the label adds around its wrapped text.
    EXPECT_LE(gui::winfo("reqwidth", message), MESSAGE_WRAP + 10);
    EXPECT_GE(gui::winfo("reqheight", message), 2 * line);
    // The bound uses the message's smaller font, two lines plus 10 pixels; a title of 120 letters
    // that had wrapped into several lines would exceed it.
    EXPECT_LT(gui::winfo("reqheight", title), 2 * line + 10);
    // 60 is the body's padding of 30 on both sides. A dialog sized by its message would be just
    // that wide, so a greater width must come from the title.
    EXPECT_GT(gui::winfo("width", top), gui::winfo("reqwidth", message) + 60);

    // "No" stays the default kind on the left; only "Yes" turns danger.
    EXPECT_EQ(gui::button_text(*buttons[0]), "Tidak");
    EXPECT_EQ(gui::button_text(*buttons[1]), "Ya");
    EXPECT_EQ(option(buttons[0]->path(), "-bg"), button_colors(c, ButtonKind::Default).background);
    EXPECT_EQ(option(buttons[1]->path(), "-bg"), button_colors(c, ButtonKind::Danger).background);
    EXPECT_EQ(gui::placement("pack", buttons[0]->path(), "-padx"), "0");
    // The gap of 10 lies to the left of the second button, so the first one sits flush with the
    // edge of the row.
    EXPECT_EQ(gui::placement("pack", buttons[1]->path(), "-padx"), "10 0");
    EXPECT_LT(gui::winfo("rootx", buttons[0]->path()), gui::winfo("rootx", buttons[1]->path()));
    dialog->destroy();
}

TEST_F(MessageDialogTest, WithoutIconFontTheTitleComesFirst) {
    // Ends the fixture's override before the new one starts. The new one offers no font family at
    // all, which leaves the dialog without an icon font.
    fonts_.reset();
    fonts_.emplace([](const std::string&) { return std::vector<std::string>{}; });
    auto dialog = tk::create<MessageDialog<bool>>(
        ".", theme_, MessageKind::Error, "Gagal", "Pesan",
        std::vector<DialogButton<bool>>{{"OK", ButtonKind::Primary, true}});
    EXPECT_FALSE(dialog->glyph_label());
    const std::string& title = dialog->title_label();
    const std::vector<std::string> packed =
        tk::call("pack", "slaves", tk::call("winfo", "parent", title).str()).strings();
    // Title, separator, message and button row: the five parts of the layout test less the glyph.
    // No empty label keeps the glyph's place.
    ASSERT_EQ(packed.size(), 4u);
    EXPECT_EQ(packed.front(), title);
    EXPECT_EQ(option(title, "-text"), "Gagal");
    dialog->destroy();
}

// The window goes to half of the spare width and a third of the spare height, and a negative
// difference counts as 0. First case: (800 - 420) / 2 = 190 and (600 - 200) / 3 = 133.
TEST_F(MessageDialogTest, PlacementRule) {
    struct Case {
        int px, py, pw, ph;  // the parent frame in "."
        int w, h;            // the window placed over it
        int dx, dy;          // where it goes, from the parent's corner
    };
    const std::vector<Case> cases{
        {100, 100, 800, 600, 420, 200, 190, 133},
        {100, 100, 300, 150, 420, 200, 0, 0},  // larger than the parent
        // Odd differences round down. (Windows makes a titled window at
        // least about 120 wide.)
        {10, 20, 301, 100, 150, 50, 75, 16},
        {-50, 30, 100, 100, 201, 40, 0, 20},  // a parent partly off screen
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.px << "," << c.py << " " << c.w << "x" << c.h);
        const std::string parent = gui::placed_frame(c.px, c.py, c.pw, c.ph);
        const std::string window = tk::new_path(".");
        tk::call("toplevel", window, "-width", c.w, "-height", c.h);
        // Brings the frame and the window on screen at their sizes before place_dialog has to
        // measure them.
        update();
        place_dialog(window, parent);
        const auto [left, top] = gui::screen_position(parent);
        const std::string geometry = tk::call("wm", "geometry", window).str();
        // Geometry reads as "420x200+X+Y"; the part from the first plus sign is the position. A
        // negative coordinate appears as "+-30", which is also what to_string gives after the
        // plus.
        EXPECT_EQ(geometry.substr(geometry.find('+')),
                  "+" + std::to_string(left + c.dx) + "+" + std::to_string(top + c.dy));
        update();
        // The check above reads the position that was set; this one, after Tk has handled its
        // events, reads where the window's frame really stands.
        EXPECT_EQ(gui::frame_position(window), std::make_pair(left + c.dx, top + c.dy));
        tk::call("destroy", window);
        tk::call("destroy", parent);
    }
}

TEST_F(MessageDialogTest, ConfirmationStandsOverItsParentWidget) {
    const std::string page = gui::placed_frame(100, 100, 800, 600);
    gui::Placement placed;
    EXPECT_TRUE(run_modal([&] { ask_confirm(page, theme_, "Hapus proyek", "Hapus?"); },
                          [&](const std::string& dialog) {
                              // Measured while the dialog exists and compared after the wait, when
                              // the window is gone.
                              placed = gui::placement_over(dialog, 100, 100, 800, 600);
                              // The parent handed in is a frame, but the dialog is made transient
                              // for the main window that holds it.
                              EXPECT_EQ(tk::call("wm", "transient", dialog).str(), ".");
                              gui::key(dialog, "Escape");
                          }));
    EXPECT_EQ(placed.actual, placed.expected);
}

// An answer must come back even if the dialog vanishes under its own wait. The first part checks
// this for ask_confirm with two causes of death, the second for a dialog with a value of its own
// for Escape.
TEST_F(MessageDialogTest, ParentDestroyedDuringTheWait) {
    // By a handler of the dialog's own wait, and by a timer of the program.
    for (const bool by_timer : {false, true}) {
        SCOPED_TRACE(by_timer ? "timer" : "handler");
        const std::string page = gui::mapped_frame(".", 400, 300);
        tk::Timer timer;
        bool answer = true;
        // Set after ask_confirm comes back, to show that the wait ended by itself.
        bool returned = false;
        EXPECT_TRUE(run_modal(
            [&] {
                // Must be armed before ask_confirm, which does not return until the dialog is
                // gone. The path is captured by copy, and `timer` is declared outside this
                // function, so it outlasts the wait.
                if (by_timer) timer = tk::after(50, [page] { tk::call("destroy", page); });
                answer = ask_confirm(page, theme_, "Hapus", "Hapus?");
                returned = true;
            },
            [&](const std::string&) {
                if (!by_timer) tk::call("destroy", page);
            }));
        EXPECT_TRUE(returned);
        EXPECT_FALSE(answer) << "a dialog that died with its parent answers as Escape";
        EXPECT_TRUE(gui::open_toplevels().empty());
        // A grab left on a dead dialog would keep input from the rest of the program.
        EXPECT_EQ(tk::grab_current(), "");
    }

    const std::string page = gui::mapped_frame(".", 400, 300);
    std::optional<int> answer;
    EXPECT_TRUE(run_modal(
        [&] {
            // The one button answers 1, so a 7 can come from nothing but on_escape.
            answer = MessageDialog<int>::open(page, theme_, MessageKind::Info, "Judul", "Pesan",
                                              {{"Satu", ButtonKind::Primary, 1}}, {.on_escape = 7});
        },
        [&](const std::string&) { tk::call("destroy", page); }));
    EXPECT_EQ(answer, 7);
}

TEST_F(MessageDialogTest, NestedDialogGivesTheGrabBack) {
    // The inner dialog over the outer one, or over the main window.
    for (const bool over_outer : {true, false}) {
        SCOPED_TRACE(over_outer ? "over the outer dialog" : "over the main window");
        std::string outer_path;
        std::string grab_inside;
        std::string grab_after;
        EXPECT_TRUE(run_modal(
            [&] { ask_confirm(".", theme_, "Luar", "Dialog luar"); },
            [&](const std::string& outer) {
                outer_path = outer;
                EXPECT_EQ(tk::grab_current(), outer);
                // A second run_modal inside the action of the first: the outer dialog is still
                // waiting while the inner one opens, is clicked and ends.
                EXPECT_TRUE(run_modal(
                    [&] { show_error(over_outer ? outer : ".", theme_, "Dalam", "Dialog dalam"); },
                    [&](const std::string& inner) {
                        grab_inside = tk::grab_current();
                        EXPECT_NE(inner, outer);
                        EXPECT_EQ(grab_inside, inner);
                        click(message_dialog(inner)->buttons().front()->path());
                    }));
                // The grab may return to the outer dialog a little after the inner wait has ended,
                // so this polls for up to a second. If it stays away, grab_after is empty and the
                // comparison below fails.
                gui::wait_until([] { return !tk::grab_current().empty(); }, 1s);
                grab_after = tk::grab_current();
                // Ends the outer dialog, so the grab has to be read before this line.
                gui::key(outer, "Escape");
            }));
        EXPECT_EQ(grab_after, outer_path);
        EXPECT_EQ(tk::grab_current(), "");
    }
}

}  // namespace
}  // namespace tralvo::presentation
