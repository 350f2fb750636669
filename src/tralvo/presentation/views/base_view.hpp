#pragma once

// BaseView: what every page of the content area is. A classic Tk frame in the
// page background that holds the shared ProjectService and the Theme, a
// header row (title on the left, note on the right, the "Panduan" button
// between them when the page has a guide), the change callback through which
// it tells the main window that project data changed, and the Dialogs
// through which it opens every dialog.
//
// The main window makes every page the same way, with tk::create<Page>(
// content, service, theme): the constructor makes the frame, then build()
// lays out the page's widgets. On each show it calls refresh().
//
//   class ExpertView : public BaseView {
//     public:
//       using BaseView::BaseView;
//       std::string title() const override { return "Ahli"; }
//       void refresh() override { ... }
//     private:
//       void build() override {
//           configure_column(path(), 0, {.weight = 1});
//           grid(build_header(path()), {.row = 0, .sticky = Sticky::EW});
//           build_actions();       // one build_* per grid row
//           build_table();
//       }
//       void build_actions() {
//           ...
//           add_ = action_button(bar, {"add", "Tambah", ButtonKind::Primary},
//                                &ExpertView::on_add);
//       }
//       void on_add();             // one on_* per action, in the buttons' order
//       GuideBlocks guide_blocks() const override { return {...}; }
//   };
//
// A handler that waits in a dialog may come back to a page that was
// destroyed meanwhile (the main window closed): it checks alive() before it
// touches the page again. The flows of page_flows.hpp do so.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "tralvo/application/services/project_service.hpp"
#include "tralvo/presentation/dialogs/page_dialogs.hpp"
#include "tralvo/presentation/guides.hpp"
#include "tralvo/presentation/theme.hpp"
#include "tralvo/presentation/tk/widget.hpp"
#include "tralvo/presentation/widgets/icon_button.hpp"

namespace tralvo::presentation {

class BaseView : public tk::Widget {
  public:
    // A frame under `parent` with the background `bg`; the dialogs are the
    // real ones, on `theme`. Both references must outlive the page.
    BaseView(const std::string& parent, application::ProjectService& service, Theme& theme);

    // The header title, the guide's fallback title and the main window's
    // status text "Halaman: <title>".
    virtual std::string title() const { return "Halaman"; }
    // The guide window's title; empty gives "Panduan — " and the title.
    virtual std::string guide_title() const { return {}; }
    // The paragraph at the top of the guide window.
    virtual std::string guide_intro() const { return {}; }
    // The page's guide; empty (the default) means no guide and no button.
    virtual GuideBlocks guide_blocks() const { return {}; }

    // Reloads everything the page shows from the service.
    virtual void refresh() = 0;

    application::ProjectService& service() const noexcept { return service_; }
    Theme& theme() const noexcept { return theme_; }

    // Every dialog of the page goes through these; tests hand in a scripted
    // fake. Hold the pointer across a wait.
    const std::shared_ptr<Dialogs>& dialogs() const noexcept { return dialogs_; }
    void set_dialogs(std::shared_ptr<Dialogs> dialogs);

    // What notify_change calls; does nothing until the main window sets it.
    void set_on_change(std::function<void()> on_change);
    void notify_change();

    // The guide window over the page (a new one on every call), or none when
    // the page has no guide. Returns the window's path.
    std::optional<std::string> show_guide();

    // Whether the page's window still exists. False once it, or the whole
    // application, has been destroyed.
    bool alive() const noexcept { return *alive_; }

    // Replaces the header note's text; needs the header.
    void set_header_note(const std::string& text);

    // The header's parts, once build_header has made them.
    const std::string& header_title() const noexcept { return header_title_; }
    const std::string& header_note() const noexcept { return header_note_; }
    const std::shared_ptr<IconButton>& guide_button() const noexcept { return guide_button_; }

  protected:
    // How an action button looks: the glyph's name, the text and the kind.
    struct ActionFace {
        std::string_view glyph;
        std::string text;
        ButtonKind kind = ButtonKind::Default;
    };
    // A button under `parent`, not yet placed, whose click runs the page's
    // handler while the page lives; what the handler returns is dropped.
    //
    //   new_button_ = action_button(bar, {"new", "Proyek Baru", ButtonKind::Primary},
    //                               &DashboardView::on_new);
    template <class Page, class Result>
    std::shared_ptr<IconButton> action_button(const std::string& parent, const ActionFace& face,
                                              Result (Page::*handler)()) {
        static_assert(std::is_base_of_v<BaseView, Page>);
        Page* page = static_cast<Page*>(this);
        return make_action_button(parent, face, [page, handler] { (void)(page->*handler)(); });
    }

    // The header row in a themed frame under `parent` (in practice the page
    // itself), not yet placed: the title packed left, then the note and the
    // guide button packed right, so the button sits between them.
    std::string build_header(const std::string& parent);
    // The "Panduan" button, packed right in `parent`; none when the page has
    // no guide or already has its button.
    std::shared_ptr<IconButton> add_guide_button(const std::string& parent);
    // A surface panel with a one-pixel ring around `message` (muted, 11
    // points, wrapped at 460 pixels, centred), not yet placed.
    std::string build_empty_state(const std::string& parent, const std::string& message);

  private:
    std::shared_ptr<IconButton> make_action_button(const std::string& parent,
                                                   const ActionFace& face,
                                                   std::function<void()> run);

    application::ProjectService& service_;
    Theme& theme_;
    std::shared_ptr<Dialogs> dialogs_;
    std::function<void()> on_change_ = [] {};
    std::shared_ptr<IconButton> guide_button_;
    std::string header_title_;
    std::string header_note_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace tralvo::presentation
