/*
 * Shows an offered version in a modal window and fetches its package without blocking the window.
 * The constructor makes the bare window and tries to take the grab, and build() fills it, centres
 * it and tries again if the first attempt was refused. A click runs download_update(), which
 * starts a worker; the worker's progress and result come back through ui_after() to
 * show_progress(), unduhan_selesai() or unduhan_gagal(). The flag unduh_jalan_ is changed only in
 * download_update() and the two final steps, so one transfer at most runs per dialog.
 */
#include "tralvo/presentation/main_window/online/update_dialog.hpp"

#include <exception>
#include <utility>

#include <fmt/format.h>

#include "tralvo/infrastructure/http/curl_http_client.hpp"
#include "tralvo/platform/platform.hpp"
#include "tralvo/platform/utf8_path.hpp"
#include "tralvo/presentation/builders/frames.hpp"
#include "tralvo/presentation/builders/labels.hpp"
#include "tralvo/presentation/builders/layout.hpp"
#include "tralvo/presentation/dialogs/dialog_window.hpp"
#include "tralvo/presentation/icons/glyphs.hpp"
#include "tralvo/presentation/main_window/button_edits.hpp"
#include "tralvo/presentation/main_window/dialog_centering.hpp"
#include "tralvo/presentation/main_window/main_window_logger.hpp"
#include "tralvo/presentation/tk/tk.hpp"

