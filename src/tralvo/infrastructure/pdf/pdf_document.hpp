#pragma once

// A whole PDF file from a story.

#include <string>

#include "tralvo/infrastructure/pdf/frame_flow.hpp"
#include "tralvo/infrastructure/pdf/haru_canvas.hpp"

namespace tralvo::infrastructure::pdf {

// Lays `story` out through libharu and returns the file's bytes; nothing is
// written anywhere. Layout and libharu failures throw AppError.
std::string render_pdf(const Story& story, const PageGeometry& geometry, const DocumentInfo& info,
                       const PageCallback& on_page);

}  // namespace tralvo::infrastructure::pdf
