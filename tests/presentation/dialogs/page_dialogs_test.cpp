// The dialogs a page opens: TkDialogs shows the real ones, and the scripted
// fake of the tests records and answers them.

#include "tralvo/presentation/dialogs/page_dialogs.hpp"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "tralvo/presentation/icons/glyphs.hpp"
#include "tralvo/presentation/tk/tk.hpp"

#include "support/gui/gui_test.hpp"
#include "support/gui/input.hpp"
#include "support/gui/modal_runner.hpp"
#include "support/gui/probes.hpp"
#include "support/gui/scripted_dialogs.hpp"

namespace tralvo::presentation {
namespace {

namespace gui = test_support::gui;
using gui::DialogKind;
using gui::ScriptedDialogs;
using gui::Shown;

// Tests the two implementations of the dialogs interface that pages use. With TkDialogs the tests
// open real windows through run_modal, act on them as a user would and compare what comes back,
// including Tk's own file dialogs. With ScriptedDialogs no window is driven: answers are queued
// first, calls through the interface then use them up in order, and the recorded calls are read at
// the end.
class PageDialogsTest : public gui::GuiTest {
  protected:
    Theme theme_{"."};
    // Initialized from theme_, so it has to stay below it: members are built in the order of their
    // declaration.
    TkDialogs dialogs_{theme_};
    // Last of the three, so it is in force once the fixture is built and is the first to go when
    // it is destroyed. No test here swaps it, hence no optional.
    IconFontFamiliesOverride fonts_{
        [](const std::string&) { return std::vector<std::string>{"DejaVu Sans"}; }};
};

// Goes through the form, the two messages and the confirmation in turn, each ended by a click on
// one of its buttons.
TEST_F(PageDialogsTest, TkDialogsShowTheThemedDialogs) {
    std::optional<FormValues> values;
    EXPECT_TRUE(gui::run_modal(
        [&] {
            values = dialogs_.open_form(
                ".", "Ahli Baru",
                {{.key = "name", .label = "Nama ahli", .required = true},
                 {.key = "weight", .label = "Bobot", .kind = FieldKind::Number, .value = 1.0}});
        },
        [&](const std::string& form) {
            auto dialog = tk::widget_at<FormDialog>(form);
            ASSERT_TRUE(dialog);
            EXPECT_EQ(tk::call("wm", "title", form).str(), "Ahli Baru");
            EXPECT_EQ(gui::button_text(*dialog->confirm_button()), "Simpan");
            gui::type(dialog->widget("name"), "Sari");
            gui::click(dialog->confirm_button()->path());
        }));
    // A cancelled form gives no value, and the lines below dereference it.
    ASSERT_TRUE(values);
    EXPECT_EQ(values->text("name"), "Sari");
    EXPECT_EQ(values->number("weight"), 1.0);

    struct Message {
        bool error;
        std::string glyph_name;
        std::string accent;
    };
    const Palette& c = theme_.colors();
    for (const Message& m :
         std::vector<Message>{{true, "error", c.danger}, {false, "info", c.primary}}) {
        SCOPED_TRACE(m.glyph_name);
        // Filled while the dialog is up and compared after the wait, when its widgets no longer
        // exist.
        gui::Shown shown;
        EXPECT_TRUE(gui::run_modal(
            [&] {
                if (m.error) {
                    dialogs_.show_error(".", "Gagal menyimpan", "disk penuh");
                } else {
                    dialogs_.show_info(".", "Ekspor selesai", "Berkas disimpan di:\n/tmp/a.csv");
                }
            },
            [&](const std::string& dialog) {
                shown = gui::shown(dialog);
                auto parts = gui::message_dialog(dialog);
                EXPECT_EQ(gui::option(*parts->glyph_label(), "-text"), glyph(m.glyph_name, "."));
                EXPECT_EQ(gui::option(*parts->glyph_label(), "-fg"), m.accent);
                // at() throws if the message has no button, where an index would read past the
                // end.
                gui::click(parts->buttons().at(0)->path());
            }));
        EXPECT_EQ(shown.title, m.error ? "Gagal menyimpan" : "Ekspor selesai");
        EXPECT_EQ(shown.message, m.error ? "disk penuh" : "Berkas disimpan di:\n/tmp/a.csv");
    }

    // Starts as false, so the true at the end has to come from the click on the second button.
    bool yes = false;
    EXPECT_TRUE(gui::run_modal(
        [&] {
            yes = dialogs_.ask_confirm(".", "Hapus ahli", "Hapus ahli 'Sari'?", {.danger = true});
        },
        [&](const std::string& dialog) {
            const auto& buttons = gui::message_dialog(dialog)->buttons();
            ASSERT_EQ(buttons.size(), 2u);
            // The danger option has to reach the dialog: it shows in the background of the
            // confirming button.
            EXPECT_EQ(gui::option(buttons[1]->path(), "-bg"),
                      button_colors(c, ButtonKind::Danger).background);
            gui::click(buttons[1]->path());
        }));
    EXPECT_TRUE(yes);
}

// These dialogs belong to Tk, so they are driven by their window path and keys instead of the
// program's own widget classes.
TEST_F(PageDialogsTest, TkDialogsAskTkForFiles) {
    // The space in the name is useful: the directory has to arrive in Tk as one value and not be
    // split into two words.
    const auto dir = std::filesystem::path(::testing::TempDir()) / "dialog seam";
    std::filesystem::create_directories(dir);
    std::string title;
    // "-" is neither a path nor the empty string of a cancel, so either result proves that the
    // call stored something.
    std::string saved = "-";
    EXPECT_TRUE(gui::run_modal(
        [&] {
            saved = dialogs_.ask_save_file({.parent = ".",
                                            .title = "Simpan faktor CSV",
                                            .initial_dir = dir.string(),
                                            .initial_file = "faktor-A.csv",
                                            .default_extension = ".csv",
                                            .file_types = {{"Berkas CSV", "*.csv"}}});
        },
        [&](const std::string& dialog) {
            title = tk::call("wm", "title", dialog).str();
            // The file name entry inside Tk's scripted file dialog, addressed by its fixed path
            // below the window. Return accepts the initial name, so the result is initial_dir
            // joined with "faktor-A.csv".
            gui::key(dialog + ".contents.f2.ent", "Return");
        }));
    EXPECT_EQ(title, "Simpan faktor CSV");
    EXPECT_EQ(saved, (dir / "faktor-A.csv").string());

    std::string opened = "-";
    EXPECT_TRUE(gui::run_modal(
        [&] { opened = dialogs_.ask_open_file({.parent = ".", .title = "Pilih berkas CSV"}); },
        [&](const std::string& dialog) {
            title = tk::call("wm", "title", dialog).str();
            gui::key(dialog, "Escape");
        }));
    EXPECT_EQ(title, "Pilih berkas CSV");
    // Escape cancels, and a cancel comes back as the empty string.
    EXPECT_EQ(opened, "");
}

TEST_F(PageDialogsTest, TheScriptedFakeRecordsEveryCallAndAnswersInOrder) {
    ScriptedDialogs fake;
    // The calls go through the interface, as a page would make them; the script and the records
    // are reached through `fake`.
    Dialogs& dialogs = fake;
    fake.answer_form({{"name", "Ahli A"}, {"weight", 2.0}});
    // Queued behind the first form answer: the first open_form gets the values, the second gets
    // this cancel. The other kinds are queued separately, so the calls below need not follow the
    // order of these lines across kinds.
    fake.cancel_form();
    fake.answer_confirm(true);
    fake.answer_save_file("/tmp/out.csv");
    fake.answer_open_file("");
    // Has no "weight" field, although the scripted answer holds one. The fake returns the scripted
    // values as they are and does not match them against the fields.
    const std::vector<FieldSpec> fields{{.key = "name", .label = "Nama"}};

    const std::optional<FormValues> first = dialogs.open_form(".w1", "Ahli Baru", fields);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->text("name"), "Ahli A");
    EXPECT_EQ(first->number("weight"), 2.0);
    EXPECT_FALSE(dialogs.open_form(".w1", "Ubah Ahli", fields));
    // Messages answer nothing, so they need no line in the script and are just recorded.
    dialogs.show_error(".w1", "Gagal menyimpan", "disk penuh");
    int ran = 0;
    // Runs within the very next call, here ask_confirm, which lets a test change something while a
    // dialog would be open.
    fake.during_next_call([&] { ++ran; });
    EXPECT_TRUE(dialogs.ask_confirm(".w1", "Hapus ahli", "Hapus?", {.danger = true}));
    EXPECT_EQ(ran, 1) << "inside the next call";
    dialogs.show_info(".w1", "Ekspor selesai", "Berkas disimpan di:\n/tmp/out.csv");
    EXPECT_EQ(dialogs.ask_save_file({.parent = ".w1", .title = "Simpan", .initial_file = "a.csv"}),
              "/tmp/out.csv");
    EXPECT_EQ(dialogs.ask_open_file({.parent = ".w1", .title = "Buka"}), "");
    EXPECT_TRUE(fake.script_done());
    // Still 1 after three further calls: the function is dropped once it has run.
    EXPECT_EQ(ran, 1);

