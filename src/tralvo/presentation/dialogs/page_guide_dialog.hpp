#pragma once

// The page guide window: the help of one page, with its title, an optional
// introduction and its guide blocks, in a scrolling window with a "Tutup"
// button at the end. It is not modal: open_page_guide returns at once, and
// every call opens another window.
//
//   open_page_guide(path(), theme, "Panduan \u2014 Faktor", intro, guide_blocks());

#include <string>

#include "tralvo/presentation/guides.hpp"
#include "tralvo/presentation/theme.hpp"

namespace tralvo::presentation {

// The wrap length of the introduction and of paragraphs, in pixels.
inline constexpr int GUIDE_WRAP = 660;
// The wrap lengths of a table's first column and of its other columns.
inline constexpr int TABLE_FIRST_COLUMN_WIDTH = 130;
inline constexpr int TABLE_OTHER_COLUMN_WIDTH = 340;

// Opens a guide window over the toplevel window that holds `parent` and
// returns its path. The window is a Tk child of `parent` and dies with it;
// Escape while the focus is inside it, "Tutup" and the close box close it.
// Blocks with an unknown tag are skipped.
std::string open_page_guide(const std::string& parent, Theme& theme, const std::string& title,
                            const std::string& intro = "", const GuideBlocks& blocks = {});

}  // namespace tralvo::presentation
