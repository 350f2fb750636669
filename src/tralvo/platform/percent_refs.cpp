/*
 * Expands the references in one pass from left to right; inserted values are not scanned again, so
 * a % inside a value stays plain text.
 */
#include "tralvo/platform/percent_refs.hpp"

namespace tralvo::platform {

std::string expand_percent_refs(std::string_view text, const EnvLookup& lookup) {
    std::string out;
    out.reserve(text.size());
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t open = text.find('%', pos);
        // Without an opening % this stays npos too, so one test covers both a missing and a lone
        // %.
        const std::size_t close = open == std::string_view::npos ? open : text.find('%', open + 1);
        if (close == std::string_view::npos) {
            out.append(text.substr(pos));
            break;
        }
        out.append(text.substr(pos, open - pos));
        const std::string_view name = text.substr(open + 1, close - open - 1);
        const std::optional<std::string> value = name.empty() ? std::nullopt : lookup(name);
        if (value) {
            out.append(*value);
        } else {
            out.append(text.substr(open, close - open + 1));
        }
        // The closing % is used up even when nothing was replaced: in "%A%B%" with A unset, "B%"
        // is left and B is not looked up.
        pos = close + 1;
    }
    return out;
}

}  // namespace tralvo::platform
