#pragma once

// The page guide window: the help of one page, with its title, an optional
// introduction and its guide blocks, in a scrolling window with a "Tutup"
// button at the end. It is not modal: open_page_guide returns at once, and
// every call opens another window.
//
//   open_page_guide(path(), theme, "Panduan \u2014 Faktor", intro, guide_blocks());

#include <memory>
#include <optional>
#include <string>

#include "tralvo/presentation/guides.hpp"
#include "tralvo/presentation/theme.hpp"
#include "tralvo/presentation/tk/widget.hpp"
#include "tralvo/presentation/widgets/icon_button.hpp"
#include "tralvo/presentation/widgets/scrollable_frame.hpp"

namespace tralvo::presentation {

// The wrap length of the introduction and of paragraphs, in pixels.
inline constexpr int GUIDE_WRAP = 660;
// The wrap lengths of a table's first column and of its other columns.
inline constexpr int TABLE_FIRST_COLUMN_WIDTH = 130;
inline constexpr int TABLE_OTHER_COLUMN_WIDTH = 340;

// The guide window. open_page_guide makes one; tests reach its parts by
// name through tk::widget_at<PageGuide>(path).
class PageGuide : public tk::Widget {
  public:
    PageGuide(const std::string& parent, Theme& theme, std::string title, std::string intro,
              GuideBlocks blocks);

    // The scrolling area; its inner() holds the title, the introduction,
    // the blocks in order and the actions row.
    const std::shared_ptr<ScrollableFrame>& scroller() const noexcept { return scroller_; }
    const std::string& title_label() const noexcept { return title_label_; }
    // The introduction, when there is one.
    const std::optional<std::string>& intro_label() const noexcept { return intro_label_; }
    const std::shared_ptr<IconButton>& close_button() const noexcept { return close_; }

  private:
    void build() override;

    std::string parent_;
    Theme& theme_;
    std::string title_;
    std::string intro_;
    GuideBlocks blocks_;
    std::shared_ptr<ScrollableFrame> scroller_;
    std::string title_label_;
    std::optional<std::string> intro_label_;
    std::shared_ptr<IconButton> close_;
};

// Opens a guide window over the toplevel window that holds `parent` and
// returns its path. The window is a Tk child of `parent` and dies with it;
// Escape while the focus is inside it, "Tutup" and the close box close it.
std::string open_page_guide(const std::string& parent, Theme& theme, const std::string& title,
                            const std::string& intro = "", const GuideBlocks& blocks = {});

}  // namespace tralvo::presentation
