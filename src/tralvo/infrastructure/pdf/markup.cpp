/*
 * Converts between plain text and paragraph mark-up, in both directions with a single pass that
 * never reads its own output again. Decoding an escaped text therefore gives back the original.
 */
#include "tralvo/infrastructure/pdf/markup.hpp"

#include <algorithm>
#include <array>
#include <utility>

namespace tralvo::infrastructure::pdf {
namespace {

// No entity is the start of another, so their order does not affect which one matches.
constexpr std::array<std::pair<std::string_view, std::string_view>, 4> kEntities = {{
    {"&amp;", "&"},
    {"&lt;", "<"},
    {"&gt;", ">"},
    {"&nbsp;", "\u00A0"},
}};

}  // namespace

std::string escape_markup(std::string_view text) {
    std::string out;
    // Only a lower bound: each escaped character makes the result longer.
    out.reserve(text.size());
    for (const char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            default:
                out += c;
                break;
        }
    }
    return out;
}

std::string decode_entities(std::string_view markup) {
    std::string out;
    out.reserve(markup.size());
    std::size_t pos = 0;
    while (pos < markup.size()) {
        const std::size_t amp = markup.find('&', pos);
        if (amp == std::string_view::npos) {
            out.append(markup.substr(pos));
            break;
        }
        out.append(markup.substr(pos, amp - pos));
        const std::string_view rest = markup.substr(amp);
        const auto* entity = std::find_if(kEntities.begin(), kEntities.end(),
                                          [&](const auto& e) { return rest.starts_with(e.first); });
        // An "&" that starts no known entity is copied, and the scan resumes right after it, so
        // "&&lt;" gives "&<".
        if (entity == kEntities.end()) {
            out += '&';
            pos = amp + 1;
        } else {
            out.append(entity->second);
            // Skips the whole entity, so "&amp;lt;" becomes "&lt;" and is not decoded further to
            // "<".
            pos = amp + entity->first.size();
        }
    }
    return out;
}

}  // namespace tralvo::infrastructure::pdf
