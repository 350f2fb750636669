/*
 * Collects the operators of the open page in memory and leaves the document, its pages, fonts and
 * glyph widths to libharu. Drawing is allowed only between page_begin and page_end; page_end
 * compresses the operators into libharu's stream for that page and forgets the page. Checks on
 * arguments come before the operator they guard is written. finish() flushes a page that is still
 * open, lets libharu serialise the document and copies the result out.
 */
#include "tralvo/infrastructure/pdf/haru_canvas.hpp"

#include <array>
#include <cstddef>
#include <new>
#include <stdexcept>
#include <string>
#include <string_view>

#include <zlib.h>

#include "tralvo/infrastructure/pdf/content_stream.hpp"
#include "tralvo/infrastructure/pdf/haru_doc.hpp"
#include "tralvo/text/utf8.hpp"

namespace tralvo::infrastructure::pdf {
namespace {

// The zlib level of the pages' content: about a seventh larger than at
// zlib's default level, in a little more than half its time.
constexpr int kCompressionLevel = 3;

// compressBound gives the largest size the output can reach, so the buffer cannot be too small,
// and with a valid level a failure means zlib had no memory. compress2 then sets size to the bytes
// really written, and the string is cut to that.
std::string deflated(std::string_view text) {
    uLongf size = compressBound(static_cast<uLong>(text.size()));
    std::string out(size, '\0');
    if (compress2(reinterpret_cast<Bytef*>(out.data()), &size,
                  reinterpret_cast<const Bytef*>(text.data()), static_cast<uLong>(text.size()),
                  kCompressionLevel) != Z_OK) {
        throw std::bad_alloc();
    }
    out.resize(size);
    return out;
}

// Writes the filter of a content stream that the canvas compressed.
HPDF_STATUS name_flate_filter(HPDF_Dict, HPDF_Stream stream) {
    return HPDF_Stream_WriteStr(stream, "/Filter /FlateDecode\012");
}

std::string info_text(std::string_view text) {
    std::u32string kept = tralvo::text::decode_utf8(text);
    // The filter works on code points, not bytes, so a dropped character goes as a whole: "A",
    // U+1F600, "B" becomes "AB".
    std::erase_if(kept, [](char32_t c) { return c > 0xFFFF; });
    return tralvo::text::encode_utf8(kept);
}

}  // namespace

// A null page means that no page is open. The page, its operators and its font names belong
// together and are reset together in flush().
struct HaruCanvas::Impl {
    HaruDoc doc;
    HPDF_Page page = nullptr;
    bool finished = false;
    // The page's operators, written to libharu's stream of the page when it
    // ends.
    ContentStream content;
    // The page's resource name of each font used on it so far.
    std::array<const char*, kFontCount> font_names{};

    // Most drawing calls use this only for its check and ignore the result.
    HPDF_Page current() {
        if (page == nullptr) throw std::logic_error("drawing outside a page");
        return page;
    }

    // A value that libharu's page functions would refuse: the same error.
    void refuse_if(bool refused) {
        // check() stores the code as the document's error, so after one refusal every later check
        // on this document throws too.
        if (refused) doc.check(HPDF_PAGE_OUT_OF_RANGE);
    }

    const char* font_name(Font font) {
        // A reference to the slot, so the name found below is kept for the next run in this font.
        // Asking libharu for the name also enters the font in the page's resources.
        const char*& name = font_names[static_cast<std::size_t>(font)];
        if (name == nullptr) {
            name = HPDF_Page_GetLocalFontName(current(), doc.font(font));
            doc.check();
            if (name == nullptr) doc.check(HPDF_PAGE_INVALID_FONT);
        }
        return name;
    }

