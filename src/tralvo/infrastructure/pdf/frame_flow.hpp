#pragma once

// Lays a story out page after page, one frame a page.
//
// - The gap before an element is the larger of the previous element's space
//   after and its own space before, and there is none at the top of a frame.
// - Paragraphs fill the frame's inner width; tables stand centred on it;
//   drawings stand at its left edge.
// - An element that does not fit is split (paragraphs between lines, tables
//   between rows) and the rest goes on the next page; one that cannot be
//   split moves to the next page. A table row too tall for any page is cut
//   between text lines where it stands. A spacer that does not fit ends the
//   page and is dropped.
// - What does not fit even an empty frame throws AppError: a table row that
//   cannot be cut kTallRowError, any other element kTallElementError.

#include <functional>

#include "tralvo/infrastructure/pdf/canvas.hpp"
#include "tralvo/infrastructure/pdf/page_geometry.hpp"
#include "tralvo/infrastructure/pdf/story.hpp"

namespace tralvo::infrastructure::pdf {

struct PageContext {
    int page_number = 1;  // from 1
    const PageGeometry& geometry;
};

// Called at the start of every page, before its content is drawn.
using PageCallback = std::function<void(Canvas&, const PageContext&)>;

// Returns the number of pages, at least one.
int layout_story(const Story& story, const PageGeometry& geometry, Canvas& canvas,
                 const PageCallback& on_page);

}  // namespace tralvo::infrastructure::pdf
