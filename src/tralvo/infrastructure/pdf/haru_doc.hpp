#pragma once

// A libharu document owned by the engine. Only the engine's own sources
// include this header: libharu is private to the infrastructure layer.
//
// libharu reports errors through a C callback; throwing from it would unwind
// through C frames, so the callback only records the first error and check()
// turns it into an AppError after each step.

#include <array>

#include <hpdf.h>

#include "tralvo/infrastructure/pdf/font.hpp"

namespace tralvo::infrastructure::pdf {

class HaruDoc {
  public:
    // Throws AppError when libharu cannot create a document.
    HaruDoc();
    ~HaruDoc();
    HaruDoc(const HaruDoc&) = delete;
    HaruDoc& operator=(const HaruDoc&) = delete;

    HPDF_Doc get() const noexcept { return doc_; }

    // Throws AppError("Laporan PDF gagal dibuat (kode libharu 0x1056/0)") when
    // libharu has reported an error since the document was made.
    void check() const;
    // The same, and also when `status`, returned by a libharu call, is not
    // HPDF_OK.
    void check(HPDF_STATUS status);

    // The font, loaded once per document.
    HPDF_Font font(Font font);

  private:
    struct ErrorState {
        HPDF_STATUS error = HPDF_OK;
        HPDF_STATUS detail = HPDF_OK;
    };

    static void on_error(HPDF_STATUS error, HPDF_STATUS detail, void* state) noexcept;
    [[noreturn]] void fail() const;

    ErrorState errors_;
    HPDF_Doc doc_ = nullptr;
    std::array<HPDF_Font, kFontCount> fonts_{};
};

}  // namespace tralvo::infrastructure::pdf
