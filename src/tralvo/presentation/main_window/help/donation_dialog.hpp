#pragma once

// The donation reminder, "Dukung Tralvo": a heading, a short request, the
// support link and the buttons "Buka Halaman Dukungan" and "Tutup".
//
// show_donation_nag builds it over the host's root and returns at once. The
// reminder is modal from the start: it takes the input grab before its
// content is built and, when Tk refuses a window that is not viewable yet,
// again once it is built and centred. The link and "Buka Halaman Dukungan"
// open SUPPORT_URL and leave the reminder open and modal; "Tutup", Escape
// and the window manager's close button close it.
//
// Only the reminder step's timer opens it (start_up_dialogs.hpp).

#include <memory>
#include <string>

#include "tralvo/presentation/main_window/dialog_host.hpp"
#include "tralvo/presentation/tk/widget.hpp"
#include "tralvo/presentation/widgets/icon_button.hpp"

namespace tralvo::presentation {

class DonationDialog : public tk::Widget {
  public:
    // Makes the toplevel and takes the grab; create<DonationDialog> then
    // builds and shows it.
    explicit DonationDialog(DialogHost host);

    const std::string& message_label() const noexcept { return message_; }
    const std::string& support_link() const noexcept { return support_link_; }
    const IconButton& support_button() const noexcept { return *support_button_; }
    const IconButton& close_button() const noexcept { return *close_button_; }

  private:
    void build() override;

    DialogHost host_;
    bool grabbed_ = false;
    std::string message_;
    std::string support_link_;
    std::shared_ptr<IconButton> support_button_;
    std::shared_ptr<IconButton> close_button_;
};

// Builds and shows a new donation reminder; returns without waiting.
std::shared_ptr<DonationDialog> show_donation_nag(const DialogHost& host);

}  // namespace tralvo::presentation
