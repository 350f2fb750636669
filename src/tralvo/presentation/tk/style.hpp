#pragma once

// Style: Tk's themed-widget styles (ttk::style). Option names are written
// without the leading dash, as in the style tables:
//
//   Style style;                                  // makes no Tk call
//   style.theme_use("clam");
//   style.configure("Title.TLabel", {{"background", bg}, {"font", Font{ui, 14, "bold"}}});
//   style.map("TEntry", "bordercolor", {{"focus", primary}});
//   style.lookup("Title.TLabel", "background");

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tralvo/presentation/tk/obj.hpp"

namespace tralvo::presentation::tk {

using StyleOptions = std::vector<std::pair<std::string, Obj>>;
// (state list, value) pairs, such as {"selected", "#f3d9f7"} or {"!disabled pressed", c}.
using StateMap = std::vector<std::pair<std::string, Obj>>;

class Style {
  public:
    void theme_use(std::string_view theme);
    std::string theme_in_use() const;
    void configure(std::string_view style, const StyleOptions& options);
    // Replaces the map of this one option; the style's other maps stay.
    void map(std::string_view style, std::string_view option, const StateMap& states);
    // The state map of one option as Tk reports it: state list, value, ...
    std::vector<std::string> map_of(std::string_view style, std::string_view option) const;
    std::string lookup(std::string_view style, std::string_view option,
                       std::string_view state = {}) const;
};

}  // namespace tralvo::presentation::tk
