#include "tralvo/infrastructure/pdf/haru_canvas.hpp"

#include <stdexcept>

#include "tralvo/infrastructure/pdf/haru_doc.hpp"
#include "tralvo/text/utf8.hpp"

namespace tralvo::infrastructure::pdf {
namespace {

std::string info_text(std::string_view text) {
    std::u32string kept = tralvo::text::decode_utf8(text);
    std::erase_if(kept, [](char32_t c) { return c > 0xFFFF; });
    return tralvo::text::encode_utf8(kept);
}

}  // namespace

struct HaruCanvas::Impl {
    HaruDoc doc;
    HPDF_Page page = nullptr;
    bool finished = false;

    HPDF_Page current() {
        if (page == nullptr) throw std::logic_error("drawing outside a page");
        return page;
    }
};

HaruCanvas::HaruCanvas(const DocumentInfo& info) : impl_(std::make_unique<Impl>()) {
    HaruDoc& doc = impl_->doc;
    doc.check(HPDF_SetCompressionMode(doc.get(), HPDF_COMP_ALL));
    doc.check(HPDF_UseUTFEncodings(doc.get()));
    doc.check(HPDF_SetCurrentEncoder(doc.get(), "UTF-8"));
    doc.check(HPDF_SetInfoAttr(doc.get(), HPDF_INFO_TITLE, info_text(info.title).c_str()));
    doc.check(HPDF_SetInfoAttr(doc.get(), HPDF_INFO_AUTHOR, info_text(info.author).c_str()));
}

HaruCanvas::~HaruCanvas() = default;

void HaruCanvas::page_begin(double width, double height) {
    if (impl_->finished) throw std::logic_error("page_begin after finish");
    if (impl_->page != nullptr) throw std::logic_error("page_begin inside a page");
    HaruDoc& doc = impl_->doc;
    HPDF_Page page = HPDF_AddPage(doc.get());
    doc.check();
    doc.check(HPDF_Page_SetWidth(page, static_cast<HPDF_REAL>(width)));
    doc.check(HPDF_Page_SetHeight(page, static_cast<HPDF_REAL>(height)));
    impl_->page = page;
}

void HaruCanvas::page_end() {
    impl_->current();
    impl_->page = nullptr;
}

void HaruCanvas::save_state() {
    impl_->doc.check(HPDF_Page_GSave(impl_->current()));
}

void HaruCanvas::restore_state() {
    impl_->doc.check(HPDF_Page_GRestore(impl_->current()));
}

void HaruCanvas::fill_rgb(Color color) {
    impl_->doc.check(HPDF_Page_SetRGBFill(impl_->current(), static_cast<HPDF_REAL>(color.r),
                                          static_cast<HPDF_REAL>(color.g),
                                          static_cast<HPDF_REAL>(color.b)));
}

void HaruCanvas::stroke_rgb(Color color) {
    impl_->doc.check(HPDF_Page_SetRGBStroke(impl_->current(), static_cast<HPDF_REAL>(color.r),
                                            static_cast<HPDF_REAL>(color.g),
                                            static_cast<HPDF_REAL>(color.b)));
}

void HaruCanvas::line_width(double width) {
    impl_->doc.check(HPDF_Page_SetLineWidth(impl_->current(), static_cast<HPDF_REAL>(width)));
}

void HaruCanvas::dash(std::span<const std::uint16_t> pattern) {
    const HPDF_Page page = impl_->current();
    if (pattern.empty()) {
        impl_->doc.check(HPDF_Page_SetDash(page, nullptr, 0, 0));
    } else {
        impl_->doc.check(
            HPDF_Page_SetDash(page, pattern.data(), static_cast<HPDF_UINT>(pattern.size()), 0));
    }
}

void HaruCanvas::rect_fill(double x, double y, double width, double height) {
    const HPDF_Page page = impl_->current();
    HaruDoc& doc = impl_->doc;
    doc.check(HPDF_Page_Rectangle(page, static_cast<HPDF_REAL>(x), static_cast<HPDF_REAL>(y),
                                  static_cast<HPDF_REAL>(width), static_cast<HPDF_REAL>(height)));
    doc.check(HPDF_Page_Fill(page));
}

void HaruCanvas::line(double x1, double y1, double x2, double y2) {
    const HPDF_Page page = impl_->current();
    HaruDoc& doc = impl_->doc;
    doc.check(HPDF_Page_MoveTo(page, static_cast<HPDF_REAL>(x1), static_cast<HPDF_REAL>(y1)));
    doc.check(HPDF_Page_LineTo(page, static_cast<HPDF_REAL>(x2), static_cast<HPDF_REAL>(y2)));
    doc.check(HPDF_Page_Stroke(page));
}

void HaruCanvas::circle_fill_stroke(double x, double y, double radius) {
    const HPDF_Page page = impl_->current();
    HaruDoc& doc = impl_->doc;
    doc.check(HPDF_Page_Circle(page, static_cast<HPDF_REAL>(x), static_cast<HPDF_REAL>(y),
                               static_cast<HPDF_REAL>(radius)));
    doc.check(HPDF_Page_FillStroke(page));
}

void HaruCanvas::text(double x, double y, const std::vector<TextRun>& runs) {
    for (const auto& run : runs) {
        if (run.bytes.find('\0') != std::string::npos) {
            throw std::invalid_argument("text run holds a NUL byte");
        }
    }
    const HPDF_Page page = impl_->current();
    HaruDoc& doc = impl_->doc;
    bool started = false;
    for (const auto& run : runs) {
        if (run.bytes.empty()) continue;
        if (!started) doc.check(HPDF_Page_BeginText(page));
        doc.check(
            HPDF_Page_SetFontAndSize(page, doc.font(run.font), static_cast<HPDF_REAL>(run.size)));
        if (!started) {
            doc.check(HPDF_Page_TextOut(page, static_cast<HPDF_REAL>(x), static_cast<HPDF_REAL>(y),
                                        run.bytes.c_str()));
            started = true;
        } else {
            doc.check(HPDF_Page_ShowText(page, run.bytes.c_str()));
        }
    }
    if (started) doc.check(HPDF_Page_EndText(page));
}

std::string HaruCanvas::finish() {
    if (impl_->finished) throw std::logic_error("finish called twice");
    impl_->finished = true;
    impl_->page = nullptr;
    HaruDoc& doc = impl_->doc;
    doc.check(HPDF_SaveToStream(doc.get()));
    const HPDF_UINT32 size = HPDF_GetStreamSize(doc.get());
    doc.check();
    std::string bytes(size, '\0');
    HPDF_UINT32 filled = 0;
    while (filled < size) {
        HPDF_UINT32 read = size - filled;
        const HPDF_STATUS status = HPDF_ReadFromStream(
            doc.get(), reinterpret_cast<HPDF_BYTE*>(bytes.data()) + filled, &read);
        filled += read;
        if (status == HPDF_STREAM_EOF || read == 0) break;
        doc.check(status);
    }
    bytes.resize(filled);
    return bytes;
}

}  // namespace tralvo::infrastructure::pdf
