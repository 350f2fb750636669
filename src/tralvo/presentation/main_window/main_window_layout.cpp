// MainWindow: the frames below the menu bar, built at construction and
// again on every theme change.

#include "tralvo/presentation/builders.hpp"
#include "tralvo/presentation/builders/window_info.hpp"
#include "tralvo/presentation/main_window/main_window.hpp"
#include "tralvo/presentation/tk/tk.hpp"

namespace tralvo::presentation {

void MainWindow::build_layout() {
    const Palette& colors = theme_.colors();
    root_frame_ = frame(root_, {.bg = colors.bg});
    pack(root_frame_, {.fill = Fill::Both, .expand = true});

    // These two callbacks take an argument, which guarded() does not pass on, so they check life_
    // by hand. The copy is weak: a strong one would keep life_ from expiring in the destructor.
    std::weak_ptr<const bool> life = life_;
    toolbar_ = tk::create<Toolbar>(root_frame_, theme_, toolbar_commands(),
                                   [this, life](const std::string& query) {
                                       if (life.lock()) on_search(query);
                                   });
    pack(toolbar_->path(), {.side = Side::Top, .fill = Fill::X});
    // Before the body, so that it keeps its height when the window shrinks.
    status_ = tk::create<StatusBar>(root_frame_);
    pack(status_->path(), {.side = Side::Bottom, .fill = Fill::X});

    body_ = frame(root_frame_, {.bg = colors.bg});
    pack(body_, {.side = Side::Top, .fill = Fill::Both, .expand = true});
    sidebar_ = tk::create<Sidebar>(body_, theme_, [this, life](domain::ViewMode mode) {
        if (life.lock()) on_navigate(mode);
    });
    // Packed before the content area, because Tk's packer hands out space in packing order and the
    // sidebar should keep its width when the window gets narrow.
    pack(sidebar_->path(), {.side = Side::Left, .fill = Fill::Y});
    content_ = frame(body_, {.bg = colors.bg});
    pack(content_, {.side = Side::Left, .fill = Fill::Both, .expand = true});
}

void MainWindow::rebuild_layout() {
    // Destroying the frame takes every widget below it along, cached pages included, so the cache
    // must be emptied before anything looks up a page again. The content area is empty afterwards:
    // the caller has to remember the mode and call set_view().
    if (!root_frame_.empty() && window_exists(root_frame_)) tk::call("destroy", root_frame_);
    views_.clear();
    active_mode_.reset();
    build_layout();
}

}  // namespace tralvo::presentation
