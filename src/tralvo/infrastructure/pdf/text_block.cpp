/*
 * Holds wrapped lines as a window, begin_ to end_, onto a shared constant vector, so cutting a
 * block copies no text. Height and fitting depend on the leading alone, which makes the two agree
 * when a table row is cut.
 */
#include "tralvo/infrastructure/pdf/text_block.hpp"

#include <algorithm>
#include <cmath>

#include "tralvo/infrastructure/pdf/layout_tolerance.hpp"

namespace tralvo::infrastructure::pdf {

TextBlock::TextBlock(std::vector<TextLine> lines, ParagraphStyle style)
    : TextBlock(std::make_shared<const std::vector<TextLine>>(std::move(lines)), 0, 0,
                std::move(style)) {
    // Set afterwards because the vector is moved from in the delegating call; its size is read
    // from its new owner.
    end_ = lines_->size();
}

TextBlock::TextBlock(std::shared_ptr<const std::vector<TextLine>> lines, std::size_t begin,
                     std::size_t end, ParagraphStyle style)
    : lines_(std::move(lines)), begin_(begin), end_(end), style_(std::move(style)) {}

std::span<const TextLine> TextBlock::lines() const noexcept {
    return std::span<const TextLine>(*lines_).subspan(begin_, end_ - begin_);
}

double TextBlock::height() const noexcept {
    return static_cast<double>(line_count()) * style_.leading;
}

std::size_t TextBlock::lines_fitting(double height) const noexcept {
    // Lines without leading take no height, so all fit, and the division below is avoided.
    if (style_.leading <= 0.0) return line_count();
    // Also catches negative heights, which must not reach the cast to an unsigned type.
    if (height + kLayoutTolerance < style_.leading) return 0;
    const double fitting = std::floor((height + kLayoutTolerance) / style_.leading);
    return std::min(line_count(), static_cast<std::size_t>(fitting));
}

std::pair<TextBlock, TextBlock> TextBlock::split_at(std::size_t count) const {
    // Counts beyond the block are clamped, leaving the second part empty.
    const std::size_t cut = begin_ + std::min(count, line_count());
    ParagraphStyle rest_style = style_;
    // The rest continues the same text, so it must not repeat the gap before it.
    rest_style.space_before = 0.0;
    return {TextBlock(lines_, begin_, cut, style_),
            TextBlock(lines_, cut, end_, std::move(rest_style))};
}

void TextBlock::draw(Canvas& canvas, double x, double y, double width) const {
    if (line_count() == 0) return;
    canvas.fill_rgb(style_.text_color);
    // With y = 100, three lines, leading 12 and size 10, the baselines are 126, 114 and 102.
    double baseline = y + height() - style_.font_size;
    for (const TextLine& line : lines()) {
        double line_x = x;
        switch (style_.alignment) {
            case Alignment::left:
                break;
            case Alignment::centre:
                line_x += (width - line.width) / 2.0;
                break;
            case Alignment::right:
                line_x += width - line.width;
                break;
        }
        // An empty line draws nothing but still moves the baseline down.
        if (!line.runs.empty()) canvas.text(line_x, baseline, line.runs);
        baseline -= style_.leading;
    }
}

}  // namespace tralvo::infrastructure::pdf
