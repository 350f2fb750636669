/*
 * Builds a non-modal toplevel around a raw Tk text widget and a scrollbar that are wired to each
 * other: the bar moves the text through "yview", and the text reports its visible part back
 * through "set". The text is filled while still editable and disabled afterwards. Centring comes
 * last, once all the content has been packed.
 */
#include "tralvo/presentation/main_window/help/license_dialog.hpp"

#include <utility>

#include "tralvo/config/constants.hpp"
#include "tralvo/presentation/builders.hpp"
#include "tralvo/presentation/dialogs/dialog_window.hpp"
#include "tralvo/presentation/icons/glyphs.hpp"
#include "tralvo/presentation/main_window/dialog_centering.hpp"
#include "tralvo/presentation/tk/tk.hpp"

namespace tralvo::presentation {
namespace {

// The heading names the licence, while the window title set in the constructor names the program.
std::string licence_heading() {
    return "Lisensi " + std::string(config::LICENSE_NAME);
}

}  // namespace

LicenseDialog::LicenseDialog(DialogHost host)
    : tk::Widget(tk::new_path(host.root)), host_(std::move(host)) {
    make_dialog_window(path(), host_.root, "Lisensi " + std::string(config::APP_NAME),
                       host_.theme.colors().bg);
}

void LicenseDialog::build() {
    const Palette& c = host_.theme.colors();
    const std::string body = frame(path(), {.bg = c.bg});
    pack(body, {.padx = 28, .pady = 22});

    pack(label(body, {.text = licence_heading(),
                      .bg = c.bg,
                      .fg = c.text,
                      .size = 14,
                      .font_style = FontStyle::Bold}),
         {.anchor = Anchor::W});
    pack(label(body, {.text = std::string(config::APP_NAME) + " versi " +
                              std::string(config::APP_VERSION),
                      .bg = c.bg,
                      .fg = c.muted,
                      .size = 9}),
         {.anchor = Anchor::W, .pady = {2, 6}});
    pack(label(body, {.text = std::string(LICENSE_SUMMARY),
                      .bg = c.bg,
                      .fg = c.muted,
                      .size = 9,
                      .anchor = Anchor::W,
                      .justify = Justify::Left,
                      .wraplength = 600}),
         {.anchor = Anchor::W, .pady = {0, 10}});

    // The ring belongs to this frame, so it encloses the text and the scrollbar together.
    const std::string box = frame(body, {.bg = c.surface, .ring = c.border});
    pack(box, {.fill = Fill::Both, .expand = true});
    text_ = tk::new_path(box);
    tk::call("text", text_, "-fg", c.text, "-bg", c.surface, "-font", tk::Font{FONT_MONO, 9},
             "-width", LICENSE_BOX_WIDTH, "-height", LICENSE_BOX_HEIGHT, "-wrap", "none", "-bd", 0,
             "-padx", 12, "-pady", 10,
             // No ring of its own inside the frame's (X11 draws one by default).
             "-highlightthickness", 0);
    // The text takes all extra room when the window grows; the scrollbar only follows its height.
    pack(text_, {.side = Side::Left, .fill = Fill::Both, .expand = true});
    // The classic scrollbar, not the themed one.
    scrollbar_ = tk::new_path(box);
    // Passed as a Tcl list because Tk appends the scroll arguments, such as "moveto 0.5", and
    // evaluates the result as a command.
    tk::call("scrollbar", scrollbar_, "-orient", "vertical", "-command", tk::List{text_, "yview"});
    pack(scrollbar_, {.side = Side::Right, .fill = Fill::Y});
    tk::call(text_, "insert", "1.0", config::LICENSE_TEXT);
    // Must follow the insert: a disabled text widget ignores insertions without an error, and the
    // box would stay empty.
    tk::call(text_, "configure", "-state", "disabled");
    // Set by configure because the scrollbar had no path yet when the text widget was created.
    tk::call(text_, "configure", "-yscrollcommand", tk::List{scrollbar_, "set"});

    const std::string actions = frame(body, {.bg = c.bg});
    pack(actions, {.pady = {16, 0}});
    close_button_ = tk::create<IconButton>(
        actions, host_.theme, guarded([this] { destroy(); }),
        IconButtonOptions{.glyph = glyph("close", host_.root), .text = "Tutup"});
    pack(close_button_->path());

    // The box is sized in characters, so its pixel size depends on the font and has to be measured
    // after building.
    center_dialog(path(), host_.root);
    bind("<Escape>", [this] { destroy(); });
}

std::shared_ptr<LicenseDialog> show_license(const DialogHost& host) {
    return tk::create<LicenseDialog>(host);
}

}  // namespace tralvo::presentation
