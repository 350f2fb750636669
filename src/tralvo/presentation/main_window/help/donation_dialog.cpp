/*
 * Builds a toplevel that tries to become modal at up to two points. The constructor asks for the
 * grab on the still empty window and notes success in grabbed_; build() then packs the content,
 * centres the window, binds Escape and asks again only if the first try failed. The link and the
 * support button both work from host_, the reminder's own copy of the host.
 */
#include "tralvo/presentation/main_window/help/donation_dialog.hpp"

#include <utility>

#include "tralvo/config/constants.hpp"
#include "tralvo/presentation/builders.hpp"
#include "tralvo/presentation/dialogs/dialog_window.hpp"
#include "tralvo/presentation/icons/glyphs.hpp"
#include "tralvo/presentation/main_window/dialog_centering.hpp"
#include "tralvo/presentation/main_window/help/dialog_link.hpp"
#include "tralvo/presentation/main_window/help/support_button.hpp"
#include "tralvo/presentation/tk/tk.hpp"

namespace tralvo::presentation {

DonationDialog::DonationDialog(DialogHost host)
    : tk::Widget(tk::new_path(host.root)), host_(std::move(host)) {
    make_dialog_window(path(), host_.root, "Dukung " + std::string(config::APP_NAME),
                       host_.theme.colors().bg);
    // grabbed_ is set after the call, so it stays false when the call throws. Only a TclError
    // counts as a refusal; any other exception leaves the constructor.
    try {
        tk::grab_modal(path());
        grabbed_ = true;
    } catch (const tk::TclError&) {
        // Not viewable yet: taken again once the reminder is built.
    }
}

void DonationDialog::build() {
    const Palette& c = host_.theme.colors();
    const std::string body = frame(path(), {.bg = c.bg});
    pack(body, {.padx = 34, .pady = 26});

    pack(label(body, {.text = "Aplikasi ini gratis dan tanpa iklan",
                      .bg = c.bg,
                      .fg = c.text,
                      .size = 14,
                      .font_style = FontStyle::Bold}));
    message_ = label(body, {.text = "Bila " + std::string(config::APP_NAME) +
                                    " membantu pekerjaan Anda, dukungan sekecil apa pun membuat "
                                    "pengembangannya terus berjalan.",
                            .bg = c.bg,
                            .fg = c.muted,
                            .size = 9,
                            .justify = Justify::Center,
                            .wraplength = 340});
    pack(message_, {.pady = {10, 0}});
    support_link_ = dialog_link(body, std::string(config::SUPPORT_URL), c, 10);
    pack(support_link_, {.pady = {10, 0}});
    bind_on(support_link_, "<Button-1>", [this] { open_support(host_.open); });

    const std::string actions = frame(body, {.bg = c.bg});
    pack(actions, {.pady = {18, 0}});
    // Qualified, since the accessor of the same name would otherwise be found first.
    support_button_ = presentation::support_button(actions, host_);
    pack(support_button_->path(), {.side = Side::Left});
    close_button_ = tk::create<IconButton>(
        actions, host_.theme, guarded([this] { destroy(); }),
        IconButtonOptions{.glyph = glyph("close", host_.root), .text = "Tutup"});
    pack(close_button_->path(), {.side = Side::Left, .padx = {10, 0}});

    // Waits until the button row is packed, so that the requested size includes it.
    center_dialog(path(), host_.root);
    // Bound before the second grab attempt, which may throw, so that Escape does not depend on the
    // grab.
    bind("<Escape>", [this] { destroy(); });
    if (!grabbed_) tk::grab_modal(path());
}

std::shared_ptr<DonationDialog> show_donation_nag(const DialogHost& host) {
    return tk::create<DonationDialog>(host);
}

}  // namespace tralvo::presentation
