#pragma once

// Placing widgets: pack and grid with their options as structs, and the
// weights of grid rows and columns. Only the options given are passed; Tk's
// defaults hold for the rest.
//
//   pack(title, {.side = Side::Left});
//   pack(note, {.side = Side::Right, .pady = {6, 0}});
//   pack(table->path(), {.fill = Fill::Both, .expand = true, .padx = 20, .pady = 16});
//   grid(header, {.row = 0, .sticky = Sticky::EW});
//   grid(box, {.row = 0, .column = 1, .sticky = Sticky::N | Sticky::W, .padx = {4, 0}});
//   configure_column(path(), 0, {.weight = 1});

#include <optional>
#include <string>

namespace tralvo::presentation {

enum class Side { Top, Bottom, Left, Right };
enum class Fill { None, X, Y, Both };
enum class Anchor { Center, N, NE, E, SE, S, SW, W, NW };

// The sides of its cell a gridded widget sticks to; combine with |.
enum class Sticky : unsigned {
    None = 0,
    N = 1,
    S = 2,
    E = 4,
    W = 8,
    NS = N | S,
    EW = E | W,
    NSEW = N | S | E | W,
};
constexpr Sticky operator|(Sticky a, Sticky b) noexcept {
    return static_cast<Sticky>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}

// Outer space in pixels: the same on both sides (6), or before and after
// ({12, 0}: left and right for padx, top and bottom for pady).
struct Pad {
    constexpr Pad(int both = 0) noexcept : before(both), after(both) {}
    constexpr Pad(int space_before, int space_after) noexcept
        : before(space_before), after(space_after) {}

    int before;
    int after;
};

struct PackOptions {
    Side side = Side::Top;
    Fill fill = Fill::None;
    bool expand = false;
    std::optional<Anchor> anchor{};
    Pad padx{};
    Pad pady{};
    int ipadx = 0;  // inner space, added to the widget's size
    int ipady = 0;
    std::string before{};  // a packed sibling to go before; none: the end
};

struct GridOptions {
    int row = 0;
    int column = 0;
    Sticky sticky = Sticky::None;
    Pad padx{};
    Pad pady{};
    int rowspan = 1;
    int columnspan = 1;
};

// A row or column of a grid: its share of extra space, its uniform group
// (columns of one group get equal widths) and its least size in pixels.
struct GridLine {
    int weight = 0;
    std::string uniform{};
    int minsize = 0;
};

void pack(const std::string& window, const PackOptions& options = {});
void grid(const std::string& window, const GridOptions& options = {});
// Takes a gridded window out of its grid until it is gridded again.
void grid_remove(const std::string& window);
void configure_column(const std::string& container, int column, const GridLine& line);
void configure_row(const std::string& container, int row, const GridLine& line);

// Tk's names: "left", "both", "nw", "nsew" ("" for Sticky::None).
const char* tk_name(Side side) noexcept;
const char* tk_name(Fill fill) noexcept;
const char* tk_name(Anchor anchor) noexcept;
std::string tk_name(Sticky sticky);

}  // namespace tralvo::presentation