namespace tralvo::presentation {
namespace fs = std::filesystem;

namespace {

// Shown when the offer carries no download URL. That path leaves the button and unduh_jalan_ as
// they were, so another click just shows it again.
constexpr std::string_view kNoAddress = "[!] Metadata rilis tidak memuat alamat berkas.";

}  // namespace

// The offer, the online settings and the thread starter become the dialog's own members, so the
// caller's objects may go away. The theme is kept by reference and must outlive the dialog.
UpdateDialog::UpdateDialog(const std::string& root, Theme& theme, infrastructure::UpdateInfo info,
                           std::string versi_lokal, infrastructure::http::OnlineConfig online,
                           utils::ThreadStarter start_thread)
    : tk::Widget(tk::new_path(root)),
      root_(root),
      theme_(theme),
      info_(std::move(info)),
      versi_lokal_(std::move(versi_lokal)),
      online_(std::move(online)),
      start_thread_(std::move(start_thread)) {
    // The window has to exist before the grab below can name it.
    make_dialog_window(path(), root_, std::string(kUpdateDialogTitle), theme_.colors().bg);
    // Modal before its content exists. A window that is not viewable yet
    // may refuse the grab; it is taken again once the dialog is placed.
    try {
        tk::grab_modal(path());
    } catch (const tk::TclError&) {
        // Makes build() try once more after center_dialog().
        grab_pending_ = true;
    }
}

// Widgets are packed in reading order: title, versions, notes, separator, buttons, status line. If
// any step throws, the window is destroyed and the exception goes on to whoever is creating the
// dialog.
void UpdateDialog::build() {
    try {
        const Palette& c = theme_.colors();

        const std::string body = frame(path(), {.bg = c.bg});
        pack(body, {.padx = 30, .pady = 24});

        pack(label(body, {.text = std::string(kUpdateDialogTitle),
                          .bg = c.bg,
                          .fg = c.text,
                          .size = 15,
                          .font_style = FontStyle::Bold}),
             {.anchor = Anchor::W});

        // With version "2.1.0" offered and "2.0.3" installed the text is "Versi baru v2.1.0 (Anda:
        // v2.0.3)"; the "v" is added here.
        version_label_ = label(
            body, {.text = fmt::format("Versi baru v{} (Anda: v{})", info_.version, versi_lokal_),
                   .bg = c.bg,
                   .fg = c.primary,
                   .font_style = FontStyle::Bold});
        pack(version_label_, {.anchor = Anchor::W, .pady = {4, 0}});

        // Without notes no label is made and notes_label_ stays empty, so no blank gap appears
        // above the separator.
        if (!info_.notes.empty()) {
            notes_label_ = label(body, {.text = info_.notes,
                                        .bg = c.bg,
                                        .fg = c.muted,
                                        .size = 9,
                                        .justify = Justify::Left,
                                        .wraplength = kUpdateDialogWrap});
            pack(*notes_label_, {.anchor = Anchor::W, .pady = {8, 0}});
        }

        // A frame one pixel high, stretched across the body, serves as the separator line.
        pack(frame(body, {.bg = c.border, .height = 1}), {.fill = Fill::X, .pady = 16});

        const std::string actions = frame(body, {.bg = c.bg});
        pack(actions, {.anchor = Anchor::W});
        // This command stays in place after a failure, so the same button retries; only
        // unduhan_selesai() replaces it.
        unduh_ = tk::create<IconButton>(actions, theme_, guarded([this] { download_update(); }),
                                        IconButtonOptions{.glyph = glyph("update", root_),
                                                          .text = "Unduh Sekarang",
                                                          .kind = ButtonKind::Primary});
        pack(unduh_->path(), {.side = Side::Left});
        nanti_ = tk::create<IconButton>(
            actions, theme_, guarded([this] { destroy(); }),
            IconButtonOptions{.glyph = glyph("close", root_), .text = "Nanti"});
        pack(nanti_->path(), {.side = Side::Left, .padx = {10, 0}});

        // Starts without text; set_status() fills it once the button is used.
        status_ = label(body, {.bg = c.bg,
                               .fg = c.muted,
                               .size = 9,
                               .anchor = Anchor::W,
                               .justify = Justify::Left,
                               .wraplength = kUpdateDialogWrap});
        pack(status_, {.anchor = Anchor::W, .pady = {12, 0}});

        // Comes after all packing, because the size to centre depends on the content.
        center_dialog(path(), root_, 2);
        bind("<Escape>", [this] { destroy(); });
    } catch (...) {
        // Never a half-built dialog holding the grab.
        destroy();
        throw;
    }
    // Stands outside the try block: a grab refused again is only logged by take_grab() and must
    // not destroy a finished dialog.
    if (grab_pending_) take_grab();
}

// The second and last attempt. If it fails, grab_pending_ stays true but nothing asks again, and
// the dialog works on without being modal.
void UpdateDialog::take_grab() {
    try {
        tk::grab_modal(path());
        grab_pending_ = false;
    } catch (const tk::TclError& e) {
        main_window_logger().warning("Dialog pembaruan tanpa grab: {}", e.what());
    }
}

void UpdateDialog::set_status(const std::string& text, DownloadLook look) {
    const Palette& c = theme_.colors();
    // Any look other than Success or Danger falls through to the muted colour.
    const std::string& color = look == DownloadLook::Success  ? c.success
                               : look == DownloadLook::Danger ? c.danger
                                                              : c.muted;
    tk::call(status_, "configure", "-text", text, "-fg", color);
}

void UpdateDialog::ui_after(const std::weak_ptr<UpdateDialog>& dlg,
                            std::function<void(UpdateDialog&)> fungsi) {
    // Whether the dialog still exists is asked when the step runs, on the
    // user-interface thread; a step for a closed dialog does nothing.
    tk::Dispatcher::post([dlg, fungsi = std::move(fungsi)] {
        // The lock keeps the object alive while the step runs. exists() is asked as well, because
        // a holder of the shared pointer can keep the object after its window is gone.
        const std::shared_ptr<UpdateDialog> dialog = dlg.lock();
        if (dialog && dialog->exists()) fungsi(*dialog);
    });
}

void UpdateDialog::download_update() {
    // Drops clicks during a transfer; the flag is cleared by the success or failure step.
    if (unduh_jalan_) return;
    const std::string url = info_.download_url;
    if (url.empty()) {
        set_status(std::string(kNoAddress), DownloadLook::Danger);
        return;
    }
    std::optional<infrastructure::DownloadTarget> tujuan;
    try {
        // Worked out anew on each attempt, and before the flag is set, so a failure here leaves
        // nothing running.
        tujuan = tujuan_unduhan(url, info_.version);
    } catch (const std::exception& e) {
        // No home folder to put it in.
        unduhan_gagal(e.what());
        return;
    }
    // The flag and both texts are set before the worker starts, so its posted steps, which run
    // later on this thread, replace these texts and not the other way round.
    unduh_jalan_ = true;
    set_button_text(*unduh_, "Mengunduh...");
    set_status("Menyiapkan unduhan...", DownloadLook::Normal);

    // The worker gets a weak pointer, so a long transfer does not keep a closed dialog alive. The
    // cast back from tk::Widget holds because this object is an UpdateDialog.
    const std::weak_ptr<UpdateDialog> dlg =
        std::static_pointer_cast<UpdateDialog>(std::shared_ptr<tk::Widget>(shared_from_this()));
    // The worker owns copies of all it reads and reaches the dialog only
    // through ui_after.
    auto kerja = [dlg, url, tujuan = *tujuan, online = online_] {
        const infrastructure::http::CurlHttpClient client(online.http_options);
        // Blocks the worker until the transfer ends. The progress callback may borrow dlg by
        // reference, since the closure holds it for the whole call; ui_after() copies it into each
        // posted step.
        const infrastructure::DownloadOutcome outcome = infrastructure::download_update_file(
            client, url, tujuan, online.download_timeout, [&dlg](int percent) {
                ui_after(dlg, [percent](UpdateDialog& d) { d.show_progress(percent); });
            });
        // Exactly one final step is posted per outcome, and either one clears unduh_jalan_.
        if (outcome.saved) {
            ui_after(dlg, [saved = *outcome.saved](UpdateDialog& d) { d.unduhan_selesai(saved); });
        } else {
            ui_after(dlg, [error = outcome.error](UpdateDialog& d) { d.unduhan_gagal(error); });
        }
    };
    try {
        start_thread_("update-download", std::move(kerja));
    } catch (const std::exception& e) {
        // No worker exists to report back, so the failure step is called directly; it clears the
        // flag and the "Mengunduh..." text.
        unduhan_gagal(e.what());
    }
}

void UpdateDialog::show_progress(int percent) {
    set_status(fmt::format("Mengunduh... {}%", percent), DownloadLook::Normal);
}

void UpdateDialog::unduhan_selesai(const fs::path& tujuan) {
    unduh_jalan_ = false;
    // make_preferred() changes the path in place, hence the copy. It turns slashes into
    // backslashes on Windows and changes nothing on POSIX systems.
    set_status("Tersimpan: " + platform::path_to_utf8(fs::path(tujuan).make_preferred()),
               DownloadLook::Success);
    set_button_text(*unduh_, "Buka Folder");
    set_button_glyph(*unduh_, "open");
    // From here on the button no longer downloads. The folder is copied into the command, because
    // the path belongs to the posted step and ends with it.
    unduh_->set_command([folder = tujuan.parent_path()] { buka_folder(folder); });
}

// Serves three cases: no target folder, a thread that could not start, and a failed transfer.
// Clearing the flag is what lets "Coba Lagi" get past the guard in download_update().
void UpdateDialog::unduhan_gagal(const std::string& galat) {
    unduh_jalan_ = false;
    // Nothing to remove here: the worker has already removed its partial
    // file, and the final name is written only by a complete transfer, so a
    // file there now is not ours.
    set_button_text(*unduh_, "Coba Lagi");
    set_status("[!] Unduhan gagal: " + galat, DownloadLook::Danger);
}

std::shared_ptr<UpdateDialog> show_update_dialog(const std::string& root, Theme& theme,
                                                 const infrastructure::UpdateInfo& info,
                                                 const std::string& versi_lokal,
                                                 const infrastructure::http::OnlineConfig& online,
                                                 const utils::ThreadStarter& start_thread) {
    // The dialog must be owned by a shared pointer, because download_update() calls
    // shared_from_this(), which throws on an object without such an owner.
    return tk::create<UpdateDialog>(root, theme, info, versi_lokal, online, start_thread);
}

infrastructure::DownloadTarget tujuan_unduhan(std::string_view url, std::string_view versi) {
    return infrastructure::download_destination(url, versi);
}

void buka_folder(const fs::path& folder) {
    platform::open_folder(folder);
}

}  // namespace tralvo::presentation
