/*
 * Builds the help window from a title, an optional introduction and a list of guide blocks. The
 * constructor makes the bare toplevel and sets its window manager properties; build() fills it
 * with one scrolling area that holds the texts, the tables and the row with the closing button.
 * Colours are read from the theme while the parts are made.
 */
#include "tralvo/presentation/dialogs/page_guide_dialog.hpp"

#include <utility>

#include "tralvo/presentation/builders/frames.hpp"
#include "tralvo/presentation/builders/labels.hpp"
#include "tralvo/presentation/builders/layout.hpp"
#include "tralvo/presentation/builders/window_info.hpp"
#include "tralvo/presentation/dialogs/dialog_window.hpp"
#include "tralvo/presentation/icons/glyphs.hpp"
#include "tralvo/presentation/tk/tk.hpp"

namespace tralvo::presentation {
namespace {

void render_table(const std::string& parent, const Palette& c, const GuideBlock& block) {
    // The grid lines are this frame's border colour showing through the gaps between cells. Each
    // cell has one pixel of padding on every side, so two neighbours are two pixels apart and the
    // outer edge is one pixel wide.
    const std::string table = frame(parent, {.bg = c.border});
    pack(table, {.fill = Fill::X, .pady = {3, 4}});

    const GridOptions cell_place{.sticky = Sticky::NSEW, .padx = 1, .pady = 1};
    for (std::size_t col = 0; col < block.headers.size(); ++col) {
        const std::string cell = label(table, {.text = block.headers[col],
                                               .bg = c.primary,
                                               .fg = "#ffffff",
                                               .size = 9,
                                               .font_style = FontStyle::Bold,
                                               .anchor = Anchor::W,
                                               .padx = 10,
                                               .pady = 6});
        GridOptions place = cell_place;
        place.column = static_cast<int>(col);
        grid(cell, place);
    }
    // Counting from 1 makes the index the grid row too, below the headers, while the data is read
    // at index - 1. Shading alternates: rows[0] is in grid row 1 on surface, rows[1] in row 2 on
    // surface_alt.
    for (std::size_t index = 1; index <= block.rows.size(); ++index) {
        const std::string& row_bg = index % 2 == 1 ? c.surface : c.surface_alt;
        const std::vector<std::string>& cells = block.rows[index - 1];
        // The row's own length sets the number of cells, not the headers. A shorter row leaves its
        // last places without a label, so the frame's colour shows there.
        for (std::size_t col = 0; col < cells.size(); ++col) {
            const bool first = col == 0;
            const std::string cell = label(
                table, {.text = cells[col],
                        .bg = row_bg,
                        .fg = c.text,
                        .size = 9,
                        .font_style = first ? FontStyle::Bold : FontStyle::Normal,
                        .anchor = Anchor::NW,
                        .justify = Justify::Left,
                        .wraplength = first ? TABLE_FIRST_COLUMN_WIDTH : TABLE_OTHER_COLUMN_WIDTH,
                        .padx = 10,
                        .pady = 6});
            GridOptions place = cell_place;
            place.row = static_cast<int>(index);
            place.column = static_cast<int>(col);
            grid(cell, place);
        }
    }
    // The last header column alone takes the width left over.
    if (!block.headers.empty())
        configure_column(table, static_cast<int>(block.headers.size()) - 1, {.weight = 1});
}

// A label of the guide's text, packed at the left; `wrap` 0 does not wrap.
std::string add_label(const std::string& parent, const std::string& text, const std::string& bg,
                      const std::string& fg, int size, FontStyle style, int wrap, Pad pady) {
    // Tk centres the lines of a wrapped label unless told otherwise, so left justification is
    // given whenever the text may wrap. With wrap 0 it is left unset.
    const std::string line =
        label(parent, {.text = text,
                       .bg = bg,
                       .fg = fg,
                       .size = size,
                       .font_style = style,
                       .justify = wrap > 0 ? std::optional(Justify::Left) : std::nullopt,
                       .wraplength = wrap});
    pack(line, {.anchor = Anchor::W, .pady = pady});
    return line;
}

}  // namespace

PageGuide::PageGuide(const std::string& parent, Theme& theme, std::string title, std::string intro,
                     GuideBlocks blocks)
    : tk::Widget(tk::new_path(parent)),
      parent_(parent),
      theme_(theme),
      title_(std::move(title)),
      intro_(std::move(intro)),
      blocks_(std::move(blocks)) {
    // The toplevel command must come first, because the wm and configure calls below need an
    // existing window.
    tk::call("toplevel", path());
    tk::call("wm", "title", path(), title_);
    tk::call(path(), "configure", "-bg", theme_.colors().bg);
    // The parent may be a frame deep inside a page, so the toplevel around it is looked up and
    // becomes the master window.
    tk::call("wm", "transient", path(), toplevel_of(parent_));
    tk::call("wm", "geometry", path(), "800x660");
    // At the least width of 700 pixels, text wrapped at 660 plus the scroller's left padding of 18
    // takes 678 and still fits.
    tk::call("wm", "minsize", path(), 700, 480);
}

void PageGuide::build() {
    const Palette& c = theme_.colors();
    scroller_ = tk::create<ScrollableFrame>(path(), ScrollableFrameOptions{.bg = c.bg});
    pack(scroller_->path(),
         {.side = Side::Left, .fill = Fill::Both, .expand = true, .padx = {18, 0}, .pady = 14});
    const std::string& inner = scroller_->inner();

    title_label_ = add_label(inner, title_, c.bg, c.text, 15, FontStyle::Bold, 0, 0);
    // Without an introduction no label is made and intro_label_ stays empty, so its accessor also
    // tells whether one is shown.
    if (!intro_.empty())
        intro_label_ =
            add_label(inner, intro_, c.bg, c.muted, 10, FontStyle::Normal, GUIDE_WRAP, {4, 8});
    // Packing order is the order on screen, so the blocks appear as listed. The actions row is
    // packed into the same inner frame afterwards, so it ends up below the last block and scrolls
    // with the text.
    for (const GuideBlock& block : blocks_) {
        switch (block.kind) {
            case GuideBlockKind::Heading:
                add_label(inner, block.text, c.bg, c.primary, 11, FontStyle::Bold, 0, {10, 3});
                break;
            case GuideBlockKind::Paragraph:
                add_label(inner, block.text, c.bg, c.text, 10, FontStyle::Normal, GUIDE_WRAP, 0);
                break;
            case GuideBlockKind::Table:
                render_table(inner, c, block);
                break;
        }
    }

    const std::string actions = frame(inner, {.bg = c.bg});
    pack(actions, {.anchor = Anchor::E, .pady = {14, 10}});
    close_ = tk::create<IconButton>(
        actions, theme_, guarded([this] { destroy(); }),
        IconButtonOptions{
            .glyph = glyph("close", path()), .text = "Tutup", .kind = ButtonKind::Primary});
    pack(close_->path());

    // Tk includes a widget's toplevel in its binding tags, so a binding on the window also hears
    // Escape pressed in a child. Both this and the button end in destroy().
    bind("<Escape>", [this] { destroy(); });
    place_dialog(path(), toplevel_of(parent_));
}

std::string open_page_guide(const std::string& parent, Theme& theme, const std::string& title,
                            const std::string& intro, const GuideBlocks& blocks) {
    // The handle from create is a temporary. The path is copied into the returned string before
    // the handle goes, and the caller gets no reference to the widget object.
    return tk::create<PageGuide>(parent, theme, title, intro, blocks)->path();
}

}  // namespace tralvo::presentation
