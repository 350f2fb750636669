#pragma once

// The About dialog: the program's icon (only when the root has a window
// icon), its name, version and licence link; the description, the author
// and the contact link; the notice on usage statistics; the support link;
// and the buttons "Buka Halaman Dukungan", "Periksa Pembaruan" and "Tutup".
//
// show_about builds it over the host's root, centres it, takes the input
// grab and returns at once. Then:
// - the licence link gives the grab up for good and opens a licence dialog
//   (each click one more); the About dialog stays open, no longer modal;
// - the contact link opens "mailto:" + CONTACT_EMAIL, the support link and
//   "Buka Halaman Dukungan" open SUPPORT_URL; the dialog stays as it was;
// - "Periksa Pembaruan" closes the dialog, then runs host.check_update;
// - "Tutup", Escape and the window manager's close button close it.
//
// The main window wires it with its DialogHost `host` (dialog_host.hpp):
//   menu command "show_about":  [&host] { show_about(host); }
//   menu command "support":     [&host] { open_support(host.open); }
//   the first-run step:         StartUpDialogs' show_about action (start_up_dialogs.hpp)
// It holds no reference to the dialog; the dialog dies with the root.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tralvo/presentation/main_window/dialog_host.hpp"
#include "tralvo/presentation/tk/photo.hpp"
#include "tralvo/presentation/tk/widget.hpp"
#include "tralvo/presentation/widgets/icon_button.hpp"

namespace tralvo::presentation {

inline constexpr std::string_view USAGE_NOTICE =
    "Aplikasi mengirim statistik pemakaian maksimal sekali sehari berisi versi, sistem operasi, "
    "dan ID instalasi acak, tanpa nama atau email.";

class AboutDialog : public tk::Widget {
  public:
    // Makes the toplevel; create<AboutDialog> then builds and shows it.
    explicit AboutDialog(DialogHost host);

    // The row of the icon and the text column.
    const std::string& identity_row() const noexcept { return identity_; }
    // The icon, present only when the root had window-icon images.
    const std::optional<std::string>& icon_label() const noexcept { return icon_; }
    const std::string& version_label() const noexcept { return version_; }
    const std::string& license_link() const noexcept { return license_link_; }
    const std::string& contact_link() const noexcept { return contact_link_; }
    const std::string& notice_label() const noexcept { return notice_; }
    const std::string& support_link() const noexcept { return support_link_; }
    const IconButton& support_button() const noexcept { return *support_button_; }
    const IconButton& check_button() const noexcept { return *check_button_; }
    const IconButton& close_button() const noexcept { return *close_button_; }

  private:
    void build() override;
    void build_identity(const std::string& body);
    void build_buttons(const std::string& body);
    // The licence link: the grab goes, a licence dialog opens.
    void open_license();
    // "Periksa Pembaruan": closed first, then the visible check.
    void check_from_about();

    DialogHost host_;
    // The root's icon images, held while the icon label shows the first.
    std::shared_ptr<const std::vector<tk::Photo>> icons_;
    std::string identity_;
    std::optional<std::string> icon_;
    std::string version_;
    std::string license_link_;
    std::string contact_link_;
    std::string notice_;
    std::string support_link_;
    std::shared_ptr<IconButton> support_button_;
    std::shared_ptr<IconButton> check_button_;
    std::shared_ptr<IconButton> close_button_;
};

// Builds and shows a new About dialog; returns without waiting.
std::shared_ptr<AboutDialog> show_about(const DialogHost& host);

}  // namespace tralvo::presentation
