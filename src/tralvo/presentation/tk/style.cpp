/*
 * Turns each Style method into one ttk::style command, adding the dash to option names on the way.
 * No state is kept in C++; results are read back from Tk.
 */
#include "tralvo/presentation/tk/style.hpp"

#include "tralvo/presentation/tk/call.hpp"

namespace tralvo::presentation::tk {
namespace {

std::string dashed(std::string_view option) {
    return "-" + std::string(option);
}

}  // namespace

void Style::theme_use(std::string_view theme) {
    call("ttk::style", "theme", "use", theme);
}

std::string Style::theme_in_use() const {
    return call("ttk::style", "theme", "use").str();
}

void Style::configure(std::string_view style, const StyleOptions& options) {
    // Builds one flat command: {{"background", c}} for "Title.TLabel" becomes ttk::style configure
    // Title.TLabel -background c.
    std::vector<Obj> words{"ttk::style", "configure", style};
    for (const auto& [option, value] : options) {
        words.emplace_back(dashed(option));
        words.push_back(value);
    }
    call_words(words);
}

void Style::map(std::string_view style, std::string_view option, const StateMap& states) {
    // The pairs travel as a single list word, so {{"focus", c}} for "bordercolor" is sent as
    // -bordercolor {focus c}.
    List pairs;
    for (const auto& [state, value] : states) {
        pairs.push_back(state);
        pairs.push_back(value);
    }
    call("ttk::style", "map", style, dashed(option), pairs);
}

std::vector<std::string> Style::map_of(std::string_view style, std::string_view option) const {
    // Without a list after the option, the same subcommand queries instead of setting.
    return call("ttk::style", "map", style, dashed(option)).strings();
}

std::string Style::lookup(std::string_view style, std::string_view option,
                          std::string_view state) const {
    if (state.empty()) return call("ttk::style", "lookup", style, dashed(option)).str();
    return call("ttk::style", "lookup", style, dashed(option), state).str();
}

}  // namespace tralvo::presentation::tk
