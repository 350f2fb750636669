#pragma once

// The update dialog: a small modal window that names the offered version
// beside the installed one, shows the release notes when there are any, and
// offers "Unduh Sekarang" and "Nanti". The download runs in the same dialog
// on the background thread "update-download": the status line under the
// buttons shows the preparation, the percent and the outcome; afterwards
// the same button opens the folder with the file ("Buka Folder") or starts
// again ("Coba Lagi").
//
// The package goes to ~/Downloads (or the home folder) under its sanitised
// name, as NAME.part until the transfer is complete and checked; the
// program never opens or runs it. Closing the dialog ("Nanti", Escape, the
// window's close button) does not stop a running transfer: its later steps
// are dropped, and a failed transfer still removes its partial file.
//
// Wiring: the update check opens it on a newer version (UpdateCheck's
// default); elsewhere:
//
//   show_update_dialog(root_, theme_, info, result.current_version, online_);

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "tralvo/infrastructure/http/online_config.hpp"
#include "tralvo/infrastructure/update_download.hpp"
#include "tralvo/infrastructure/updates.hpp"
#include "tralvo/presentation/theme.hpp"
#include "tralvo/presentation/tk/widget.hpp"
#include "tralvo/presentation/widgets/icon_button.hpp"
#include "tralvo/utils/background_thread.hpp"

namespace tralvo::presentation {

inline constexpr std::string_view kUpdateDialogTitle = "Pembaruan Tersedia";
inline constexpr int kUpdateDialogWrap = 340;

// The three looks of the status line.
enum class DownloadLook { Normal, Success, Danger };

class UpdateDialog : public tk::Widget {
  public:
    // Builds the whole dialog as a child of `root`, centred over it, with
    // the input grab. Make it with show_update_dialog.
    UpdateDialog(const std::string& root, Theme& theme, infrastructure::UpdateInfo info,
                 std::string versi_lokal, infrastructure::http::OnlineConfig online,
                 utils::ThreadStarter start_thread);

    // The parts a user sees.
    IconButton& download_button() const noexcept { return *unduh_; }
    IconButton& later_button() const noexcept { return *nanti_; }
    const std::string& version_label() const noexcept { return version_label_; }
    // The release notes, when the offer has any.
    const std::optional<std::string>& notes_label() const noexcept { return notes_label_; }
    const std::string& status_label() const noexcept { return status_; }

    // Whether a download runs now.
    bool unduh_jalan() const noexcept { return unduh_jalan_; }

    // The download button's command: starts a download unless one runs.
    void download_update();

  private:
    void build() override;
    void take_grab();
    void set_status(const std::string& text, DownloadLook look);
    void show_progress(int percent);
    // The success and the failure step, on the user-interface thread.
    void unduhan_selesai(const std::filesystem::path& tujuan);
    void unduhan_gagal(const std::string& galat);
    // _ui_after, from the worker: runs `fungsi` on the user-interface thread
    // at its next turn, if the dialog still exists then.
    static void ui_after(const std::weak_ptr<UpdateDialog>& dlg,
                         std::function<void(UpdateDialog&)> fungsi);

    std::string root_;
    Theme& theme_;
    infrastructure::UpdateInfo info_;
    std::string versi_lokal_;
    infrastructure::http::OnlineConfig online_;
    utils::ThreadStarter start_thread_;
    bool grab_pending_ = false;
    bool unduh_jalan_ = false;

    std::string version_label_;
    std::optional<std::string> notes_label_;
    std::string status_;
    std::shared_ptr<IconButton> unduh_;
    std::shared_ptr<IconButton> nanti_;
};

// _show_update_dialog: builds and shows the dialog and returns at once,
// without waiting for it to close.
std::shared_ptr<UpdateDialog> show_update_dialog(
    const std::string& root, Theme& theme, const infrastructure::UpdateInfo& info,
    const std::string& versi_lokal, const infrastructure::http::OnlineConfig& online = {},
    const utils::ThreadStarter& start_thread = utils::start_background_thread);

// _tujuan_unduhan: where a download of `url` offered as `versi` goes now.
infrastructure::DownloadTarget tujuan_unduhan(std::string_view url, std::string_view versi);

// _buka_folder: shows `folder` in the system's file manager; failures are
// ignored.
void buka_folder(const std::filesystem::path& folder);

}  // namespace tralvo::presentation