    std::vector<DialogKind> kinds;
    for (const gui::DialogCall& call : fake.calls()) {
        kinds.push_back(call.kind);
        EXPECT_EQ(call.parent, ".w1");
    }
    // The unfiltered list keeps the order across kinds, seven calls in all.
    EXPECT_EQ(kinds, (std::vector<DialogKind>{DialogKind::Form, DialogKind::Form, DialogKind::Error,
                                              DialogKind::Confirm, DialogKind::Info,
                                              DialogKind::SaveFile, DialogKind::OpenFile}));
    // calls(kind) filters, so the index counts within that kind: at(1) is the second form.
    EXPECT_EQ(fake.calls(DialogKind::Form).at(1).title, "Ubah Ahli");
    EXPECT_EQ(fake.calls(DialogKind::Form).at(0).fields, fields);
    EXPECT_TRUE(fake.calls(DialogKind::Confirm).at(0).confirm.danger);
    EXPECT_EQ(fake.calls(DialogKind::SaveFile).at(0).save_file.initial_file, "a.csv");
    EXPECT_EQ(fake.errors(), (std::vector<Shown>{{"Gagal menyimpan", "disk penuh"}}));
    EXPECT_EQ(fake.infos(),
              (std::vector<Shown>{{"Ekspor selesai", "Berkas disimpan di:\n/tmp/out.csv"}}));

    // A question without a scripted answer fails the test and answers a cancel.
    EXPECT_NONFATAL_FAILURE(EXPECT_FALSE(dialogs.open_form(".w1", "Lagi", fields)),
                            "no scripted answer for the form \"Lagi\"");
    // The script was used up above, so this question finds no answer. The macro passes if its
    // statement raises one non-fatal failure with this text. The EXPECT_FALSE inside must hold
    // itself, since its own failure would be a second one; so the fake both reports the gap and
    // answers a refusal.
    EXPECT_NONFATAL_FAILURE(EXPECT_FALSE(dialogs.ask_confirm(".w1", "Yakin?", "?", {})),
                            "confirmation");
    EXPECT_NONFATAL_FAILURE(
        EXPECT_EQ(dialogs.ask_save_file({.parent = ".w1", .title = "Simpan"}), ""), "save dialog");
}

}  // namespace
}  // namespace tralvo::presentation
