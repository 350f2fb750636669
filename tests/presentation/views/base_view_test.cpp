// BaseView: the header row, the guide button and window, the empty-state
// panel and the change report, on small pages.

#include "tralvo/presentation/views/base_view.hpp"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tralvo/presentation/builders.hpp"
#include "tralvo/presentation/dialogs/page_guide_dialog.hpp"
#include "tralvo/presentation/icons/glyphs.hpp"
#include "tralvo/presentation/tk/tk.hpp"

#include "support/gui/gui_test.hpp"
#include "support/gui/input.hpp"
#include "support/gui/modal_runner.hpp"
#include "support/gui/probes.hpp"
#include "support/gui/screenshot.hpp"
#include "support/identity_source.hpp"
#include "support/in_memory_repository.hpp"

namespace tralvo::presentation {
namespace {

namespace gui = test_support::gui;
using gui::option;
using gui::placement;

// A page with a header; a guide when given blocks.
class HeaderPage : public BaseView {
  public:
    // Both arguments have defaults, so a plain page comes from leaving out the blocks. The blocks
    // and title are stored here and handed back through the overrides, which lets a test choose
    // them per page without a new subclass.
    HeaderPage(const std::string& parent, application::ProjectService& service, Theme& theme,
               GuideBlocks blocks = {}, std::string guide_title = {})
        : BaseView(parent, service, theme),
          blocks_(std::move(blocks)),
          guide_title_(std::move(guide_title)) {}

    std::string title() const override { return "Faktor"; }
    std::string guide_title() const override { return guide_title_; }
    std::string guide_intro() const override { return "Kenali faktor."; }
    GuideBlocks guide_blocks() const override { return blocks_; }
    // Writes nothing but the note, so the note's text appears only after a refresh; open_page
    // makes that call before it returns.
    void refresh() override { set_header_note("3 faktor"); }

    // A second header, as a page that built two would get.
    std::string second_header() { return build_header(path()); }
    // Passes the header that already holds the first button, so a second request on the same page
    // can be tested directly.
    std::shared_ptr<IconButton> another_guide_button() { return add_guide_button(header_); }
    // Returns the panel's window path without placing it; a caller that wants it on screen has to
    // grid it.
    std::string empty_state(const std::string& message) {
        return build_empty_state(path(), message);
    }
    const std::string& header() const { return header_; }

  private:
    // Column 0 takes the spare width and the header sticks to both sides, so the header spans the
    // page; otherwise the note's right edge would say nothing about the page's layout. Row 1 stays
    // free for the empty-state panel.
    void build() override {
        configure_column(path(), 0, {.weight = 1});
        header_ = build_header(path());
        grid(header_, {.row = 0, .sticky = Sticky::EW});
    }

    GuideBlocks blocks_;
    std::string guide_title_;
    std::string header_;
};

// The smallest guide that counts as one: what matters to the button is that the list is not empty.
const GuideBlocks GUIDE{GuideBlock::heading("Apa itu faktor?"), GuideBlock::paragraph("Teks.")};

class BaseViewTest : public gui::GuiTest {
  protected:
    // The base fixture is set up before the theme is applied. Starting from Light gives the colour
    // checks the same palette in each test.
    void SetUp() override {
        GuiTest::SetUp();
        theme_.apply(ThemeMode::Light);
    }

    // Creates, packs, refreshes and then updates, in that order. The update lets Tk finish the
    // layout; before it, positions and widths read through winfo would not be the final ones, and
    // the left-to-right checks could not be trusted.
    std::shared_ptr<HeaderPage> open_page(GuideBlocks blocks = {}, std::string guide_title = {}) {
        auto page = tk::create<HeaderPage>(".", service_, theme_, std::move(blocks),
                                           std::move(guide_title));
        pack(page->path(), {.fill = Fill::Both, .expand = true, .padx = 20, .pady = 16});
        page->refresh();
        tk::Runtime::current().update();
        return page;
    }

    // Screen coordinates rather than ones relative to the parent, so a label inside the header can
    // be compared with the header itself.
    static int x_of(const std::string& window) {
        return tk::call("winfo", "rootx", window).to_int();
    }

