#pragma once

// Scrollbars wired to a scrollable widget (a treeview, canvas, text or
// listbox) both ways: the scrollbar moves the widget's view, and the widget
// reports its view to the scrollbar. Each returns the scrollbar's path; the
// caller places it beside the widget.
//
//   grid(tree, {.row = 0, .column = 0, .sticky = Sticky::NSEW});
//   grid(vertical_scrollbar(path(), tree), {.row = 0, .column = 1, .sticky = Sticky::NS});

#include <string>

namespace tralvo::presentation {

// A vertical ttk scrollbar in `parent` for `target`.
std::string vertical_scrollbar(const std::string& parent, const std::string& target);
// A horizontal ttk scrollbar in `parent` for `target`.
std::string horizontal_scrollbar(const std::string& parent, const std::string& target);

}  // namespace tralvo::presentation
