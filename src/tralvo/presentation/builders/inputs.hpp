#pragma once

// Input widgets: a themed entry bound to a text variable, and a read-only
// themed combobox. Each returns the new widget's path; the caller places it
// and binds its events.
//
//   tk::Var weight_;                                  // a member of the page
//   pack(entry(bar, weight_, {.width = 10}), {.side = Side::Left, .padx = {0, 14}});
//   const Combobox filter{readonly_combobox(bar, {.values = labels, .width = 22})};
//   filter.select(0);
//   bind_on(filter.path(), "<<ComboboxSelected>>", [this] { refresh(); });

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "tralvo/presentation/tk/var.hpp"

namespace tralvo::presentation {

struct EntryOptions {
    int width = 0;  // characters; 0 keeps Tk's default
};

// A ttk entry in the default style "TEntry" whose text is `var`: typing
// writes the variable (its traces fire) and var.set() shows in the entry.
// The entry keeps the variable's name, so `var` must outlive it.
std::string entry(const std::string& parent, const tk::Var& var, const EntryOptions& options = {});

struct ComboboxOptions {
    std::vector<std::string> values{};  // the choices, in order
    int width = 0;                      // characters; 0 keeps Tk's default
};

// A ttk combobox with state "readonly": the user picks one of `values` and
// cannot type. It starts with the empty text.
std::string readonly_combobox(const std::string& parent, const ComboboxOptions& options);

// A handle on a combobox made by readonly_combobox: what a page does with
// its choices. Copies name the same widget.
class Combobox {
  public:
    Combobox() = default;
    explicit Combobox(std::string path) : path_(std::move(path)) {}

    const std::string& path() const noexcept { return path_; }
    // Replaces the choices; the text shown stays.
    void set_values(const std::vector<std::string>& values) const;
    // Shows the choice at `index`; fires no <<ComboboxSelected>>.
    void select(std::int64_t index) const;
    // The index of the choice shown: the one last selected while its text is
    // still there, else the first choice with the text shown; -1 for none.
    std::int64_t selected() const;
    // Shows the empty text.
    void clear_text() const;

  private:
    std::string path_;
};

}  // namespace tralvo::presentation
