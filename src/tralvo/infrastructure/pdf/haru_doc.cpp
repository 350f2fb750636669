/*
 * Owns a libharu document and turns its error reports into exceptions. The callback stores the
 * first error in the object and nothing clears it, so from then on every check() throws that same
 * error.
 */
#include "tralvo/infrastructure/pdf/haru_doc.hpp"

#include <string>

#include <fmt/format.h>

#include "tralvo/domain/exceptions.hpp"

namespace tralvo::infrastructure::pdf {

// libharu keeps the address of errors_ for its callback. errors_ is declared before doc_, so it is
// already initialised when HPDF_New can first report.
HaruDoc::HaruDoc() : doc_(HPDF_New(&HaruDoc::on_error, &errors_)) {
    if (doc_ == nullptr) fail();
}

HaruDoc::~HaruDoc() {
    if (doc_ != nullptr) HPDF_Free(doc_);
}

void HaruDoc::on_error(HPDF_STATUS error, HPDF_STATUS detail, void* state) noexcept {
    auto* errors = static_cast<ErrorState*>(state);
    if (errors->error != HPDF_OK) return;
    errors->error = error;
    errors->detail = detail;
}

void HaruDoc::check() const {
    if (errors_.error != HPDF_OK) fail();
}

void HaruDoc::check(HPDF_STATUS status) {
    // Goes through the callback's function so that an error already stored, with its detail, is
    // not overwritten.
    if (status != HPDF_OK) on_error(status, HPDF_OK, &errors_);
    check();
}

void HaruDoc::fail() const {
    throw domain::AppError(fmt::format("Laporan PDF gagal dibuat (kode libharu {:#06x}/{})",
                                       static_cast<unsigned long>(errors_.error),
                                       static_cast<unsigned long>(errors_.detail)));
}

HPDF_Font HaruDoc::font(Font font) {
    auto& slot = fonts_[static_cast<std::size_t>(font)];
    if (slot == nullptr) {
        const std::string name(font_name(font));
        // Symbol has its own built-in encoding, so none is named for it.
        slot = HPDF_GetFont(doc_, name.c_str(), font == Font::symbol ? nullptr : "WinAnsiEncoding");
        check();
    }
    return slot;
}

}  // namespace tralvo::infrastructure::pdf
