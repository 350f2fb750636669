// Every dialog of the main window on the sample project, in both themes,
// opened the way a user opens it and shown by the real dialogs: the
// project, settings, factor and expert forms, the delete confirmations, an
// error and an information, Tk's file dialogs, each page's guide, About and
// its licence, the update offer of a visible check over a loopback server
// and the donation reminder of a second start. With TRALVO_SHOT_DIR set it
// also writes a screenshot of each (tools/screenshots).

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "tralvo/application/sample_data.hpp"
#include "tralvo/config/constants.hpp"
#include "tralvo/domain/enums.hpp"
#include "tralvo/presentation/main_window/help/about_dialog.hpp"
#include "tralvo/presentation/main_window/page_registry.hpp"
#include "tralvo/presentation/views/assessment_view.hpp"
#include "tralvo/presentation/views/dashboard_view.hpp"
#include "tralvo/presentation/views/expert_view.hpp"
#include "tralvo/presentation/views/factor_view.hpp"
#include "tralvo/presentation/views/settings_view.hpp"

#include "main_window_fixture.hpp"
#include "online/online_fixture.hpp"
#include "support/gui/input.hpp"
#include "support/gui/modal_runner.hpp"
#include "support/gui/screenshot.hpp"

namespace tralvo::presentation::main_window_test {
namespace {

constexpr const char* kNewerVersion =
    R"({"version": "1.2.0", "download_url": "https://h.example/dl/Tralvo-1.2.0-Setup.exe",)"
    R"( "notes": "Perbaikan perhitungan skor IFAS dan EFAS untuk bobot kosong, ekspor PDF )"
    R"(kini menyertakan matriks strategi, dan banyak perbaikan kecil lainnya."})";

class MainWindowDialogScreenshots : public MainWindowTest {
  protected:
    void TearDown() override {
        EXPECT_TRUE(workers_.wait_all());
        MainWindowTest::TearDown();
    }

    // The main window with its own dialogs (the real ones, on its theme);
    // the update check and the usage ping reach `server` when one is given.
    MainWindow& open_real(const test_support::TestHttpServer* server = nullptr) {
        MainWindowOptions with = options();
        with.dialogs = nullptr;
        if (server) {
            with.online = online_test::online_for(*server);
            with.start_thread = workers_.starter();
        }
        return open(std::move(with));
    }

    // Writes `window` as dialog-<theme>-<name>.png when a folder is set.
    void shoot(const std::string& window, const std::string& name) {
        update();
        EXPECT_TRUE(tk::call("winfo", "ismapped", window).to_bool()) << name;
        gui::shoot_if_asked(window,
                            "dialog-" + std::string(code(window_->theme().mode())) + "-" + name);
    }

    // Runs `opener` (a click), which waits in a modal dialog: the dialog is
    // shot, then closed with Escape as the user closes it.
    void shoot_modal(const std::function<void()>& opener, const std::string& name) {
        EXPECT_TRUE(gui::run_modal(opener, [&](const std::string& dialog) {
            shoot(dialog, name);
            gui::key(dialog, "Escape");
        })) << name;
    }

    // The one dialog below the root that `action` opened, without waiting.
    std::string opened_by(const std::function<void()>& action) {
        const std::vector<std::string> before = dialogs_below(root_);
        action();
        update();
        std::vector<std::string> added;
        for (const std::string& dialog : dialogs_below(root_))
            if (std::find(before.begin(), before.end(), dialog) == before.end())
                added.push_back(dialog);
        EXPECT_EQ(added.size(), 1u);
        return added.empty() ? std::string() : added.back();
    }

    online_test::Workers workers_;
};

