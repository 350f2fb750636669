#pragma once

// Lines of text that are already broken, ready to be measured, cut between
// lines and drawn. Copies and parts share the lines, so cutting a long text
// page after page costs no more than the lines on each page.

#include <cstddef>
#include <memory>
#include <span>
#include <utility>
#include <vector>

#include "tralvo/infrastructure/pdf/canvas.hpp"
#include "tralvo/infrastructure/pdf/paragraph_style.hpp"

namespace tralvo::infrastructure::pdf {

struct TextLine {
    std::vector<TextRun> runs;
    double width = 0.0;  // without trailing space
};

class TextBlock {
  public:
    TextBlock(std::vector<TextLine> lines, ParagraphStyle style);

    std::span<const TextLine> lines() const noexcept;
    std::size_t line_count() const noexcept { return end_ - begin_; }
    const ParagraphStyle& style() const noexcept { return style_; }

    // Lines times leading.
    double height() const noexcept;

    // How many whole lines fit in `height`.
    std::size_t lines_fitting(double height) const noexcept;

    // The first `count` lines, and the rest, which has no space before it.
    std::pair<TextBlock, TextBlock> split_at(std::size_t count) const;

    // Draws the block with its bottom-left corner at (x, y), aligning each
    // line within `width`. The first baseline lies the font size below the
    // top, each further one a leading lower.
    void draw(Canvas& canvas, double x, double y, double width) const;

  private:
    TextBlock(std::shared_ptr<const std::vector<TextLine>> lines, std::size_t begin,
              std::size_t end, ParagraphStyle style);

    std::shared_ptr<const std::vector<TextLine>> lines_;
    std::size_t begin_ = 0;
    std::size_t end_ = 0;
    ParagraphStyle style_;
};

}  // namespace tralvo::infrastructure::pdf
