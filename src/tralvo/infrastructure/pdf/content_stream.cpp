/*
 * Builds PDF operators by appending them to one string. Setters for colour, width, dash and font
 * compare the request with the tracked state and write only on a change, so text and state have to
 * be updated together. Saving and restoring push and pop copies of that state alongside q and Q,
 * which keeps later comparisons true to what is in force. Coordinates, sizes and colours pass
 * through append_number; dash lengths are integers and are written directly.
 */
#include "tralvo/infrastructure/pdf/content_stream.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <utility>

namespace tralvo::infrastructure::pdf {
namespace {

// libharu's limits for a number in a content stream.
constexpr float kLargest = 32767.0F;

// The characters libharu writes as a backslash and three octal digits.
constexpr auto kEscaped = [] {
    std::array<bool, 256> escaped{};
    for (std::size_t c = 0; c < escaped.size(); ++c)
        escaped[c] = c < 0x20 || c > 0x7E;
    for (const unsigned char c : {'\\', '%', '#', '/', '(', ')', '<', '>', '[', ']', '{', '}'})
        escaped[c] = true;
    return escaped;
}();

// libharu's Bézier approximation of a quarter circle.
constexpr float kKappa = 0.552F;

}  // namespace

void ContentStream::append_number(std::string& out, double value) {
    // The steps and the single-precision arithmetic of libharu, so that every
    // number comes out as it did there.
    float v = std::isfinite(value) ? static_cast<float>(value) : 0.0F;
    // The clamp also limits the whole part to five digits, so with the point and five decimals at
    // most 11 of the 16 buffer characters are used.
    if (v > kLargest) {
        v = kLargest;
    } else if (v < -kLargest) {
        v = -kLargest;
    }
    const bool negative = v < 0;
    if (negative) v = -v;
    // The small addend carries values just below a whole number: 2.999999 gives 3 here and a
    // fraction of 0.
    std::int32_t whole = static_cast<std::int32_t>(v + 0.000005);
    std::int32_t fraction = static_cast<std::int32_t>(
        static_cast<float>(v - static_cast<float>(whole) + 0.000005) * 100000);

    std::array<char, 16> digits{};
    std::size_t at = digits.size();
    // Filled from the right with exactly five digits, so zeros after the point survive: 0.05 gives
    // 5000, written as 05000 and then trimmed to 0.05.
    for (int i = 0; i < 5; ++i) {
        digits[--at] = static_cast<char>(fraction % 10 + '0');
        fraction /= 10;
    }
    digits[--at] = '.';
    if (whole == 0) digits[--at] = '0';
    while (whole > 0) {
        digits[--at] = static_cast<char>(whole % 10 + '0');
        whole /= 10;
    }
    // Without the zeros at the end of the decimals, and without the point
    // when nothing stays after it.
    std::size_t end = digits.size();
    while (end > at + 1 && digits[end - 1] == '0')
        --end;
    if (digits[end - 1] == '.') --end;
    if (negative) out += '-';
    out.append(digits.data() + at, end - at);
}

void ContentStream::clear() noexcept {
    text_.clear();
    // A colour or font remembered from the previous page would suppress an operator that the new
    // page needs.
    state_ = State();
    saved_.clear();
}

void ContentStream::save_state() {
    text_ += "q\n";
    saved_.push_back(state_);
}

bool ContentStream::restore_state() {
    // Tested before writing, so Q never outnumbers q in the text.
    if (saved_.empty()) return false;
    text_ += "Q\n";
    state_ = std::move(saved_.back());
    saved_.pop_back();
    return true;
}

void ContentStream::fill_rgb(Color color) {
    if (state_.fill == color) return;
    rgb(color, " rg\n");
    state_.fill = color;
}

void ContentStream::stroke_rgb(Color color) {
    if (state_.stroke == color) return;
    rgb(color, " RG\n");
    state_.stroke = color;
}

void ContentStream::rgb(Color color, std::string_view op) {
    number(color.r);
    text_ += ' ';
    number(color.g);
    text_ += ' ';
    number(color.b);
    text_ += op;
}

void ContentStream::point(double x, double y, std::string_view op) {
    number(x);
    text_ += ' ';
    number(y);
    text_ += op;
}

void ContentStream::line_width(double width) {
    if (state_.line_width == width) return;
    number(width);
    text_ += " w\n";
    state_.line_width = width;
}

void ContentStream::dash(std::span<const std::uint16_t> pattern) {
    // Passing both ends makes patterns of different lengths unequal. An empty pattern writes
    // nothing while lines are solid, but `[] 0 d` after a dash; 3 and 2 give `[3 2 ] 0 d`.
    if (std::equal(pattern.begin(), pattern.end(), state_.dash.begin(), state_.dash.end())) return;
    state_.dash.assign(pattern.begin(), pattern.end());
    text_ += '[';
    for (const std::uint16_t length : pattern) {
        text_ += std::to_string(length);
        text_ += ' ';
    }
    text_ += "] 0 d\n";
}

void ContentStream::rectangle(double x, double y, double width, double height) {
    number(x);
    text_ += ' ';
    number(y);
    text_ += ' ';
    number(width);
    text_ += ' ';
    number(height);
    text_ += " re\n";
}

void ContentStream::circle(double cx, double cy, double radius) {
    // Narrowed before the sums below, so the curve points are computed in single precision too.
    const auto x = static_cast<float>(cx);
    const auto y = static_cast<float>(cy);
    const auto r = static_cast<float>(radius);
    const auto curve = [this](std::array<float, 6> points) {
        for (std::size_t i = 0; i < points.size(); ++i) {
            if (i > 0) text_ += ' ';
            number(points[i]);
        }
        text_ += " c\n";
    };
    // Starts at the leftmost point and runs over the top, right and bottom back to it. With radius
    // 10 the control points lie 5.52 from the axes. This only builds the path; a painting operator
    // has to follow.
    point(x - r, y, " m\n");
    curve({x - r, y + r * kKappa, x - r * kKappa, y + r, x, y + r});
    curve({x + r * kKappa, y + r, x + r, y + r * kKappa, x + r, y});
    curve({x + r, y - r * kKappa, x + r * kKappa, y - r, x, y - r});
    curve({x - r * kKappa, y - r, x - r, y - r * kKappa, x - r, y});
}

void ContentStream::font(std::string_view font_name, double size) {
    // Formatted before comparing, so sizes that print alike count as the same font: 10 and
    // 10.000001 both end in "10".
    font_.assign(1, '/');
    font_ += font_name;
    font_ += ' ';
    append_number(font_, size);
    if (font_ == state_.font) return;
    text_ += font_;
    text_ += " Tf\n";
    state_.font = font_;
}

void ContentStream::show_text(std::string_view bytes) {
    text_ += '(';
    for (const char c : bytes) {
        // Plain char may be signed, and a byte such as 0xE9 would then give a wrong table index.
        const auto u = static_cast<unsigned char>(c);
        if (!kEscaped[u]) {
            text_ += c;
            continue;
        }
        text_ += '\\';
        // The byte splits into two, three and three bits: 0x28, an opening parenthesis, becomes
        // 050.
        text_ += static_cast<char>('0' + (u >> 6));
        text_ += static_cast<char>('0' + ((u >> 3) & 7));
        text_ += static_cast<char>('0' + (u & 7));
    }
    text_ += ") Tj\n";
}

}  // namespace tralvo::infrastructure::pdf
