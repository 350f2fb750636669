#pragma once

// A paragraph of mark-up text in one style. The text is read once: entities
// decoded, and every run of white space (line breaks included, the no-break
// space not) made one break point, with none at either end. Wrapping then
// fills each line greedily and splits a word wider than a line between its
// characters.

#include <memory>
#include <string>

#include "tralvo/infrastructure/pdf/paragraph_style.hpp"
#include "tralvo/infrastructure/pdf/text_block.hpp"

namespace tralvo::infrastructure::pdf {

class Paragraph {
  public:
    // Throws std::invalid_argument when the style's font is Symbol.
    explicit Paragraph(std::string markup, ParagraphStyle style = {});

    const std::string& markup() const noexcept;
    const ParagraphStyle& style() const noexcept { return style_; }

    // The lines for a column `width` points wide.
    TextBlock wrap(double width) const;

  private:
    struct Content;

    std::shared_ptr<const Content> content_;  // shared by copies
    ParagraphStyle style_;
};

}  // namespace tralvo::infrastructure::pdf
