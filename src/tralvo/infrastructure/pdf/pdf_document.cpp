/*
 * Runs one canvas through layout and finish() and returns its bytes, ignoring the page count; the
 * canvas and its document are released on return, also when layout throws.
 */
#include "tralvo/infrastructure/pdf/pdf_document.hpp"

namespace tralvo::infrastructure::pdf {

std::string render_pdf(const Story& story, const PageGeometry& geometry, const DocumentInfo& info,
                       const PageCallback& on_page) {
    HaruCanvas canvas(info);
    layout_story(story, geometry, canvas, on_page);
    return canvas.finish();
}

}  // namespace tralvo::infrastructure::pdf
