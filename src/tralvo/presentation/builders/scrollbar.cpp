/*
 * Joins a new scrollbar and an existing widget with two callbacks, one in each direction. The
 * scrollbar is created first, then its path is handed to the target, which must already exist
 * because it is configured at once.
 */
#include "tralvo/presentation/builders/scrollbar.hpp"

#include "tralvo/presentation/tk/call.hpp"
#include "tralvo/presentation/tk/paths.hpp"

namespace tralvo::presentation {

std::string vertical_scrollbar(const std::string& parent, const std::string& target) {
    const std::string bar = tk::new_path(parent);
    // Tk appends the movement to this prefix, as in "yview moveto 0.5". Building it as a list
    // keeps the path one word.
    tk::call("ttk::scrollbar", bar, "-orient", "vertical", "-command", tk::List{target, "yview"});
    tk::call(target, "configure", "-yscrollcommand", tk::List{bar, "set"});
    return bar;
}

std::string horizontal_scrollbar(const std::string& parent, const std::string& target) {
    const std::string bar = tk::new_path(parent);
    tk::call("ttk::scrollbar", bar, "-orient", "horizontal", "-command", tk::List{target, "xview"});
    tk::call(target, "configure", "-xscrollcommand", tk::List{bar, "set"});
    return bar;
}

}  // namespace tralvo::presentation
