// MenuBar: the menus and their entries, the accelerators, the entries of
// missing handlers, and what invoking each entry runs.

#include "tralvo/presentation/chrome/menu.hpp"

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tralvo/presentation/tk/tk.hpp"

#include "chrome_fixture.hpp"

namespace tralvo::presentation {
namespace {

namespace gui = test_support::gui;
using gui::option;

// One entry as the user sees it: "command Keluar [Alt+F4] normal".
struct Entry {
    // The four fields hold what entries() reads from Tk; a separator or a tear-off entry fills in
    // its type alone and leaves the rest empty.
    std::string type;
    std::string label;
    std::string accelerator;
    std::string state;

    bool operator==(const Entry&) const = default;
};

// GoogleTest finds this overload through the namespace of Entry and uses it in failure messages,
// so a mismatch prints readable entries instead of raw bytes.
void PrintTo(const Entry& e, std::ostream* out) {
    *out << e.type << " '" << e.label << "' [" << e.accelerator << "] " << e.state;
}

std::vector<Entry> entries(const std::string& menu) {
    std::vector<Entry> found;
    const std::string end = tk::call(menu, "index", "end").str();
    // An empty menu has no last index, and std::stoi would throw on the word "none".
    if (end == "none") return found;
    // The end is inclusive because Tk returns the last index, not a count: "3" means the four
    // entries 0 to 3.
    for (int i = 0; i <= std::stoi(end); ++i) {
        Entry e{tk::call(menu, "type", i).str(), "", "", ""};
        // Separators and tear-off entries have no -label option, and asking for it would raise a
        // Tcl error.
        if (e.type == "command" || e.type == "cascade") {
            e.label = tk::call(menu, "entrycget", i, "-label").str();
            e.state = tk::call(menu, "entrycget", i, "-state").str();
        }
        // Accelerators are read for commands only, so the expected cascades carry an empty one.
        if (e.type == "command")
            e.accelerator = tk::call(menu, "entrycget", i, "-accelerator").str();
        found.push_back(e);
    }
    return found;
}

// The menu under the cascade entry at `index` (a label or a number).
std::string cascade(const std::string& menu, const tk::Obj& index) {
    return tk::call(menu, "entrycget", index, "-menu").str();
}

// Every command key, with the menu path and the label of its entry.
struct KeyRow {
    // The key is what recording() maps to a handler and what a test expects in ran_ after invoking
    // the entry.
    MenuCommand key;
    std::vector<std::string> cascades;  // from the bar down
    std::string label;
    std::string accelerator;
};

// The labels also serve as Tk menu indexes, where the first matching entry wins, so a label must
// be unique within its menu and must not look like a number or a word such as "end". A new command
// needs a row here and an entry in structure().
const std::vector<KeyRow> kKeys{
    {MenuCommand::Exit, {"Berkas"}, "Keluar", "Alt+F4"},
    {MenuCommand::ViewDashboard, {"Tampilan"}, "Dasbor", "Ctrl+1"},
    {MenuCommand::ViewFactor, {"Tampilan"}, "Faktor", "Ctrl+2"},
    {MenuCommand::ViewExpert, {"Tampilan"}, "Ahli", "Ctrl+3"},
    {MenuCommand::ViewAssessment, {"Tampilan"}, "Penilaian", "Ctrl+4"},
    {MenuCommand::ViewComparison, {"Tampilan"}, "Perbandingan Ahli", "Ctrl+5"},
    {MenuCommand::ViewMatrix, {"Tampilan"}, "Matriks & Kuadran", "Ctrl+6"},
    {MenuCommand::ViewResult, {"Tampilan"}, "Hasil", "Ctrl+7"},
    {MenuCommand::ViewSettings, {"Tampilan"}, "Pengaturan Proyek", "Ctrl+8"},
    {MenuCommand::ThemeLight, {"Tampilan", "Tema"}, "Terang", ""},
    {MenuCommand::ThemeDark, {"Tampilan", "Tema"}, "Gelap", ""},
    {MenuCommand::ShowPageGuide, {"Bantuan"}, "Panduan Halaman", "F1"},
    {MenuCommand::CheckUpdate, {"Bantuan"}, "Periksa Pembaruan\u2026", ""},
    {MenuCommand::Support, {"Bantuan"}, "Dukung Pengembangan\u2026", ""},
    {MenuCommand::ShowAbout, {"Bantuan"}, "Tentang Tralvo", ""},
};

class MenuBarTest : public ChromeTest {
  protected:
    void SetUp() override {
        ChromeTest::SetUp();
        // The menus get a toplevel of their own, so "." keeps no menu bar.
        tk::call("toplevel", window_);
    }

