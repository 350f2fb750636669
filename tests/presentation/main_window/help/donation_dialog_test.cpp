// The donation reminder: its content, modal from the start (also when Tk
// refuses the first grab), the support page from the link and the button,
// and its three ways of closing.

#include "tralvo/presentation/main_window/help/donation_dialog.hpp"

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tralvo/config/constants.hpp"
#include "tralvo/presentation/tk/tk.hpp"
#include "tralvo/utils/logging_config.hpp"

#include "help_dialog_fixture.hpp"
#include "support/gui/grab_refusal.hpp"
#include "support/gui/input.hpp"

namespace tralvo::presentation {
namespace {

namespace gui = test_support::gui;
using DonationDialogTest = HelpDialogTest;

// Opens the reminder with show_donation_nag(host()), works it with simulated input and then asks
// Tk for its windows and grab. The host comes from HelpDialogTest and only notes addresses in
// opened_, so the tests can count what the link and the button sent. Three tests follow the dialog
// from opening to closing under normal conditions; the last makes a grab attempt fail and expects
// the same modal state once events have run.
TEST_F(DonationDialogTest, AsksForSupportAndIsModal) {
    auto nag = show_donation_nag(host());
    tk::Runtime::current().update();

    EXPECT_EQ(title_of(nag->path()), "Dukung Tralvo");
    EXPECT_EQ(tk::call("wm", "resizable", nag->path()).str(), "0 0");
    EXPECT_EQ(tk::call("wm", "transient", nag->path()).str(), ".");
    EXPECT_EQ(tk::grab_current(), nag->path());
    EXPECT_EQ(text_of(nag->message_label()),
              "Bila Tralvo membantu pekerjaan Anda, dukungan sekecil apa pun membuat "
              "pengembangannya terus berjalan.");
    EXPECT_EQ(text_of(nag->support_link()), config::SUPPORT_URL);
    EXPECT_EQ(option(nag->support_link(), "-fg"), theme_.colors().primary);
    EXPECT_EQ(text_of(*nag->support_button().text_label()), "Buka Halaman Dukungan");
    EXPECT_EQ(text_of(*nag->close_button().text_label()), "Tutup");
}

TEST_F(DonationDialogTest, TheLinkAndTheButtonOpenTheSupportPageAndTheReminderStays) {
    auto nag = show_donation_nag(host());
    tk::Runtime::current().update();
    gui::click(nag->support_link());
    gui::click(nag->support_button().path());
    // Two equal entries, one from the link and one from the button; a lost or doubled click would
    // change the size.
    EXPECT_EQ(opened_, (std::vector<std::string>(2, std::string(config::SUPPORT_URL))));
    EXPECT_TRUE(exists(nag->path()));
    EXPECT_EQ(tk::grab_current(), nag->path());
}

TEST_F(DonationDialogTest, TutupEscapeAndTheCloseButtonEachCloseItAndItsGrab) {
    // The text only labels a failure; the function does the closing, so a further way needs just
    // one more row.
    const std::vector<std::pair<const char*, std::function<void(const DonationDialog&)>>> ways{
        {"Tutup", [](const DonationDialog& d) { gui::click(d.close_button().path()); }},
        {"Escape", [](const DonationDialog& d) { gui::key(d.support_link(), "Escape"); }},
        {"close button", [](const DonationDialog& d) { gui::close_request(d.path()); }},
    };
    for (const auto& [name, close] : ways) {
        auto nag = show_donation_nag(host());
        // Copied before closing, since nag is reset before the window is looked up.
        const std::string path = nag->path();
        tk::Runtime::current().update();
        close(*nag);
        nag.reset();
        EXPECT_FALSE(exists(path)) << name;
        // This also ensures that the next round starts without a grab left over from this one.
        EXPECT_EQ(tk::grab_current(), "") << name;
    }
    EXPECT_TRUE(opened_.empty());
}

TEST_F(DonationDialogTest, AGrabRefusedBeforeTheContentIsTakenOnceTheReminderIsBuilt) {
    utils::LogCapture log;
    // Must exist before the dialog is opened, or the first grab attempt would go through.
    gui::GrabFailsOnce refusing;
    auto nag = show_donation_nag(host());
    tk::Runtime::current().update();
    // Proves that a refusal really took place; without it the test could pass on an ordinary grab.
    EXPECT_TRUE(gui::GrabFailsOnce::refused());
    EXPECT_EQ(tk::grab_current(), nag->path());
    EXPECT_TRUE(tk::call("winfo", "ismapped", nag->close_button().path()).to_bool())
        << "built completely";
    EXPECT_FALSE(log.contains("exception"));
    const std::string path = nag->path();
    // Escape must still work after the refusal, so the dialog can be left as usual.
    gui::key(nag->support_link(), "Escape");
    EXPECT_FALSE(exists(path));
}

}  // namespace
}  // namespace tralvo::presentation
