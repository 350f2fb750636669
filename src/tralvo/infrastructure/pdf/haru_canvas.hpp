#pragma once

// The canvas that writes a PDF through libharu. libharu makes the document,
// its pages and fonts; each page's drawing is written as its content stream
// by the canvas itself (content_stream.hpp), in libharu's forms, and handed
// to libharu compressed when the page ends. A call that libharu would refuse
// (a colour outside 0..1, a negative line width) throws AppError with
// libharu's code at that call; the document is freed either way.

#include <memory>
#include <string>

#include "tralvo/infrastructure/pdf/canvas.hpp"

namespace tralvo::infrastructure::pdf {

// The document information entries. Both are UTF-8 and written as they are;
// characters outside the Basic Multilingual Plane are left out, because
// libharu cannot write them.
struct DocumentInfo {
    std::string title;
    std::string author;
};

class HaruCanvas final : public Canvas {
  public:
    explicit HaruCanvas(const DocumentInfo& info);
    ~HaruCanvas() override;
    HaruCanvas(const HaruCanvas&) = delete;
    HaruCanvas& operator=(const HaruCanvas&) = delete;

    void page_begin(double width, double height) override;
    void page_end() override;
    void save_state() override;
    void restore_state() override;
    void fill_rgb(Color color) override;
    void stroke_rgb(Color color) override;
    void line_width(double width) override;
    void dash(std::span<const std::uint16_t> pattern) override;
    void rect_fill(double x, double y, double width, double height) override;
    void line(double x1, double y1, double x2, double y2) override;
    void circle_fill_stroke(double x, double y, double radius) override;
    // Throws std::invalid_argument for a run holding a NUL byte.
    void text(double x, double y, const std::vector<TextRun>& runs) override;

    // The whole PDF file. The canvas takes no drawing afterwards.
    std::string finish();

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace tralvo::infrastructure::pdf
