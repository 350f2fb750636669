#include "tralvo/presentation/dialogs/page_guide_dialog.hpp"

#include "tralvo/presentation/dialogs/dialog_window.hpp"
#include "tralvo/presentation/icons/glyphs.hpp"
#include "tralvo/presentation/tk/tk.hpp"
#include "tralvo/presentation/widgets/icon_button.hpp"

namespace tralvo::presentation {
namespace {

void render_table(const std::string& parent, Theme& theme, const GuideBlock& block) {
    const Palette& c = theme.colors();
    const std::string table = tk::new_path(parent);
    tk::call("frame", table, "-bg", c.at("border"));
    tk::call("pack", table, "-fill", "x", "-pady", tk::List{3, 4});

    for (std::size_t col = 0; col < block.headers.size(); ++col) {
        const std::string cell = tk::new_path(table);
        tk::call("label", cell, "-text", block.headers[col], "-bg", c.at("primary"), "-fg",
                 "#ffffff", "-font", tk::Font{FONT_UI, 9, "bold"}, "-anchor", "w", "-padx", 10,
                 "-pady", 6);
        tk::call("grid", cell, "-row", 0, "-column", col, "-sticky", "nsew", "-padx", 1, "-pady",
                 1);
    }
    for (std::size_t index = 1; index <= block.rows.size(); ++index) {
        const std::string& row_bg = c.at(index % 2 == 1 ? "surface" : "surface_alt");
        const std::vector<std::string>& cells = block.rows[index - 1];
        for (std::size_t col = 0; col < cells.size(); ++col) {
            const bool first = col == 0;
            const std::string cell = tk::new_path(table);
            tk::call("label", cell, "-text", cells[col], "-bg", row_bg, "-fg", c.at("text"),
                     "-font", tk::Font{FONT_UI, 9, first ? "bold" : "normal"}, "-anchor", "nw",
                     "-justify", "left", "-wraplength",
                     first ? TABLE_FIRST_COLUMN_WIDTH : TABLE_OTHER_COLUMN_WIDTH, "-padx", 10,
                     "-pady", 6);
            tk::call("grid", cell, "-row", index, "-column", col, "-sticky", "nsew", "-padx", 1,
                     "-pady", 1);
        }
    }
    // The last header column alone takes the width left over.
    if (!block.headers.empty())
        tk::call("grid", "columnconfigure", table, block.headers.size() - 1, "-weight", 1);
}

void add_label(const std::string& parent, const std::string& text, const std::string& bg,
               const std::string& fg, const tk::Font& font, int wrap, const tk::List& pady) {
    const std::string label = tk::new_path(parent);
    if (wrap > 0) {
        tk::call("label", label, "-text", text, "-bg", bg, "-fg", fg, "-font", font, "-wraplength",
                 wrap, "-justify", "left");
    } else {
        tk::call("label", label, "-text", text, "-bg", bg, "-fg", fg, "-font", font);
    }
    tk::call("pack", label, "-anchor", "w", "-pady", pady);
}

}  // namespace

std::string open_page_guide(const std::string& parent, Theme& theme, const std::string& title,
                            const std::string& intro, const GuideBlocks& blocks) {
    const Palette& c = theme.colors();
    const std::string& bg = c.at("bg");

    const std::string top = tk::new_path(parent);
    tk::call("toplevel", top);
    tk::call("wm", "title", top, title);
    tk::call(top, "configure", "-bg", bg);
    tk::call("wm", "transient", top, tk::call("winfo", "toplevel", parent).str());
    tk::call("wm", "geometry", top, "800x660");
    tk::call("wm", "minsize", top, 700, 480);

    const std::string canvas = tk::new_path(top);
    const std::string scrollbar = tk::new_path(top);
    tk::call("canvas", canvas, "-bg", bg, "-highlightthickness", 0);
    tk::call("ttk::scrollbar", scrollbar, "-orient", "vertical", "-command",
             tk::List{canvas, "yview"});
    tk::call(canvas, "configure", "-yscrollcommand", tk::List{scrollbar, "set"});

    const std::string inner = tk::new_path(canvas);
    tk::call("frame", inner, "-bg", bg);
    const std::string item =
        tk::call(canvas, "create", "window", 0, 0, "-window", inner, "-anchor", "nw").str();

    tk::call("pack", canvas, "-side", "left", "-fill", "both", "-expand", 1, "-padx",
             tk::List{18, 0}, "-pady", 14);
    tk::call("pack", scrollbar, "-side", "right", "-fill", "y", "-pady", 14);

    tk::bind(inner, "<Configure>", [canvas] {
        tk::call(canvas, "configure", "-scrollregion", tk::call(canvas, "bbox", "all"));
    });
    tk::bind(canvas, "<Configure>", [canvas, item](const tk::Event& event) {
        if (event.width) tk::call(canvas, "itemconfigure", item, "-width", *event.width);
    });
    // On X11 this also binds buttons 4 and 5 as +120 and -120.
    tk::bind(top, "<MouseWheel>", [canvas](const tk::Event& event) {
        if (!event.delta) return;
        const int units = static_cast<int>(-*event.delta / 120.0);
        tk::call(canvas, "yview", "scroll", units, "units");
    });

    add_label(inner, title, bg, c.at("text"), tk::Font{FONT_UI, 15, "bold"}, 0, tk::List{0, 0});
    if (!intro.empty())
        add_label(inner, intro, bg, c.at("muted"), tk::Font{FONT_UI, 10}, GUIDE_WRAP,
                  tk::List{4, 8});
    for (const GuideBlock& block : blocks) {
        if (block.tag == "h") {
            add_label(inner, block.text, bg, c.at("primary"), tk::Font{FONT_UI, 11, "bold"}, 0,
                      tk::List{10, 3});
        } else if (block.tag == "p") {
            add_label(inner, block.text, bg, c.at("text"), tk::Font{FONT_UI, 10}, GUIDE_WRAP,
                      tk::List{0, 0});
        } else if (block.tag == "table") {
            render_table(inner, theme, block);
        }
    }

    const std::string actions = tk::new_path(inner);
    tk::call("frame", actions, "-bg", bg);
    tk::call("pack", actions, "-anchor", "e", "-pady", tk::List{14, 10});
    auto close = tk::create<IconButton>(
        actions, theme, [top] { tk::call("destroy", top); },
        IconButtonOptions{.glyph = glyph("close", top), .text = "Tutup", .kind = "primary"});
    tk::call("pack", close->path());

    tk::bind(top, "<Escape>", [top] { tk::call("destroy", top); });

    place_dialog(top, tk::call("winfo", "toplevel", parent).str());
    return top;
}

}  // namespace tralvo::presentation
