// The About dialog: its content, the icon only with a window icon, the
// licence link giving the grab up, Escape per dialog, the links reaching
// the opener, and "Periksa Pembaruan" closing first and starting no second
// check while one runs.

#include "tralvo/presentation/main_window/help/about_dialog.hpp"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tralvo/config/constants.hpp"
#include "tralvo/presentation/icons/window_icon.hpp"
#include "tralvo/presentation/main_window/help/license_dialog.hpp"
#include "tralvo/presentation/tk/tk.hpp"

#include "help_dialog_fixture.hpp"
#include "support/gui/input.hpp"
#include "support/gui/modal_runner.hpp"

namespace tralvo::presentation {
namespace {

namespace gui = test_support::gui;
using AboutDialogTest = HelpDialogTest;

// Works real About dialogs with simulated clicks and keys and reads the result back from Tk:
// widget options, the current grab and the open toplevels. A dialog comes from show_about(host()),
// and update() runs before input is sent to it, so that it is on screen by then. What its links
// hand to the opener lands in the fixture's opened_. Licence dialogs opened by a click are not
// returned to the test, so open_licenses goes through the open toplevels and keeps those that
// widget_at finds to be a LicenseDialog.
std::vector<std::shared_ptr<LicenseDialog>> open_licenses() {
    std::vector<std::shared_ptr<LicenseDialog>> found;
    for (const std::string& top : gui::open_toplevels())
        if (auto dialog = tk::widget_at<LicenseDialog>(top)) found.push_back(dialog);
    return found;
}

TEST_F(AboutDialogTest, ShowsTheProgramAndIsModalWithoutAnIconWhenTheRootHasNone) {
    // With an icon on the root the dialog would pack an icon label too, and the identity_row check
    // below would meet the other layout.
    ASSERT_EQ(app_icon("."), nullptr);
    auto about = show_about(host());
    // Tk refuses a grab on a window that is not viewable, so pending events run before the grab is
    // read.
    tk::Runtime::current().update();

    EXPECT_EQ(title_of(about->path()), "Tentang Tralvo");
    EXPECT_EQ(tk::call("wm", "resizable", about->path()).str(), "0 0");
    EXPECT_EQ(tk::call("wm", "transient", about->path()).str(), ".");
    EXPECT_EQ(tk::grab_current(), about->path());

    EXPECT_FALSE(about->icon_label());
    EXPECT_EQ(tk::call("pack", "slaves", about->identity_row()).strings().size(), 1u)
        << "only the text column";
    EXPECT_EQ(text_of(about->version_label()), "Versi 1.0.0");
    EXPECT_EQ(text_of(about->license_link()), "Lisensi MIT");
    EXPECT_EQ(text_of(about->contact_link()), "Kontak: halo@delmoran.example");
    EXPECT_EQ(text_of(about->notice_label()), USAGE_NOTICE);
    EXPECT_EQ(text_of(about->support_link()), config::SUPPORT_URL);
    for (const std::string& link :
         {about->license_link(), about->contact_link(), about->support_link()}) {
        EXPECT_EQ(option(link, "-fg"), theme_.colors().primary) << link;
        EXPECT_EQ(option(link, "-cursor"), "hand2") << link;
        // "font actual" resolves the link's font to the attributes Tk really uses, so the
        // underline is checked in effect.
        EXPECT_EQ(tk::call("font", "actual", option(link, "-font"), "-underline").to_int(), 1)
            << link;
    }
    const std::vector<std::string> captions{text_of(*about->support_button().text_label()),
                                            text_of(*about->check_button().text_label()),
                                            text_of(*about->close_button().text_label())};
    EXPECT_EQ(captions,
              (std::vector<std::string>{"Buka Halaman Dukungan", "Periksa Pembaruan", "Tutup"}));
    EXPECT_EQ(option(about->support_button().path(), "-bg"), theme_.colors().primary);
}

TEST_F(AboutDialogTest, ShowsTheFirstWindowIconImageBesideTheName) {
    apply_window_icon(".");
    const auto icons = app_icon(".");
    // Stops the test before front() is called on a missing or empty list.
    ASSERT_TRUE(icons && !icons->empty());
    auto about = show_about(host());
    ASSERT_TRUE(about->icon_label());
    EXPECT_EQ(option(*about->icon_label(), "-image"), icons->front().name());
    // "pack slaves" lists children in packing order, so the first entry is the one placed before
    // the text column.
    EXPECT_EQ(tk::call("pack", "slaves", about->identity_row()).strings().front(),
              *about->icon_label());
}

TEST_F(AboutDialogTest, TheLicenceLinkGivesTheGrabUpSoASecondAboutCanOpen) {
    auto first = show_about(host());
    tk::Runtime::current().update();
    gui::click(first->license_link());
    // An empty string means that no window holds a grab. If About kept its own, mouse clicks would
    // not reach the licence window, which takes none.
    EXPECT_EQ(tk::grab_current(), "");
    EXPECT_TRUE(exists(first->path())) << "About stays open, no longer modal";
    ASSERT_EQ(open_licenses().size(), 1u);
    EXPECT_EQ(title_of(open_licenses().front()->path()), "Lisensi Tralvo");

    gui::click(first->license_link());
    EXPECT_EQ(open_licenses().size(), 2u) << "every click opens one more";

    // The help menu's show_about while the first still shows.
    auto second = show_about(host());
    tk::Runtime::current().update();
    EXPECT_EQ(tk::grab_current(), second->path());
    gui::click(second->close_button().path());
    // The first About had no grab left when the second one opened, so there is no earlier holder
    // to return it to.
    tk::Runtime::current().update();
    EXPECT_EQ(tk::grab_current(), "") << "the first About does not get a grab back";
    EXPECT_TRUE(exists(first->path()));
}

TEST_F(AboutDialogTest, EscapeClosesOnlyTheDialogItWasPressedIn) {
    auto about = show_about(host());
    tk::Runtime::current().update();
    gui::click(about->license_link());
    // The path is copied because it is still needed to ask Tk about the window after the dialog is
    // destroyed.
    const std::string license = open_licenses().at(0)->path();

    gui::key(open_licenses().at(0)->text(), "Escape");
    EXPECT_FALSE(exists(license));
    EXPECT_TRUE(exists(about->path()));
    const std::string about_path = about->path();
    gui::key(about->support_link(), "Escape");
    EXPECT_FALSE(exists(about_path));

    // Closing About first leaves its licence dialog open.
    about = show_about(host());
    tk::Runtime::current().update();
    gui::click(about->license_link());
    // The earlier licence dialog was closed by Escape, so index 0 can only be the one just opened.
    const std::string second_license = open_licenses().at(0)->path();
    gui::click(about->close_button().path());
    EXPECT_TRUE(open_licenses().size() == 1u && exists(second_license));
    // The window manager's close button keeps Tk's default: destroy.
    gui::close_request(second_license);
    EXPECT_FALSE(exists(second_license));
}

TEST_F(AboutDialogTest, TheLinksAndTheSupportButtonHandTheirAddressesToTheOpener) {
    auto about = show_about(host());
    tk::Runtime::current().update();
    gui::click(about->support_link());
    gui::click(about->support_button().path());
    gui::click(about->contact_link());
    // Comparing the whole vector checks order and number as well: link, button, contact, one entry
    // per click. The contact address gains a mailto: prefix that its caption does not show.
    EXPECT_EQ(opened_, (std::vector<std::string>{std::string(config::SUPPORT_URL),
                                                 std::string(config::SUPPORT_URL),
                                                 "mailto:halo@delmoran.example"}));
    EXPECT_TRUE(exists(about->path()));
    EXPECT_EQ(tk::grab_current(), about->path()) << "still modal";
}

// Stands in for the main window's update check: a request while a check
// runs is dropped, as the real check drops it.
struct FakeUpdateCheck {
    // Set by request() and cleared only by the test, which so decides when a check has ended.
    bool running = false;
    int started = 0;
    int requests = 0;

