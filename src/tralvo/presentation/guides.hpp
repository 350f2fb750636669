#pragma once

// Page guide blocks and the ready-made explanations that several pages put
// into their guides.
//
// A page's guide is an ordered list of blocks: a heading, a paragraph or a
// table. The page guide window shows them in order; an empty list means
// that the page has no guide.
//
//   GuideBlocks blocks{GuideBlock::heading("Kategori faktor SWOT"), KATEGORI_BLOCK,
//                      GuideBlock::paragraph("...")};

#include <string>
#include <vector>

namespace tralvo::presentation {

// What a guide block is, and so how the guide window shows it.
enum class GuideBlockKind { Heading, Paragraph, Table };

struct GuideBlock {
    GuideBlockKind kind = GuideBlockKind::Paragraph;
    std::string text{};                            // of a heading or a paragraph
    std::vector<std::string> headers{};            // of a table: the column titles
    std::vector<std::vector<std::string>> rows{};  // of a table: cell texts in column order

    static GuideBlock heading(std::string text);
    static GuideBlock paragraph(std::string text);
    static GuideBlock table(std::vector<std::string> headers,
                            std::vector<std::vector<std::string>> rows);

    bool operator==(const GuideBlock&) const = default;
};

using GuideBlocks = std::vector<GuideBlock>;

// Two-column tables (term, explanation) for lay readers. The first cells of
// all but ISTILAH_BLOCK are the display labels of the domain's enumeration
// members, in declaration order.
extern const GuideBlock KATEGORI_BLOCK;  // the four factor categories
extern const GuideBlock SKALA_BLOCK;     // the rating scales
extern const GuideBlock KUADRAN_BLOCK;   // the quadrants
extern const GuideBlock ISTILAH_BLOCK;   // factor score, IFAS, EFAS, X and Y
extern const GuideBlock BOBOT_BLOCK;     // the weight input modes
extern const GuideBlock AGREGASI_BLOCK;  // the aggregation methods

}  // namespace tralvo::presentation
