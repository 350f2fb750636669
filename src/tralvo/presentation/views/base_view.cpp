/*
 * Gives pages their shared frame, header, guide button, dialogs and change callback. The
 * constructor makes the window and ties the alive flag to its destruction; a page's build() can
 * then call build_header(), which sets header_note_ for later set_header_note() calls. Action
 * buttons run through guarded(), so their callbacks stop with the object.
 */
#include "tralvo/presentation/views/base_view.hpp"

#include <utility>

#include "tralvo/presentation/builders.hpp"
#include "tralvo/presentation/dialogs/page_guide_dialog.hpp"
#include "tralvo/presentation/icons/glyphs.hpp"
#include "tralvo/presentation/tk/paths.hpp"
#include "tralvo/presentation/tk/registry.hpp"

namespace tralvo::presentation {

BaseView::BaseView(const std::string& parent, application::ProjectService& service, Theme& theme)
    : tk::Widget(tk::new_path(parent)),
      service_(service),
      theme_(theme),
      dialogs_(std::make_shared<TkDialogs>(theme)) {
    // The window has to exist when the constructor ends, because tk::create() checks for it before
    // calling build().
    frame_at(path(), {.bg = theme_.colors().bg});
    // Captures alive_ instead of `this`, so the handler does not touch the page object.
    tk::on_destroy(path(), [alive = alive_] { *alive = false; });
}

void BaseView::set_dialogs(std::shared_ptr<Dialogs> dialogs) {
    dialogs_ = std::move(dialogs);
}

void BaseView::set_on_change(std::function<void()> on_change) {
    on_change_ = std::move(on_change);
}

void BaseView::notify_change() {
    // Called without a test, so on_change_ must hold a callable: an empty std::function throws
    // std::bad_function_call.
    on_change_();
}

std::string BaseView::build_header(const std::string& parent) {
    const std::string header = themed_frame(parent, FrameStyle::Page);
    header_title_ = themed_label(header, TextStyle::Title, title());
    pack(header_title_, {.side = Side::Left});
    header_note_ = themed_label(header, TextStyle::Subtitle);
    pack(header_note_, {.side = Side::Right, .pady = {6, 0}});
    add_guide_button(header);
    return header;
}

void BaseView::set_header_note(const std::string& text) {
    set_text(header_note_, text);
}

std::shared_ptr<IconButton> BaseView::add_guide_button(const std::string& parent) {
    // Allows one guide button per page; a repeated call, or a page without guide blocks, gets
    // nullptr.
    if (guide_button_ || guide_blocks().empty()) return nullptr;
    guide_button_ = action_button(parent, {"warning", "Panduan"}, &BaseView::show_guide);
    pack(guide_button_->path(), {.side = Side::Right, .padx = {10, 0}, .pady = {2, 0}});
    return guide_button_;
}

std::shared_ptr<IconButton> BaseView::make_action_button(const std::string& parent,
                                                         const ActionFace& face,
                                                         std::function<void()> run) {
    // guarded() throws until the object is owned by a shared_ptr, so buttons can be made from
    // build() on but not in a constructor.
    return tk::create<IconButton>(
        parent, theme_, guarded(std::move(run)),
        IconButtonOptions{
            .glyph = glyph(face.glyph, path()), .text = face.text, .kind = face.kind});
}

std::optional<std::string> BaseView::show_guide() {
    const GuideBlocks blocks = guide_blocks();
    if (blocks.empty()) return std::nullopt;
    std::string heading = guide_title();
    // For a page titled "Penilaian" without a guide title of its own, this gives "Panduan —
    // Penilaian".
    if (heading.empty()) heading = "Panduan \u2014 " + title();
    return open_page_guide(path(), theme_, heading, guide_intro(), blocks);
}

std::string BaseView::build_empty_state(const std::string& parent, const std::string& message) {
    const Palette& c = theme_.colors();
    const std::string panel = frame(parent, {.bg = c.surface, .ring = c.border});
    pack(label(panel, {.text = message,
                       .bg = c.surface,
                       .fg = c.muted,
                       .size = 11,
                       .justify = Justify::Center,
                       .wraplength = 460}),
         {.expand = true, .padx = 30, .pady = 60});
    // Only the label has been placed, inside the panel; the caller still has to pack or grid the
    // panel itself.
    return panel;
}

}  // namespace tralvo::presentation
