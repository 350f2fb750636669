#pragma once

// MenuBar: the main window's menu bar with the menus "Berkas", "Tampilan"
// (with the submenu "Tema") and "Bantuan". It is no widget: it makes one Tk
// menu on the root window, fills it and hands back its path, which the
// caller installs as the root's "-menu". Every entry runs the handler that
// the caller put under its command key; a key without a handler gives a
// disabled entry. The accelerator texts are display only: no key is bound.
//
//   tk::call(root, "configure", "-menu", MenuBar(root, commands).build());

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace tralvo::presentation {

// The command keys of the menu entries, in the order of the menus.
enum class MenuCommand {
    Exit,
    ViewDashboard,
    ViewFactor,
    ViewExpert,
    ViewAssessment,
    ViewComparison,
    ViewMatrix,
    ViewResult,
    ViewSettings,
    ThemeLight,
    ThemeDark,
    ShowPageGuide,
    CheckUpdate,
    Support,
    ShowAbout,
};

// Command key -> handler. A key that is absent, or holds an empty function,
// gives a disabled entry.
using MenuCommands = std::map<MenuCommand, std::function<void()>>;

class MenuBar {
  public:
    // Keeps both and creates the (empty) bar menu on `root`.
    MenuBar(std::string root, MenuCommands commands);

    // Adds the three menus to the bar and returns its path. A second call
    // adds them again.
    const std::string& build();

    // The application's version text.
    std::string_view version() const noexcept;

  private:
    void build_file();
    void build_view();
    void build_help();
    // A menu in `parent` that does not tear off.
    std::string submenu(const std::string& parent) const;
    void add(const std::string& parent, const std::string& label, MenuCommand key,
             std::optional<std::string_view> accelerator = std::nullopt) const;

    std::string root_;
    MenuCommands commands_;
    std::string menu_;
};

}  // namespace tralvo::presentation