    // Hands the page's operators to libharu, compressed.
    void flush() {
        // Lets finish() call this whether or not the last page was ended.
        if (page == nullptr) return;
        const std::string compressed = deflated(content.text());
        auto* attr = static_cast<HPDF_PageAttr>(page->attr);
        // libharu compresses a stream itself only at its one level, and names
        // the filter only of the streams it compresses.
        attr->contents->filter = HPDF_STREAM_FILTER_NONE;
        // libharu calls this when it writes the stream's dictionary. Without the filter entry a
        // reader would take the compressed bytes for plain operators.
        attr->contents->write_fn = &name_flate_filter;
        doc.check(HPDF_Stream_Write(attr->stream,
                                    reinterpret_cast<const HPDF_BYTE*>(compressed.data()),
                                    static_cast<HPDF_UINT>(compressed.size())));
        content.clear();
        // Resource names are valid for one page only, so the next page must ask for its own.
        font_names.fill(nullptr);
        page = nullptr;
    }
};

HaruCanvas::HaruCanvas(const DocumentInfo& info) : impl_(std::make_unique<Impl>()) {
    HaruDoc& doc = impl_->doc;
    doc.check(HPDF_SetCompressionMode(doc.get(), HPDF_COMP_ALL));
    // The UTF-8 encoder must be registered before it can be selected by name, and it must be
    // selected before the title and author are set, because libharu converts them with the current
    // encoder.
    doc.check(HPDF_UseUTFEncodings(doc.get()));
    doc.check(HPDF_SetCurrentEncoder(doc.get(), "UTF-8"));
    // Passed as a C string, so a NUL byte in the title or author would end it there.
    doc.check(HPDF_SetInfoAttr(doc.get(), HPDF_INFO_TITLE, info_text(info.title).c_str()));
    doc.check(HPDF_SetInfoAttr(doc.get(), HPDF_INFO_AUTHOR, info_text(info.author).c_str()));
}

// Defaulted here, where Impl is a complete type, as unique_ptr needs to delete it.
HaruCanvas::~HaruCanvas() = default;

void HaruCanvas::page_begin(double width, double height) {
    if (impl_->finished) throw std::logic_error("page_begin after finish");
    if (impl_->page != nullptr) throw std::logic_error("page_begin inside a page");
    HaruDoc& doc = impl_->doc;
    HPDF_Page page = HPDF_AddPage(doc.get());
    // HPDF_AddPage returns a page and no status, so the error recorded by the callback is what
    // gets checked.
    doc.check();
    doc.check(HPDF_Page_SetWidth(page, static_cast<HPDF_REAL>(width)));
    doc.check(HPDF_Page_SetHeight(page, static_cast<HPDF_REAL>(height)));
    // Set last: if libharu refuses a size, no page counts as open.
    impl_->page = page;
}

void HaruCanvas::page_end() {
    impl_->current();
    impl_->flush();
}

void HaruCanvas::save_state() {
    impl_->current();
    impl_->content.save_state();
}

void HaruCanvas::restore_state() {
    impl_->current();
    if (!impl_->content.restore_state()) impl_->doc.check(HPDF_PAGE_CANNOT_RESTORE_GSTATE);
}

namespace {

bool is_fraction(double v) {
    // Both comparisons are false for NaN, so it is refused as well.
    return v >= 0.0 && v <= 1.0;
}

bool is_colour(Color c) {
    return is_fraction(c.r) && is_fraction(c.g) && is_fraction(c.b);
}

}  // namespace

void HaruCanvas::fill_rgb(Color color) {
    impl_->current();
    impl_->refuse_if(!is_colour(color));
    impl_->content.fill_rgb(color);
}

void HaruCanvas::stroke_rgb(Color color) {
    impl_->current();
    impl_->refuse_if(!is_colour(color));
    impl_->content.stroke_rgb(color);
}

void HaruCanvas::line_width(double width) {
    impl_->current();
    // Written as a negated test so that NaN is refused too.
    impl_->refuse_if(!(width >= 0.0));
    impl_->content.line_width(width);
}

void HaruCanvas::dash(std::span<const std::uint16_t> pattern) {
    impl_->current();
    // An empty pattern, a single length or whole pairs are accepted: {3} and {3, 2} pass, {3, 2,
    // 1} does not.
    impl_->refuse_if(pattern.size() % 2 != 0 && pattern.size() != 1);
    for (const std::uint16_t length : pattern)
        impl_->refuse_if(length == 0 || length > HPDF_MAX_DASH_PATTERN);
    impl_->content.dash(pattern);
}

void HaruCanvas::rect_fill(double x, double y, double width, double height) {
    impl_->current();
    // Painting uses up the path in PDF, so each shape builds its own path and paints it in the
    // same call.
    impl_->content.rectangle(x, y, width, height);
    impl_->content.fill();
}

void HaruCanvas::line(double x1, double y1, double x2, double y2) {
    impl_->current();
    impl_->content.move_to(x1, y1);
    impl_->content.line_to(x2, y2);
    impl_->content.stroke();
}

void HaruCanvas::circle_fill_stroke(double x, double y, double radius) {
    impl_->current();
    impl_->content.circle(x, y, radius);
    impl_->content.fill_stroke();
}

void HaruCanvas::text(double x, double y, const std::vector<TextRun>& runs) {
    // All runs are checked before anything is written, so a NUL in the last run leaves the page's
    // operators untouched.
    for (const auto& run : runs) {
        if (run.bytes.find('\0') != std::string::npos) {
            throw std::invalid_argument("text run holds a NUL byte");
        }
    }
    impl_->current();
    ContentStream& content = impl_->content;
    bool started = false;
    for (const auto& run : runs) {
        // Comes before the size check, so the size of an empty run does not matter.
        if (run.bytes.empty()) continue;
        if (!(run.size > 0.0 && run.size <= HPDF_MAX_FONTSIZE)) {
            impl_->doc.check(HPDF_PAGE_INVALID_FONT_SIZE);
        }
        const HPDF_Font font = impl_->doc.font(run.font);
        // All runs share one text object. The position is set once, after the first font, and each
        // later run continues where the one before it ended. If every run is empty, no text object
        // is opened or closed.
        if (!started) content.begin_text();
        content.font(impl_->font_name(run.font), run.size);
        if (!started) {
            content.move_text(x, y);
            started = true;
        }
        // libharu shows nothing of a run that has no width.
        const HPDF_TextWidth width =
            HPDF_Font_TextWidth(font, reinterpret_cast<const HPDF_BYTE*>(run.bytes.data()),
                                static_cast<HPDF_UINT>(run.bytes.size()));
        if (width.width != 0) content.show_text(run.bytes);
    }
    if (started) content.end_text();
}

std::string HaruCanvas::finish() {
    if (impl_->finished) throw std::logic_error("finish called twice");
    // Set before the work starts, so a second call throws even when the first one failed.
    impl_->finished = true;
    impl_->flush();
    HaruDoc& doc = impl_->doc;
    doc.check(HPDF_SaveToStream(doc.get()));
    const HPDF_UINT32 size = HPDF_GetStreamSize(doc.get());
    doc.check();
    std::string bytes(size, '\0');
    HPDF_UINT32 filled = 0;
    while (filled < size) {
        // Holds the bytes wanted on the way in and the bytes delivered on the way out.
        HPDF_UINT32 read = size - filled;
        const HPDF_STATUS status = HPDF_ReadFromStream(
            doc.get(), reinterpret_cast<HPDF_BYTE*>(bytes.data()) + filled, &read);
        filled += read;
        // End of stream is a normal end here and must not reach check(), which would throw for it.
        // Stopping on a read of nothing keeps the loop from running forever.
        if (status == HPDF_STREAM_EOF || read == 0) break;
        doc.check(status);
    }
    bytes.resize(filled);
    return bytes;
}

}  // namespace tralvo::infrastructure::pdf
