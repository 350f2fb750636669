#pragma once

// What the main window's information dialogs (About, licence, the donation
// reminder) need of the main window: the root they open over, the theme they
// read their colours from, the opener of links and the visible update check.
//
// The main window keeps one DialogHost and passes it to show_about,
// show_license and show_donation_nag; each open dialog keeps a copy. The
// theme is held by reference: the dialogs are children of the root, which
// goes before the main window and its theme do.
//
//   DialogHost host{.root = root, .theme = theme,
//                   .check_update = [weak] { if (auto w = weak.lock()) w->command_check_update();
//                   }};

#include <functional>
#include <string>

#include "tralvo/presentation/main_window/external_links.hpp"
#include "tralvo/presentation/theme.hpp"

namespace tralvo::presentation {

struct DialogHost {
    std::string root;
    Theme& theme;
    Opener open = system_opener();
    // The update check that reports its outcome ("Periksa Pembaruan"); the
    // check itself drops a request while another check runs.
    std::function<void()> check_update{};
};

}  // namespace tralvo::presentation