TEST_F(MainWindowDialogScreenshots, ThePagesDialogsInBothThemes) {
    application::create_sample_project(service());
    MainWindow& window = open_real();
    for (const ThemeMode mode : THEME_MODES) {
        SCOPED_TRACE(std::string(code(mode)));
        window.set_theme(mode);
        update();

        auto& dashboard = show<DashboardView>(ViewMode::DASHBOARD);
        shoot_modal([&] { gui::click(dashboard.new_button().path()); }, "project-new");
        select_first_row(dashboard.table());
        shoot_modal([&] { gui::click(dashboard.edit_button().path()); }, "project-edit");
        select_first_row(dashboard.table());
        shoot_modal([&] { gui::click(dashboard.delete_button().path()); }, "project-delete");

        auto& factors = show<FactorView>(ViewMode::FACTOR);
        shoot_modal([&] { gui::click(factors.add_button().path()); }, "factor-new");
        shoot_modal([&] { gui::click(factors.edit_button().path()); }, "error-no-selection");
        select_first_row(factors.table());
        shoot_modal([&] { gui::click(factors.edit_button().path()); }, "factor-edit");
        select_first_row(factors.table());
        shoot_modal([&] { gui::click(factors.delete_button().path()); }, "factor-delete");
        shoot_modal([&] { gui::click(factors.export_button().path()); }, "file-save");
        shoot_modal([&] { gui::click(factors.import_button().path()); }, "file-open");

        auto& experts = show<ExpertView>(ViewMode::EXPERT);
        shoot_modal([&] { gui::click(experts.add_button().path()); }, "expert-new");
        select_first_row(experts.table());
        shoot_modal([&] { gui::click(experts.edit_button().path()); }, "expert-edit");
        select_first_row(experts.table());
        shoot_modal([&] { gui::click(experts.delete_button().path()); }, "expert-delete");

        auto& assessment = show<AssessmentView>(ViewMode::ASSESSMENT);
        select_first_row(assessment.table());
        gui::clear_text(assessment.weight_entry());
        gui::type(assessment.weight_entry(), "tinggi");
        shoot_modal([&] { gui::click(assessment.save_button().path()); }, "error-invalid-value");

        auto& settings = show<SettingsView>(ViewMode::SETTINGS);
        shoot_modal([&] { gui::click(settings.edit_button().path()); }, "settings-edit");

        // Last: it adds a project.
        auto& again = show<DashboardView>(ViewMode::DASHBOARD);
        shoot_modal([&] { gui::click(again.sample_button().path()); }, "info-sample-loaded");
    }
}

TEST_F(MainWindowDialogScreenshots, EveryPagesGuideInBothThemes) {
    application::create_sample_project(service());
    MainWindow& window = open_real();
    for (const ThemeMode mode : THEME_MODES) {
        SCOPED_TRACE(std::string(code(mode)));
        window.set_theme(mode);
        int number = 0;
        for (const PageType& type : VIEW_TYPES) {
            ++number;
            window.set_view(type.mode);
            update();
            const std::string guide = opened_by([&] { gui::key(root_, "F1"); });
            if (guide.empty()) continue;
            shoot(guide,
                  "guide-" + std::to_string(number) + "-" + std::string(domain::code(type.mode)));
            gui::key(guide, "Escape");
            update();
            EXPECT_FALSE(exists(guide));
        }
    }
}

TEST_F(MainWindowDialogScreenshots, AboutLicenceAndTheUpdateOfferInBothThemes) {
    const auto server = online_test::tls_server();
    application::create_sample_project(service());
    MainWindow& window = open_real(server.get());
    for (const ThemeMode mode : THEME_MODES) {
        SCOPED_TRACE(std::string(code(mode)));
        window.set_theme(mode);
        update();

        const std::string about =
            opened_by([&] { tk::call(help_menu(), "invoke", "Tentang Tralvo"); });
        ASSERT_FALSE(about.empty());
        shoot(about, "about");
        const std::string licence =
            opened_by([&] { gui::click(tk::widget_at<AboutDialog>(about)->license_link(), 2, 2); });
        ASSERT_FALSE(licence.empty());
        shoot(licence, "licence");
        gui::key(licence, "Escape");
        if (exists(about)) gui::key(about, "Escape");
        update();

        server->add(test_support::ScriptedResponse::ok(kNewerVersion));
        tk::call(help_menu(), "invoke", "Periksa Pembaruan\u2026");
        std::string offer;
        ASSERT_TRUE(gui::wait_until([&] {
            for (const std::string& dialog : dialogs_titled(root_, "Pembaruan Tersedia"))
                offer = dialog;
            return !offer.empty();
        }));
        shoot(offer, "update-offer");
        gui::key(offer, "Escape");
        update();
    }
}

TEST_F(MainWindowDialogScreenshots, TheDonationReminderOfASecondStartInBothThemes) {
    application::create_sample_project(service());
    for (const ThemeMode mode : THEME_MODES) {
        SCOPED_TRACE(std::string(code(mode)));
        // A second start: one reminder counted so far.
        fs::remove(settings_.usage_state_file());
        settings_.mark_usage_reported(config::EVENT_FIRST_RUN);
        settings_.mark_donation_nag();
        settings_.theme_mode = std::string(code(mode));
        window_.reset();
        open_real();
        std::vector<std::string> shown;
        ASSERT_TRUE(gui::wait_until([&] {
            shown = dialogs_below(root_);
            return !shown.empty();
        }));
        ASSERT_EQ(shown.size(), 1u);
        shoot(shown[0], "donation-reminder");
        gui::key(shown[0], "Escape");
        update();
    }
}

}  // namespace
}  // namespace tralvo::presentation::main_window_test
