/*
 * Translates the option structs into words of Tk's pack and grid commands, one command per call.
 * The tk_name overloads supply the words for the enums, and the small helpers append an option
 * only when its value differs from Tk's default. Since Tk keeps earlier values for options that a
 * command does not name, placing an already placed window again with a default value leaves its
 * former setting in place. The row and column of a grid cell and the weight of a grid line are the
 * exceptions: they are sent every time.
 */
#include "tralvo/presentation/builders/layout.hpp"

#include <vector>

#include "tralvo/presentation/tk/call.hpp"

namespace tralvo::presentation {
namespace {

// A pad as Tk takes it: one number when both sides are equal.
tk::Obj pad_word(const Pad& pad) {
    // Pad(6) becomes the single number 6, while {12, 0} becomes the two-element list {12 0}, which
    // Tk applies as before and after.
    if (pad.before == pad.after) return tk::Obj(pad.before);
    return tk::Obj(tk::List{pad.before, pad.after});
}

void add_pad(std::vector<tk::Obj>& words, const char* option, const Pad& pad) {
    if (pad.before == 0 && pad.after == 0) return;
    words.emplace_back(option);
    words.push_back(pad_word(pad));
}

// The default is a parameter because it differs by option: 0 for inner space and minimum size, 1
// for spans.
void add_int(std::vector<tk::Obj>& words, const char* option, int value, int tk_default) {
    if (value == tk_default) return;
    words.emplace_back(option);
    words.emplace_back(value);
}

// Shared by rows and columns, whose Tk commands differ just in the subcommand given as `what`. The
// weight is sent even when 0, so a line that once took extra space can be told to stop; an empty
// group or a zero minsize leaves an earlier setting alone.
void configure_line(const char* what, const std::string& container, int index,
                    const GridLine& line) {
    std::vector<tk::Obj> words{"grid", what, container, index, "-weight", line.weight};
    if (!line.uniform.empty()) {
        words.emplace_back("-uniform");
        words.emplace_back(line.uniform);
    }
    add_int(words, "-minsize", line.minsize, 0);
    tk::call_words(words);
}

}  // namespace

const char* tk_name(Side side) noexcept {
    switch (side) {
        case Side::Bottom:
            return "bottom";
        case Side::Left:
            return "left";
        case Side::Right:
            return "right";
        case Side::Top:
            break;
    }
    return "top";
}

const char* tk_name(Fill fill) noexcept {
    switch (fill) {
        case Fill::X:
            return "x";
        case Fill::Y:
            return "y";
        case Fill::Both:
            return "both";
        case Fill::None:
            break;
    }
    return "none";
}

const char* tk_name(Anchor anchor) noexcept {
    switch (anchor) {
        case Anchor::N:
            return "n";
        case Anchor::NE:
            return "ne";
        case Anchor::E:
            return "e";
        case Anchor::SE:
            return "se";
        case Anchor::S:
            return "s";
        case Anchor::SW:
            return "sw";
        case Anchor::W:
            return "w";
        case Anchor::NW:
            return "nw";
        case Anchor::Center:
            break;
    }
    return "center";
}

// Tests one bit per side and appends its letter. Sticky::N | Sticky::W is 1 | 8 = 9, which has
// bits 1 and 8 but not 2 or 4, giving "nw"; NSEW is 15 and gives "nsew".
std::string tk_name(Sticky sticky) {
    const auto has = [sticky](Sticky side) {
        return (static_cast<unsigned>(sticky) & static_cast<unsigned>(side)) != 0;
    };
    std::string sides;
    if (has(Sticky::N)) sides += 'n';
    if (has(Sticky::S)) sides += 's';
    if (has(Sticky::E)) sides += 'e';
    if (has(Sticky::W)) sides += 'w';
    return sides;
}

void pack(const std::string& window, const PackOptions& options) {
    std::vector<tk::Obj> words{"pack", window};
    if (options.side != Side::Top) {
        words.emplace_back("-side");
        words.emplace_back(tk_name(options.side));
    }
    if (options.fill != Fill::None) {
        words.emplace_back("-fill");
        words.emplace_back(tk_name(options.fill));
    }
    if (options.expand) {
        words.emplace_back("-expand");
        words.emplace_back(1);
    }
    // An engaged Center is sent as well, though it equals Tk's default, so an anchor can be set
    // back to the centre on a later call.
    if (options.anchor) {
        words.emplace_back("-anchor");
        words.emplace_back(tk_name(*options.anchor));
    }
    add_pad(words, "-padx", options.padx);
    add_pad(words, "-pady", options.pady);
    add_int(words, "-ipadx", options.ipadx, 0);
    add_int(words, "-ipady", options.ipady, 0);
    // Packing order decides who gets space first, so a window put before its sibling claims its
    // side of the container ahead of it. Tk also takes the sibling's container as the window's
    // own.
    if (!options.before.empty()) {
        words.emplace_back("-before");
        words.emplace_back(options.before);
    }
    tk::call_words(words);
}

void grid(const std::string& window, const GridOptions& options) {
    std::vector<tk::Obj> words{"grid", window, "-row", options.row, "-column", options.column};
    if (options.sticky != Sticky::None) {
        words.emplace_back("-sticky");
        words.emplace_back(tk_name(options.sticky));
    }
    add_pad(words, "-padx", options.padx);
    add_pad(words, "-pady", options.pady);
    // A span of 1 is Tk's default, so only wider or taller cells add words.
    add_int(words, "-rowspan", options.rowspan, 1);
    add_int(words, "-columnspan", options.columnspan, 1);
    tk::call_words(words);
}

// Unlike "grid forget", "grid remove" makes Tk remember the window's options. A later grid()
// restores those it does not name, such as sticky and pads, but needs the row and column again
// because it always sends them.
void grid_remove(const std::string& window) {
    tk::call("grid", "remove", window);
}

void configure_column(const std::string& container, int column, const GridLine& line) {
    configure_line("columnconfigure", container, column, line);
}

void configure_row(const std::string& container, int row, const GridLine& line) {
    configure_line("rowconfigure", container, row, line);
}

}  // namespace tralvo::presentation
