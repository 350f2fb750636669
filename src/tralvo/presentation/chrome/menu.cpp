/*
 * Fills one Tk menu bar from a map of command keys to handlers. Constructing a MenuBar already
 * creates the bar in Tk, still empty. build() then runs three builders in turn, and as each
 * appends its cascade to the bar, their order is the order on screen. The builders get their menus
 * from submenu() and fill them through add(), which looks up the key and decides whether the entry
 * can be chosen.
 */
#include "tralvo/presentation/chrome/menu.hpp"

#include <utility>
#include <vector>

#include "tralvo/config/constants.hpp"
#include "tralvo/presentation/tk/call.hpp"
#include "tralvo/presentation/tk/command.hpp"
#include "tralvo/presentation/tk/paths.hpp"

namespace tralvo::presentation {

// The path is made from root_, not from the moved-from parameter; this works because root_ is
// declared before menu_ and so is initialised first.
MenuBar::MenuBar(std::string root, MenuCommands commands)
    : root_(std::move(root)), commands_(std::move(commands)), menu_(tk::new_path(root_)) {
    tk::call("menu", menu_);
}

const std::string& MenuBar::build() {
    build_file();
    build_view();
    build_help();
    return menu_;
}

std::string_view MenuBar::version() const noexcept {
    return config::APP_VERSION;
}

void MenuBar::build_file() {
    const std::string file = submenu(menu_);
    add(file, "Keluar", MenuCommand::Exit, "Alt+F4");
    tk::call(menu_, "add", "cascade", "-label", "Berkas", "-menu", file);
}

void MenuBar::build_view() {
    const std::string view = submenu(menu_);
    add(view, "Dasbor", MenuCommand::ViewDashboard, "Ctrl+1");
    add(view, "Faktor", MenuCommand::ViewFactor, "Ctrl+2");
    add(view, "Ahli", MenuCommand::ViewExpert, "Ctrl+3");
    add(view, "Penilaian", MenuCommand::ViewAssessment, "Ctrl+4");
    add(view, "Perbandingan Ahli", MenuCommand::ViewComparison, "Ctrl+5");
    add(view, "Matriks & Kuadran", MenuCommand::ViewMatrix, "Ctrl+6");
    add(view, "Hasil", MenuCommand::ViewResult, "Ctrl+7");
    add(view, "Pengaturan Proyek", MenuCommand::ViewSettings, "Ctrl+8");
    tk::call(view, "add", "separator");

    // The parent is the view menu, not the bar, because Tk wants a cascade's menu to be a child of
    // the menu that opens it.
    const std::string theme = submenu(view);
    add(theme, "Terang", MenuCommand::ThemeLight);
    add(theme, "Gelap", MenuCommand::ThemeDark);
    tk::call(view, "add", "cascade", "-label", "Tema", "-menu", theme);
    tk::call(menu_, "add", "cascade", "-label", "Tampilan", "-menu", view);
}

void MenuBar::build_help() {
    const std::string help = submenu(menu_);
    add(help, "Panduan Halaman", MenuCommand::ShowPageGuide, "F1");
    tk::call(help, "add", "separator");
    add(help, "Periksa Pembaruan\u2026", MenuCommand::CheckUpdate);
    add(help, "Dukung Pengembangan\u2026", MenuCommand::Support);
    add(help, "Tentang " + std::string(config::APP_NAME), MenuCommand::ShowAbout);
    tk::call(menu_, "add", "cascade", "-label", "Bantuan", "-menu", help);
}

std::string MenuBar::submenu(const std::string& parent) const {
    const std::string path = tk::new_path(parent);
    tk::call("menu", path, "-tearoff", 0);
    return path;
}

void MenuBar::add(const std::string& parent, const std::string& label, MenuCommand key,
                  std::optional<std::string_view> accelerator) const {
    std::vector<tk::Obj> words{parent, "add", "command", "-label", label};
    // Without an accelerator the option is left out altogether, as for "Terang" and "Gelap".
    if (accelerator) words.insert(words.end(), {"-accelerator", *accelerator});
    const auto handler = commands_.find(key);
    // The emptiness test matters too: a key may be present with an empty std::function, and
    // calling that would throw.
    if (handler == commands_.end() || !handler->second) {
        words.insert(words.end(), {"-state", "disabled"});
    } else {
        // The command owns a copy of the handler: the bar keeps no MenuBar.
        words.insert(words.end(), {"-command", tk::create_command(parent, handler->second)});
    }
    // The options vary from entry to entry, so the words are collected first and sent as one Tk
    // command.
    tk::call_words(words);
}

}  // namespace tralvo::presentation
