/*
 * The constructor turns the mark-up into a flat list of measured glyphs in which white space
 * survives only as a mark on the glyph that follows it. wrap() reads that list without changing
 * it, so one paragraph can be wrapped at several widths. It gathers words into a LineBuilder,
 * which appends each finished line to the vector that becomes the TextBlock. Widths are summed as
 * whole thousandths of the font size and turned into points only to compare or store them.
 */
#include "tralvo/infrastructure/pdf/paragraph.hpp"

#include <cstdint>
#include <stdexcept>
#include <vector>

#include "tralvo/infrastructure/pdf/font_metrics.hpp"
#include "tralvo/infrastructure/pdf/layout_tolerance.hpp"
#include "tralvo/infrastructure/pdf/markup.hpp"
#include "tralvo/infrastructure/pdf/text_runs.hpp"
#include "tralvo/text/utf8.hpp"
#include "tralvo/text/whitespace.hpp"

namespace tralvo::infrastructure::pdf {
namespace {

constexpr char32_t kNoBreakSpace = 0x00A0;

struct WordGlyph {
    Glyph glyph;
    int units = 0;
    bool starts_word = false;
};

// Collects one line's runs and advance.
class LineBuilder {
  public:
    LineBuilder(std::vector<TextLine>& lines, double size) : lines_(lines), size_(size) {}

    bool empty() const noexcept { return runs_.empty(); }
    long units() const noexcept { return units_; }

    void add(const WordGlyph* first, const WordGlyph* last) {
        for (const WordGlyph* g = first; g != last; ++g) {
            append_glyph(runs_, g->glyph, size_);
            units_ += g->units;
        }
    }
    void add_space(Glyph space, int units) {
        append_glyph(runs_, space, size_);
        units_ += units;
    }
    void flush() {
        lines_.push_back(TextLine{std::move(runs_), static_cast<double>(units_) * size_ / 1000.0});
        runs_.clear();
        units_ = 0;
    }

  private:
    std::vector<TextLine>& lines_;
    double size_;
    std::vector<TextRun> runs_;
    long units_ = 0;
};

}  // namespace

struct Paragraph::Content {
    std::string markup;
    std::vector<WordGlyph> glyphs;
};

Paragraph::Paragraph(std::string markup, ParagraphStyle style) : style_(std::move(style)) {
    if (style_.font == Font::symbol) throw std::invalid_argument("Symbol is not a text font");
    auto content = std::make_shared<Content>();
    const std::string text = decode_entities(markup);
    const FontMetrics& metrics = FontMetrics::standard();
    // Starts true so that the first glyph always begins a word; wrap() relies on that. White space
    // at the end sets the flag with no glyph left to use it.
    bool at_break = true;
    std::size_t pos = 0;
    bool valid = true;
    while (pos < text.size()) {
        const char32_t c = tralvo::text::next_code_point(text, pos, valid);
        // A no-break space is kept as an ordinary glyph, so the words on either side of it wrap as
        // one.
        if (c != kNoBreakSpace && tralvo::text::is_whitespace(c)) {
            at_break = true;
            continue;
        }
        const Glyph glyph = encode_glyph(c, style_.font);
        // The width comes from the font the glyph itself carries, not from the style.
        content->glyphs.push_back(
            WordGlyph{glyph, metrics.units(glyph.font, glyph.code), at_break});
        at_break = false;
    }
    content->markup = std::move(markup);
    content_ = std::move(content);
}

const std::string& Paragraph::markup() const noexcept {
    return content_->markup;
}

TextBlock Paragraph::wrap(double width) const {
    const double size = style_.font_size;
    const auto fits = [&](long units) {
        return static_cast<double>(units) * size / 1000.0 <= width + kLayoutTolerance;
    };
    const Glyph space{style_.font, ' '};
    const int space_units = FontMetrics::standard().units(style_.font, ' ');

    std::vector<TextLine> lines;
    LineBuilder line(lines, size);
    const std::vector<WordGlyph>& glyphs = content_->glyphs;
    const WordGlyph* const end = glyphs.data() + glyphs.size();
    const WordGlyph* word = glyphs.data();
    while (word != end) {
        // A word runs up to the next glyph that starts one and holds at least one glyph.
        const WordGlyph* word_end = word + 1;
        long word_units = word->units;
        for (; word_end != end && !word_end->starts_word; ++word_end)
            word_units += word_end->units;

        // The space is counted only when a word joins others on the line. With a limit of 5000
        // units, a line of 3000, a space of 278 and a word of 1700 make 4978 and fit; a word of
        // 1800 starts a new line, and the space is not drawn.
        if (!line.empty() && fits(line.units() + space_units + word_units)) {
            line.add_space(space, space_units);
            line.add(word, word_end);
        } else {
            if (!line.empty()) line.flush();
            // A word wider than the line goes out in pieces, each as long as
            // fits and at least one character.
            while (!fits(word_units) && word_end - word > 1) {
                // The first glyph is taken without a test, so the loop moves on even in a column
                // narrower than one character. Twelve glyphs of 500 units against a limit of 5000
                // give a piece of ten.
                const WordGlyph* piece_end = word + 1;
                long piece_units = word->units;
                for (; piece_end != word_end && fits(piece_units + piece_end->units); ++piece_end) {
                    piece_units += piece_end->units;
                }
                line.add(word, piece_end);
                line.flush();
                word_units -= piece_units;
                word = piece_end;
            }
            // The last piece, two glyphs in that example, stays on the open line, so the next word
            // can still join it.
            line.add(word, word_end);
        }
        word = word_end;
    }
    // Text with no glyphs reaches this point with an empty line and gives a block without lines.
    if (!line.empty()) line.flush();
    return TextBlock(std::move(lines), style_);
}

}  // namespace tralvo::infrastructure::pdf
