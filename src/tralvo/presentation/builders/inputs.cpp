/*
 * Creates ttk entries and comboboxes with one command each, and drives an existing combobox
 * through its widget command. The Combobox handle holds just a path and caches nothing, so each
 * method acts on what Tk has at that moment, and the path must name a live widget when one is
 * called.
 */
#include "tralvo/presentation/builders/inputs.hpp"

#include <vector>

#include "tralvo/presentation/tk/call.hpp"
#include "tralvo/presentation/tk/paths.hpp"

namespace tralvo::presentation {

std::string entry(const std::string& parent, const tk::Var& var, const EntryOptions& options) {
    const std::string path = tk::new_path(parent);
    std::vector<tk::Obj> words{"ttk::entry", path, "-textvariable", var};
    if (options.width != 0) words.insert(words.end(), {"-width", options.width});
    tk::call_words(words);
    return path;
}

std::string readonly_combobox(const std::string& parent, const ComboboxOptions& options) {
    const std::string path = tk::new_path(parent);
    std::vector<tk::Obj> words{"ttk::combobox", path,      "-state",
                               "readonly",      "-values", tk::List::of(options.values)};
    if (options.width != 0) words.insert(words.end(), {"-width", options.width});
    tk::call_words(words);
    return path;
}

void Combobox::set_values(const std::vector<std::string>& values) const {
    tk::call(path_, "configure", "-values", tk::List::of(values));
}

void Combobox::select(std::int64_t index) const {
    tk::call(path_, "current", index);
}

std::int64_t Combobox::selected() const {
    // Without an index, "current" asks instead of setting.
    return tk::call(path_, "current").to_int();
}

void Combobox::clear_text() const {
    // The "set" subcommand works in the readonly state too, which blocks typing but not the
    // program.
    tk::call(path_, "set", "");
}

}  // namespace tralvo::presentation