    // Every key mapped to a handler that records it, except `missing`.
    MenuCommands recording(std::vector<MenuCommand> missing = {}) {
        MenuCommands commands;
        // A missing key is left out of the map altogether, not mapped to an empty function. The
        // handlers copy the key, since the row is gone from scope when they run, and write to ran_
        // through the fixture.
        for (const KeyRow& row : kKeys)
            if (std::find(missing.begin(), missing.end(), row.key) == missing.end())
                commands[row.key] = [this, key = row.key] { ran_.push_back(key); };
        return commands;
    }

    std::string install(MenuCommands commands) {
        // The MenuBar is a temporary that is gone after this line, yet the tests invoke entries
        // later; the entries must therefore work without it.
        const std::string bar = MenuBar(window_, std::move(commands)).build();
        tk::call(window_, "configure", "-menu", bar);
        gui::update();
        return bar;
    }

    // Follows the cascades down from the bar: for the label "Gelap" it goes from the bar to
    // "Tampilan", then to "Tema", and returns the path of that last menu.
    static std::string menu_of(const std::string& bar, const KeyRow& row) {
        std::string menu = bar;
        for (const std::string& label : row.cascades)
            menu = cascade(menu, label);
        return menu;
    }

    const std::string window_ = ".menus";
    std::vector<MenuCommand> ran_;
};

// The bar, then the menus "Berkas", "Tampilan", "Tema" and "Bantuan", with
// the separators and the cascade "Tema" that no map changes; `state` is the
// commands' state.
// The bar keeps Tk's default tear-off entry; a menu bar does not show it.
std::vector<std::vector<Entry>> structure(const std::string& state) {
    const auto command = [&](const char* label, const char* accelerator) {
        return Entry{"command", label, accelerator, state};
    };
    // The five lists must stand in the same order as those of actual(), because the tests compare
    // the two results as a whole.
    return {
        {Entry{"tearoff", "", "", ""}, Entry{"cascade", "Berkas", "", "normal"},
         Entry{"cascade", "Tampilan", "", "normal"}, Entry{"cascade", "Bantuan", "", "normal"}},
        {command("Keluar", "Alt+F4")},
        {command("Dasbor", "Ctrl+1"), command("Faktor", "Ctrl+2"), command("Ahli", "Ctrl+3"),
         command("Penilaian", "Ctrl+4"), command("Perbandingan Ahli", "Ctrl+5"),
         command("Matriks & Kuadran", "Ctrl+6"), command("Hasil", "Ctrl+7"),
         command("Pengaturan Proyek", "Ctrl+8"), Entry{"separator", "", "", ""},
         Entry{"cascade", "Tema", "", "normal"}},
        {command("Terang", ""), command("Gelap", "")},
        {command("Panduan Halaman", "F1"), Entry{"separator", "", "", ""},
         command("Periksa Pembaruan\u2026", ""), command("Dukung Pengembangan\u2026", ""),
         command("Tentang Tralvo", "")},
    };
}

// "Tema" hangs under "Tampilan" and not under the bar, so the view menu is looked up first and
// used twice.
std::vector<std::vector<Entry>> actual(const std::string& bar) {
    const std::string view = cascade(bar, "Tampilan");
    return {entries(bar), entries(cascade(bar, "Berkas")), entries(view),
            entries(cascade(view, "Tema")), entries(cascade(bar, "Bantuan"))};
}

TEST_F(MenuBarTest, EveryKeyHasItsEntryAndRunsItsHandler) {
    const std::string bar = install(recording());
    EXPECT_EQ(actual(bar), structure("normal"));
    for (const KeyRow& row : kKeys) {
        SCOPED_TRACE(row.label);
        const std::string menu = menu_of(bar, row);
        EXPECT_EQ(tk::call(menu, "entrycget", row.label, "-accelerator").str(), row.accelerator);
        // Emptied for each row, so the comparison below proves that this entry ran its own
        // handler, once, and no other.
        ran_.clear();
        tk::call(menu, "invoke", row.label);
        EXPECT_EQ(ran_, std::vector<MenuCommand>{row.key});
    }
}

TEST_F(MenuBarTest, NoMenuTearsOff) {
    const std::string bar = install(recording());
    const std::string view = cascade(bar, "Tampilan");
    // The bar itself is left out, because its entry 0 is a tear-off entry.
    for (const std::string& menu :
         {cascade(bar, "Berkas"), view, cascade(view, "Tema"), cascade(bar, "Bantuan")}) {
        EXPECT_EQ(option(menu, "-tearoff"), "0") << menu;
        EXPECT_NE(tk::call(menu, "type", 0).str(), "tearoff") << menu;
    }
}

TEST_F(MenuBarTest, AnEmptyMapGivesFifteenDisabledEntriesThatDoNothing) {
    const std::string bar = install({});
    EXPECT_EQ(actual(bar), structure("disabled"));
    for (const KeyRow& row : kKeys) {
        const std::string menu = menu_of(bar, row);
        // Checks that no script is attached at all, so the entry would stay silent even if
        // something enabled it later.
        EXPECT_EQ(tk::call(menu, "entrycget", row.label, "-command").str(), "") << row.label;
        tk::call(menu, "invoke", row.label);
    }
}

TEST_F(MenuBarTest, OnlyTheEntryOfAMissingOrEmptyHandlerIsDisabled) {
    // The two passes differ only in the map: first the key is absent, then it is present with an
    // empty std::function. Both must give the same menu.
    for (const bool empty_function : {false, true}) {
        SCOPED_TRACE(empty_function ? "an empty function" : "an absent key");
        MenuCommands commands = recording({MenuCommand::Support});
        if (empty_function) commands[MenuCommand::Support] = nullptr;
        const std::string bar = install(std::move(commands));
        for (const KeyRow& row : kKeys) {
            const bool missing = row.key == MenuCommand::Support;
            const std::string menu = menu_of(bar, row);
            EXPECT_EQ(tk::call(menu, "entrycget", row.label, "-state").str(),
                      missing ? "disabled" : "normal")
                << row.label;
            ran_.clear();
            tk::call(menu, "invoke", row.label);
            // One record for an entry with a handler, none for the disabled one, whose invoke Tk
            // ignores.
            EXPECT_EQ(ran_.size(), missing ? 0u : 1u) << row.label;
        }
        // The bar is detached and destroyed so that the second pass builds its menus from nothing
        // on the same window.
        tk::call(window_, "configure", "-menu", "");
        tk::call("destroy", bar);
    }
}

TEST_F(MenuBarTest, ASecondBuildAddsTheMenusAgain) {
    MenuBar menu_bar(window_, recording());
    // Index 3 is the last of four entries: the tear-off entry at 0 and the three cascades at 1 to
    // 3. The second build appends three more at 4 to 6.
    EXPECT_EQ(tk::call(menu_bar.build(), "index", "end").to_int(), 3);
    const std::string bar = menu_bar.build();
    std::vector<std::string> labels;
    for (const Entry& e : entries(bar))
        labels.push_back(e.label);
    EXPECT_EQ(labels, (std::vector<std::string>{"", "Berkas", "Tampilan", "Bantuan", "Berkas",
                                                "Tampilan", "Bantuan"}));
    // Compared by number because both entries are labelled "Berkas", and a lookup by label would
    // find the first one each time.
    EXPECT_NE(cascade(bar, 4), cascade(bar, 1)) << "new menus, not the same ones twice";
    EXPECT_EQ(menu_bar.version(), "1.0.0");
}

}  // namespace
}  // namespace tralvo::presentation
