/*
 * Builds a modal toplevel in two stages: the constructor makes the bare window, then build() fills
 * it from top to bottom, centres it and takes the grab last. The click handlers capture `this` and
 * reach the opener, the theme and the update check through host_, the dialog's own copy of the
 * host. The licence link and the update check both give up the grab before they pass control on,
 * so that what opens next can receive input.
 */
#include "tralvo/presentation/main_window/help/about_dialog.hpp"

#include <utility>

#include "tralvo/config/constants.hpp"
#include "tralvo/presentation/builders.hpp"
#include "tralvo/presentation/dialogs/dialog_window.hpp"
#include "tralvo/presentation/icons/glyphs.hpp"
#include "tralvo/presentation/icons/window_icon.hpp"
#include "tralvo/presentation/main_window/dialog_centering.hpp"
#include "tralvo/presentation/main_window/help/dialog_link.hpp"
#include "tralvo/presentation/main_window/help/license_dialog.hpp"
#include "tralvo/presentation/main_window/help/support_button.hpp"
#include "tralvo/presentation/tk/tk.hpp"

namespace tralvo::presentation {
namespace {

// Shared by the description and the usage notice, so that both paragraphs break at the same width.
constexpr int kTextWrap = 360;

// Joins through a std::string, since two string_views cannot be added with +.
std::string text_of(std::string_view a, std::string_view b) {
    std::string joined(a);
    joined += b;
    return joined;
}

}  // namespace

// The base class is initialised before host_, so new_path reads host.root before the move empties
// it. The body has to use host_, because `host` is already moved from there.
AboutDialog::AboutDialog(DialogHost host)
    : tk::Widget(tk::new_path(host.root)), host_(std::move(host)) {
    make_dialog_window(path(), host_.root, text_of("Tentang ", config::APP_NAME),
                       host_.theme.colors().bg);
}

void AboutDialog::build() {
    const Palette& c = host_.theme.colors();
    const std::string body = frame(path(), {.bg = c.bg});
    pack(body, {.padx = 34, .pady = 26});

    build_identity(body);

    pack(label(body, {.text = std::string(config::APP_DESCRIPTION),
                      .bg = c.bg,
                      .fg = c.muted,
                      .size = 10,
                      .justify = Justify::Center,
                      .wraplength = kTextWrap}),
         {.pady = {8, 0}});
    pack(label(body, {.text = text_of("Dikembangkan oleh: ", config::APP_AUTHOR),
                      .bg = c.bg,
                      .fg = c.muted,
                      .size = 9,
                      .font_style = FontStyle::Bold}),
         {.pady = {8, 0}});
    contact_link_ = dialog_link(body, text_of("Kontak: ", config::CONTACT_EMAIL), c, 9);
    pack(contact_link_, {.pady = {2, 0}});
    // The link text is only for show; the mailto address is built at the click. An empty opener
    // makes the click do nothing.
    bind_on(contact_link_, "<Button-1>", [this] {
        if (host_.open) host_.open(contact_mail_link());
    });
    notice_ = label(body, {.text = std::string(USAGE_NOTICE),
                           .bg = c.bg,
                           .fg = c.muted,
                           .size = 8,
                           .justify = Justify::Center,
                           .wraplength = kTextWrap});
    pack(notice_, {.pady = {6, 0}});

    // A frame one pixel high, stretched across the body, serves as the dividing line.
    pack(frame(body, {.bg = c.border, .height = 1}), {.fill = Fill::X, .pady = 16});

    pack(label(body,
               {.text = "Dukung pengembangan aplikasi ini", .bg = c.bg, .fg = c.muted, .size = 9}));
    support_link_ = dialog_link(body, std::string(config::SUPPORT_URL), c, 10);
    pack(support_link_, {.pady = {4, 0}});
    bind_on(support_link_, "<Button-1>", [this] { open_support(host_.open); });

    build_buttons(body);

    // Comes after the last pack, because centring reads the requested size, which covers only the
    // widgets packed so far.
    center_dialog(path(), host_.root);
    // Escape before the grab, so that a dialog whose grab fails still closes.
    bind("<Escape>", [this] { destroy(); });
    tk::grab_modal(path());
}

void AboutDialog::build_identity(const std::string& body) {
    const Palette& c = host_.theme.colors();
    identity_ = frame(body, {.bg = c.bg});
    pack(identity_);

    icons_ = app_icon(host_.root);
    // With no images icon_ stays empty and no label is made, so the text column has the row to
    // itself. The icon is packed before the column: both go to the left, in packing order.
    if (icons_ && !icons_->empty()) {
        icon_ = tk::new_path(identity_);
        tk::call("label", *icon_, "-image", icons_->front(), "-bg", c.bg, "-bd", 0);
        pack(*icon_, {.side = Side::Left, .padx = {0, 14}});
    }

    const std::string column = frame(identity_, {.bg = c.bg});
    pack(column, {.side = Side::Left, .anchor = Anchor::W});
    pack(label(column, {.text = std::string(config::APP_NAME),
                        .bg = c.bg,
                        .fg = c.text,
                        .size = 18,
                        .font_style = FontStyle::Bold,
                        .anchor = Anchor::W}),
         {.anchor = Anchor::W});
    version_ = label(column, {.text = text_of("Versi ", config::APP_VERSION),
                              .bg = c.bg,
                              .fg = c.primary,
                              .size = 9,
                              .font_style = FontStyle::Bold,
                              .anchor = Anchor::W});
    pack(version_, {.anchor = Anchor::W, .pady = {2, 0}});
    license_link_ = dialog_link(column, text_of("Lisensi ", config::LICENSE_NAME), c, 8);
    // This anchor places the text inside the label, while the one given to pack places the label
    // inside the column.
    tk::call(license_link_, "configure", "-anchor", "w");
    pack(license_link_, {.anchor = Anchor::W, .pady = {1, 0}});
    bind_on(license_link_, "<Button-1>", [this] { open_license(); });
}

// Each button after the first has its gap of 10 on the left only, so the gaps are equal and the
// row has no stray margin at either end.
void AboutDialog::build_buttons(const std::string& body) {
    const std::string actions = frame(body, {.bg = host_.theme.colors().bg});
    pack(actions, {.pady = {18, 0}});
    // Qualified, because inside the class the accessor support_button() hides the free function of
    // the same name.
    support_button_ = presentation::support_button(actions, host_);
    pack(support_button_->path(), {.side = Side::Left});
    check_button_ = tk::create<IconButton>(
        actions, host_.theme, guarded([this] { check_from_about(); }),
        IconButtonOptions{.glyph = glyph("update", host_.root), .text = "Periksa Pembaruan"});
    pack(check_button_->path(), {.side = Side::Left, .padx = {10, 0}});
    close_button_ = tk::create<IconButton>(
        actions, host_.theme, guarded([this] { destroy(); }),
        IconButtonOptions{.glyph = glyph("close", host_.root), .text = "Tutup"});
    pack(close_button_->path(), {.side = Side::Left, .padx = {10, 0}});
}

void AboutDialog::open_license() {
    // Must come first: the licence window is a child of the root, not of this dialog, and while
    // the grab is held it would get no mouse input.
    tk::grab_release(path());
    show_license(host_);
}

void AboutDialog::check_from_about() {
    // Nothing of the dialog is touched once it is destroyed.
    const std::function<void()> check = host_.check_update;
    // Destroying the window also ends its grab, so nothing the check opens is blocked by it.
    destroy();
    // With an empty check_update, the host's default, the button only closes the dialog.
    if (check) check();
}

std::shared_ptr<AboutDialog> show_about(const DialogHost& host) {
    return tk::create<AboutDialog>(host);
}

}  // namespace tralvo::presentation
