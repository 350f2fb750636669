#include "tralvo/infrastructure/importers/csv_sniffer.hpp"

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "tralvo/text/casefold.hpp"
#include "tralvo/text/utf8.hpp"

namespace tralvo::infrastructure::importers {
namespace {

constexpr std::u32string_view kCandidates = U",\t;|";

bool is_quote(char32_t c) noexcept {
    return c == U'"' || c == U'\'';
}

// A character that may stand beside a quoted run as its separator.
bool is_separator(char32_t c) noexcept {
    return !(text::is_alnum(c) || c == U'_') && !is_quote(c) && c != U'\n';
}

bool is_candidate(char32_t c) noexcept {
    return kCandidates.find(c) != std::u32string_view::npos;
}

// Separators in the order first counted, with their counts.
class Tally {
  public:
    void count(char32_t c) {
        if (!is_candidate(c)) return;
        for (auto& [ch, n] : counts_) {
            if (ch == c) {
                ++n;
                return;
            }
        }
        counts_.emplace_back(c, 1);
    }
    std::optional<char> winner() const {
        std::optional<char> best;
        std::size_t best_count = 0;
        for (const auto& [ch, n] : counts_) {
            if (n > best_count) {
                best = static_cast<char>(ch);
                best_count = n;
            }
        }
        return best;
    }

  private:
    std::vector<std::pair<char32_t, std::size_t>> counts_;
};

// For every pair (quote, separator) the positions where that quote stands
// directly before that separator, each with a cursor that only moves forward:
// the searches of the first shape ask for ever later positions, so the whole
// scan stays linear.
class ClosingIndex {
  public:
    explicit ClosingIndex(std::u32string_view s) {
        for (std::size_t k = 0; k + 1 < s.size(); ++k) {
            if (is_quote(s[k]) && is_separator(s[k + 1])) {
                lists_[key(s[k], s[k + 1])].positions.push_back(k);
            }
        }
    }
    // The first position >= `from` where `quote` stands before `separator`.
    std::optional<std::size_t> next(char32_t quote, char32_t separator, std::size_t from) {
        const auto it = lists_.find(key(quote, separator));
        if (it == lists_.end()) return std::nullopt;
        List& list = it->second;
        while (list.cursor < list.positions.size() && list.positions[list.cursor] < from) {
            ++list.cursor;
        }
        if (list.cursor == list.positions.size()) return std::nullopt;
        return list.positions[list.cursor];
    }

  private:
    struct List {
        std::vector<std::size_t> positions;
        std::size_t cursor = 0;
    };
    static std::uint64_t key(char32_t quote, char32_t separator) noexcept {
        return (static_cast<std::uint64_t>(quote) << 32) | separator;
    }
    std::unordered_map<std::uint64_t, List> lists_;
};

// Where the quote opening a run after the separator at `i` stands: one blank
// may come between. nullopt when no quote follows.
std::optional<std::size_t> opening_quote(std::u32string_view s, std::size_t i) {
    std::size_t j = i + 1;
    if (j < s.size() && s[j] == U' ') ++j;
    if (j < s.size() && is_quote(s[j])) return j;
    return std::nullopt;
}

// Separator, quoted run, the same separator again: every non-overlapping
// occurrence, leftmost first, each run as short as it can be.
bool tally_enclosed_runs(std::u32string_view s, Tally& tally) {
    ClosingIndex closing(s);
    bool found = false;
    std::size_t i = 0;
    while (i < s.size()) {
        const auto j = is_separator(s[i]) ? opening_quote(s, i) : std::nullopt;
        const auto k = j ? closing.next(s[*j], s[i], *j + 1) : std::nullopt;
        if (!k) {
            ++i;
            continue;
        }
        found = true;
        tally.count(s[i]);
        i = *k + 2;
    }
    return found;
}

// A quoted run at the very start followed by a separator.
bool tally_leading_run(std::u32string_view s, Tally& tally) {
    if (s.empty() || !is_quote(s[0])) return false;
    for (std::size_t k = 1; k + 1 < s.size(); ++k) {
        if (s[k] == s[0] && is_separator(s[k + 1])) {
            tally.count(s[k + 1]);
            return true;
        }
    }
    return false;
}

// A separator followed by a quoted run that ends the line.
bool tally_trailing_run(std::u32string_view s, Tally& tally) {
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (!is_separator(s[i])) continue;
        const auto j = opening_quote(s, i);
        if (j && *j + 1 < s.size() && s.back() == s[*j]) {
            tally.count(s[i]);
            return true;
        }
    }
    return false;
}

// The whole line one quoted run: quotes, but no separator to count.
bool is_one_quoted_run(std::u32string_view s) {
    return s.size() >= 2 && is_quote(s.front()) && s.back() == s.front();
}

std::optional<char> delimiter_beside_quotes(std::u32string_view s) {
    Tally tally;
    if (tally_enclosed_runs(s, tally) || tally_leading_run(s, tally) ||
        tally_trailing_run(s, tally) || is_one_quoted_run(s)) {
        return tally.winner();
    }
    return std::nullopt;
}

std::optional<char> delimiter_present(std::u32string_view s) {
    std::optional<char> only;
    std::size_t kinds = 0;
    for (const char32_t c : kCandidates) {
        if (s.find(c) == std::u32string_view::npos) continue;
        ++kinds;
        only = static_cast<char>(c);
    }
    if (kinds > 1) {
        for (const char32_t preferred : {U',', U'\t', U';'}) {
            if (s.find(preferred) != std::u32string_view::npos) {
                return static_cast<char>(preferred);
            }
        }
    }
    return only;
}

}  // namespace

std::optional<char> detect_delimiter(std::string_view line) {
    const std::u32string s = text::decode_utf8(line);
    if (const auto beside = delimiter_beside_quotes(s)) return beside;
    return delimiter_present(s);
}

}  // namespace tralvo::infrastructure::importers