    void request() {
        // Counted before the early return, so that requests minus started is the number of dropped
        // requests.
        ++requests;
        if (running) return;
        running = true;
        ++started;
    }
};

TEST_F(AboutDialogTest, CheckForUpdatesClosesTheDialogFirstAndStartsNoSecondCheck) {
    FakeUpdateCheck check;
    std::vector<bool> about_open_at_request;
    std::string about_path;
    DialogHost with_check = host();
    // Replaces the fixture's counting callback in this copy of the host. about_path is captured by
    // reference, so each call sees the path of the dialog open at that click, although it is
    // assigned later.
    with_check.check_update = [&] {
        about_open_at_request.push_back(exists(about_path));
        check.request();
    };

    check.request();  // the silent check after start, still running
    // Only the path is kept, and the widget is looked up again for the click, so the test holds no
    // reference to the dialog while it closes.
    about_path = show_about(with_check)->path();
    tk::Runtime::current().update();
    gui::click(tk::widget_at<AboutDialog>(about_path)->check_button().path());
    EXPECT_FALSE(exists(about_path));
    EXPECT_EQ(tk::grab_current(), "");
    // The silent check made request 1 and the click made request 2, which returned early because
    // running was still true.
    EXPECT_EQ(check.requests, 2);
    EXPECT_EQ(check.started, 1) << "no second check while one runs";

    check.running = false;  // the silent check has reported
    about_path = show_about(with_check)->path();
    tk::Runtime::current().update();
    gui::click(tk::widget_at<AboutDialog>(about_path)->check_button().path());
    EXPECT_EQ(check.started, 2);
    // Two entries for three requests: the first request called check directly and did not pass
    // through the callback.
    EXPECT_EQ(about_open_at_request, (std::vector<bool>{false, false}))
        << "the dialog is gone before the check starts";
}

TEST_F(AboutDialogTest, TutupClosesTheDialogAndItsGrab) {
    auto about = show_about(host());
    const std::string path = about->path();
    tk::Runtime::current().update();
    gui::click(about->close_button().path());
    EXPECT_FALSE(exists(path));
    EXPECT_EQ(tk::grab_current(), "");
    // Closing must have no side effect: neither the update check nor the opener is reached.
    EXPECT_EQ(update_checks_, 0);
    EXPECT_TRUE(opened_.empty());
}

}  // namespace
}  // namespace tralvo::presentation
