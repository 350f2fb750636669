#pragma once

// The licence dialog: the licence's name, the program's version, an
// Indonesian summary and LICENSE_TEXT itself, read-only in a box of 80 by
// 18 characters that does not wrap, with a vertical scrollbar; one button,
// "Tutup".
//
// It sets no grab and is transient for the root, not for the About dialog,
// so it outlives an About dialog that closes first. "Tutup", Escape and the
// window manager's close button close it. Only the About dialog's licence
// link opens it; every click opens one more.

#include <memory>
#include <string>

#include "tralvo/presentation/main_window/dialog_host.hpp"
#include "tralvo/presentation/tk/widget.hpp"
#include "tralvo/presentation/widgets/icon_button.hpp"

namespace tralvo::presentation {

inline constexpr std::string_view LICENSE_SUMMARY =
    "Versi asli berbahasa Inggris di bawah ini yang berlaku secara hukum. Ringkasnya: perangkat "
    "lunak boleh digunakan, diubah, dan didistribusikan dengan menyertakan pemberitahuan hak "
    "cipta; perangkat lunak diberikan tanpa jaminan.";

// The size of the licence text box, in characters and lines.
inline constexpr int LICENSE_BOX_WIDTH = 80;
inline constexpr int LICENSE_BOX_HEIGHT = 18;

class LicenseDialog : public tk::Widget {
  public:
    // Makes the toplevel; create<LicenseDialog> then builds and shows it.
    explicit LicenseDialog(DialogHost host);

    const std::string& text() const noexcept { return text_; }
    const std::string& scrollbar() const noexcept { return scrollbar_; }
    const IconButton& close_button() const noexcept { return *close_button_; }

  private:
    void build() override;

    DialogHost host_;
    std::string text_;
    std::string scrollbar_;
    std::shared_ptr<IconButton> close_button_;
};

// Builds and shows a new licence dialog; returns at once.
std::shared_ptr<LicenseDialog> show_license(const DialogHost& host);

}  // namespace tralvo::presentation