    // Declared as members because pages refer to this very theme and service instead of copying
    // them, so both must outlive every page a test opens.
    Theme theme_{"."};
    application::ProjectService service_{
        std::make_shared<test_support::InMemoryProjectRepository>(),
        {.identity_source = test_support::identity_source()}};
};

TEST_F(BaseViewTest, ThePageIsAClassicFrameInThePageBackground) {
    auto page = open_page();
    // Frame is the classic Tk class, which has a -bg option of its own; a ttk frame would report
    // TFrame and take its colour from a style.
    EXPECT_EQ(tk::call("winfo", "class", page->path()).str(), "Frame");
    EXPECT_EQ(option(page->path(), "-bg"), theme_.colors().bg);
    // Compares addresses, not values: the page has to work on the objects it was given.
    EXPECT_EQ(&page->service(), &service_);
    EXPECT_EQ(&page->theme(), &theme_);
}

TEST_F(BaseViewTest, TheHeaderReadsTitleThenGuideButtonThenNote) {
    auto page = open_page(GUIDE);
    const std::string header = page->header();
    EXPECT_EQ(tk::call("winfo", "class", header).str(), "TFrame");
    EXPECT_EQ(option(header, "-style"), "TFrame");
    ASSERT_TRUE(page->guide_button());
    const std::string button = page->guide_button()->path();
    // The list is in packing order, which differs from the order on screen. Widgets packed to the
    // right fill inwards from the right edge, so the note, packed before the button, ends up
    // outermost and the button lands to its left.
    EXPECT_EQ(tk::call("pack", "slaves", header).strings(),
              (std::vector<std::string>{page->header_title(), page->header_note(), button}));

    EXPECT_EQ(option(page->header_title(), "-text"), "Faktor");
    EXPECT_EQ(option(page->header_title(), "-style"), "Title.TLabel");
    EXPECT_EQ(placement("pack", page->header_title(), "-side"), "left");
    EXPECT_EQ(option(page->header_note(), "-style"), "Subtitle.TLabel");
    EXPECT_EQ(option(page->header_note(), "-text"), "3 faktor");
    EXPECT_EQ(placement("pack", page->header_note(), "-side"), "right");
    // A pair is the space before and after: 6 pixels above the note and none below. For the
    // button's -padx the 10 lies on its left.
    EXPECT_EQ(placement("pack", page->header_note(), "-pady"), "6 0");
    EXPECT_EQ(placement("pack", button, "-side"), "right");
    EXPECT_EQ(placement("pack", button, "-padx"), "10 0");
    EXPECT_EQ(placement("pack", button, "-pady"), "2 0");
    EXPECT_EQ(gui::button_text(*page->guide_button()), "Panduan");

    // On screen: the title at the left edge, the note at the right one.
    EXPECT_LT(x_of(page->header_title()), x_of(button));
    EXPECT_LT(x_of(button), x_of(page->header_note()));
    // Equal positions mean the title has no padding on its left; the next check does the same for
    // the note by comparing right edges, each computed as position plus width.
    EXPECT_EQ(x_of(page->header_title()), x_of(header));
    EXPECT_EQ(x_of(page->header_note()) + tk::call("winfo", "width", page->header_note()).to_int(),
              x_of(header) + tk::call("winfo", "width", header).to_int());
}

TEST_F(BaseViewTest, OnlyAPageWithAGuideHasAGuideButtonAndOnlyOne) {
    auto plain = open_page();
    EXPECT_FALSE(plain->guide_button());
    // The two are the title and the note.
    EXPECT_EQ(tk::call("pack", "slaves", plain->header()).strings().size(), 2u);
    EXPECT_FALSE(plain->show_guide()) << "nothing opens without blocks";
    EXPECT_TRUE(gui::open_toplevels().empty());

    auto guided = open_page(GUIDE);
    const auto first = guided->guide_button();
    ASSERT_TRUE(first);
    // An empty pointer is the answer to a repeated request; the first button stays the page's
    // button, as the last check of this test confirms.
    EXPECT_FALSE(guided->another_guide_button());
    // Built after the page already has its button, so this header gets just a title and a note.
    const std::string second = guided->second_header();
    EXPECT_EQ(tk::call("pack", "slaves", second).strings().size(), 2u)
        << "a second header has no guide button";
    EXPECT_EQ(guided->guide_button(), first);
}

TEST_F(BaseViewTest, EveryGuideCallOpensAnotherWindow) {
    auto page = open_page(GUIDE);
    gui::click(page->guide_button()->path());
    // The first window comes from the button and the second from a direct call. Both are still
    // open afterwards, so show_guide returns without waiting for its window to be closed.
    const std::optional<std::string> second = page->show_guide();
    ASSERT_TRUE(second);
    const std::vector<std::string> open = gui::open_toplevels();
    ASSERT_EQ(open.size(), 2u);
    EXPECT_NE(open[0], open[1]);
    for (const std::string& window : open) {
        // Finds the C++ dialog behind a window path, which gives access to its labels; it is empty
        // if that path belongs to no such dialog.
        auto guide = tk::widget_at<PageGuide>(window);
        ASSERT_TRUE(guide) << window;
        // This page gives an empty guide title, so the text is built from the word Panduan and the
        // page's own title. The same text goes to the label and to the window's title bar.
        EXPECT_EQ(option(guide->title_label(), "-text"), "Panduan \u2014 Faktor");
        ASSERT_TRUE(guide->intro_label());
        EXPECT_EQ(option(*guide->intro_label(), "-text"), "Kenali faktor.");
        EXPECT_EQ(tk::call("wm", "title", window).str(), "Panduan \u2014 Faktor");
    }
}

TEST_F(BaseViewTest, AGuideTitleOfThePageReplacesTheFallback) {
    auto page = open_page(GUIDE, "Panduan Faktor SWOT");
    const std::optional<std::string> window = page->show_guide();
    ASSERT_TRUE(window);
    EXPECT_EQ(tk::call("wm", "title", *window).str(), "Panduan Faktor SWOT");
}

TEST_F(BaseViewTest, NotifyChangeCallsTheCallbackOnceSet) {
    auto page = open_page();
    // Before a callback is set the call has to do nothing rather than throw, as a page may report
    // changes with nobody listening.
    EXPECT_NO_THROW(page->notify_change());
    int changes = 0;
    page->set_on_change([&changes] { ++changes; });
    page->notify_change();
    page->notify_change();
    EXPECT_EQ(changes, 2);
}

TEST_F(BaseViewTest, TheEmptyStateIsAnUnplacedRingedPanelWithAWrappedMessage) {
    auto page = open_page();
    std::string message = "Belum ada proyek aktif.";
    // Thirty repeats make the text far wider than the wrap width, so the height check below has
    // several lines to measure.
    for (int i = 0; i < 30; ++i)
        message += " Buat proyek di Dasbor.";
    const std::string panel = page->empty_state(message);
    tk::Runtime::current().update();
    // An empty manager name means no geometry manager has the panel, so it also stays unmapped
    // even after the update above.
    EXPECT_EQ(tk::call("winfo", "manager", panel).str(), "") << "the caller places it";
    EXPECT_FALSE(tk::call("winfo", "ismapped", panel).to_bool());
    EXPECT_EQ(tk::call("winfo", "class", panel).str(), "Frame");
    const Palette& c = theme_.colors();
    EXPECT_EQ(option(panel, "-bg"), c.surface);
    EXPECT_EQ(option(panel, "-highlightbackground"), c.border);
    EXPECT_EQ(option(panel, "-highlightthickness"), "1");
    EXPECT_EQ(option(panel, "-bd"), "0");

    const std::vector<std::string> children = tk::call("winfo", "children", panel).strings();
    ASSERT_EQ(children.size(), 1u);
    const std::string text = children[0];
    EXPECT_EQ(tk::call("winfo", "class", text).str(), "Label");
    // The label carries the panel's surface colour itself; a classic label does not inherit its
    // parent's background.
    EXPECT_EQ(option(text, "-bg"), c.surface);
    EXPECT_EQ(option(text, "-fg"), c.muted);
    EXPECT_EQ(option(text, "-wraplength"), "460");
    EXPECT_EQ(option(text, "-justify"), "center");
    EXPECT_EQ(placement("pack", text, "-expand"), "1");
    EXPECT_EQ(placement("pack", text, "-fill"), "none");
    EXPECT_EQ(placement("pack", text, "-padx"), "30");
    EXPECT_EQ(placement("pack", text, "-pady"), "60");

    // Placed under the header in row 1, after the unplaced state has been checked; the order
    // matters because gridding ends that state.
    grid(panel, {.row = 1, .sticky = Sticky::NSEW});
    tk::Runtime::current().update();
    // The requested width includes the label's own border and padding around the text, hence a few
    // pixels of slack over the 460 of the wrap width.
    EXPECT_LE(tk::call("winfo", "reqwidth", text).to_int(), 460 + 8) << "the message wraps";
    // One unwrapped line would need about one line height, so more than two shows that the text
    // really broke.
    EXPECT_GT(tk::call("winfo", "reqheight", text).to_int(),
              2 * tk::call("font", "metrics", option(text, "-font"), "-linespace").to_int());
}

TEST_F(BaseViewTest, AliveUntilTheWindowIsDestroyed) {
    auto page = open_page();
    EXPECT_TRUE(page->alive());
    page->destroy();
    // The shared pointer keeps the C++ object after its window is gone, so alive() can still be
    // asked.
    EXPECT_FALSE(page->alive());
}

TEST_F(BaseViewTest, TheHeaderInBothThemes) {
    for (const ThemeMode mode : THEME_MODES) {
        theme_.apply(mode);
        auto page = open_page(GUIDE);
        EXPECT_EQ(option(page->path(), "-bg"), theme_.colors().bg);
        gui::shoot_if_asked(".", "base-view-" + std::string(code(mode)));
        // Removes the page before the next mode, so two pages never share the root window in a
        // picture.
        page->destroy();
    }
    theme_.apply(ThemeMode::Light);
}

}  // namespace
}  // namespace tralvo::presentation
