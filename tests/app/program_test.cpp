// The program itself, started as a child process in a temporary home on the
// test's X display: it opens its window on the Dasbor page, closes on the
// window manager's close request with exit status 0 after storing its
// preferences, refuses a damaged project file with an error dialog and exit
// status 1 without touching the file, falls back to the first project when
// the stored one is gone, loads no network library at start, and keeps its
// data folder to itself: a second program on it is refused, one killed
// outright leaves it to the next.

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tralvo/application/sample_data.hpp"
#include "tralvo/application/services/project_service.hpp"
#include "tralvo/config/settings.hpp"
#include "tralvo/infrastructure/repositories/json_project_repository.hpp"
#include "tralvo/utils/paths.hpp"

#include "program_process.hpp"
#include "support/gui/gui_test.hpp"
#include "support/identity_source.hpp"
#include "support/temp_home.hpp"

namespace tralvo::app_test {
namespace {

namespace fs = std::filesystem;
using test_support::TempHome;
using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::Not;

class ProgramTest : public test_support::gui::GuiTest {
  protected:
    void SetUp() override {
        GuiTest::SetUp();
        // Past its first starts, today's usage ping sent: the program opens
        // no dialog of its own and sends nothing.
        config::AppSettings settings;
        settings.mark_first_run_done();
        settings.mark_donation_nag();
        settings.mark_donation_nag();
        settings.mark_usage_reported(config::EVENT_FIRST_RUN);
        write_settings({{"auto_check_update", false}});
    }

    static fs::path working_folder() { return utils::documents_app_dir(); }
    static fs::path projects_file() { return working_folder() / "projects.json"; }
    static fs::path settings_file() { return working_folder() / "settings.json"; }

    static void write_settings(const nlohmann::json& settings) {
        TempHome::write(settings_file(), settings.dump());
    }
    static nlohmann::json stored_settings() {
        return nlohmann::json::parse(TempHome::read(settings_file()).value_or("null"));
    }
    // Two projects in the project file; returns their identities.
    static std::vector<std::string> store_two_projects() {
        application::ProjectService service(
            std::make_shared<infrastructure::repositories::JsonProjectRepository>(),
            {.identity_source = test_support::identity_source()});
        return {service.create_project({.name = "Proyek Pertama"})->id,
                service.create_project({.name = "Proyek Kedua"})->id};
    }

    // Every file below the home folder with its content and the time it was
    // last written.
    std::map<std::string, std::pair<std::string, fs::file_time_type>> files() const {
        std::map<std::string, std::pair<std::string, fs::file_time_type>> found;
        for (const auto& entry : fs::recursive_directory_iterator(home_.path()))
            if (entry.is_regular_file())
                found[entry.path().string()] = {TempHome::read(entry.path()).value_or("?"),
                                                entry.last_write_time()};
        return found;
    }

    TempHome home_;
};

// Defined in the program by the tests: presses and releases mouse button 1
// over the button captioned `text` once the program is idle again, so that
// send returns before the handler waits in a dialog.
constexpr const char* kClickCaption = R"TCL(
proc ::tralvo_test_caption {w text} {
    foreach child [winfo children $w] {
        if {[winfo class $child] eq "Label" && [$child cget -text] eq $text} { return $child }
        set found [::tralvo_test_caption $child $text]
        if {$found ne ""} { return $found }
    }
    return ""
}
proc ::tralvo_test_click {text} {
    set label [::tralvo_test_caption . $text]
    after idle [list apply {{w} {
        event generate $w <Enter> -x 2 -y 2
        event generate $w <ButtonPress-1> -x 2 -y 2
        event generate $w <ButtonRelease-1> -x 2 -y 2
    }} $label]
    return $label
}
proc ::tralvo_test_file_dialog {w} {
    foreach child [winfo children $w] {
        if {[winfo class $child] eq "TkFDialog" && [winfo ismapped $child]} {
            return [wm title $child]
        }
        set found [::tralvo_test_file_dialog $child]
        if {$found ne ""} { return $found }
    }
    return ""
})TCL";

TEST_F(ProgramTest, OpensOnTheDasborPageAndClosesWithStatusZeroStoringItsPreferences) {
    ProgramProcess program;
    const std::string app = program.wait_for_window();
    ASSERT_FALSE(app.empty());

    EXPECT_EQ(send(app, "wm title ."), "Tralvo");
    EXPECT_EQ(send(app, "winfo width ."), "1100");
    EXPECT_EQ(send(app, "winfo height ."), "720");
    const std::vector<std::string> texts = label_texts(app);
    EXPECT_THAT(texts, Contains("Halaman: Dasbor"));
    EXPECT_THAT(texts, Contains("Dasbor"));
    EXPECT_THAT(texts, Contains("Belum ada proyek"));

    request_close(app, ".");
    EXPECT_EQ(program.wait_exit(), 0);
    EXPECT_THAT(program.log(), HasSubstr("Menjalankan aplikasi Tralvo"));
    EXPECT_THAT(program.log(), HasSubstr("Preferensi disimpan ke "));
    EXPECT_THAT(program.log(), HasSubstr("Aplikasi ditutup"));
    const nlohmann::json stored = stored_settings();
    EXPECT_EQ(stored["window_size"], nlohmann::json::array({1100, 720}));
    EXPECT_EQ(stored["theme_mode"], "light");
    EXPECT_TRUE(stored["last_project_id"].is_null());
    EXPECT_EQ(stored["auto_check_update"], false) << "the other preferences as loaded";
}

// Nothing of the start goes online here (the ping was sent today, the
// update check is off), so nothing may have loaded the network library.
TEST_F(ProgramTest, TheStartLeavesTheNetworkLibraryUnloaded) {
    ProgramProcess program;
    const std::string app = program.wait_for_window();
    ASSERT_FALSE(app.empty());
    const std::optional<std::string> maps =
        TempHome::read("/proc/" + std::to_string(program.pid()) + "/maps");
    ASSERT_TRUE(maps);
    EXPECT_THAT(*maps, HasSubstr("libtk8.6"));
    EXPECT_THAT(*maps, Not(HasSubstr("libcurl")));

    request_close(app, ".");
    EXPECT_EQ(program.wait_exit(), 0);
}

// A small file is read after Tk has started, a large one on a thread
// meanwhile: both ways its error reaches the dialog.
TEST_F(ProgramTest, ADamagedProjectFileIsShownAndEndsTheStartWithStatusOneUntouched) {
    const std::string opening = "{\"version\": 1, \"projects\": [";
    for (const std::string& damaged : {opening, opening + std::string(std::size_t{3} << 20, ' ')}) {
        SCOPED_TRACE(damaged.size());
        TempHome::write(projects_file(), damaged);
        const auto settings_before = TempHome::read(settings_file());

        ProgramProcess program;
        std::string dialog;
        const std::string app = program.wait_for_dialog("Tralvo", dialog);
        ASSERT_FALSE(app.empty());
        const std::vector<std::string> texts = label_texts(app, dialog);
        bool names_the_file = false;
        for (const std::string& text : texts)
            names_the_file =
                names_the_file || text.find(projects_file().string()) != std::string::npos;
        EXPECT_TRUE(names_the_file) << ::testing::PrintToString(texts);

        request_close(app, dialog);
        EXPECT_EQ(program.wait_exit(), 1);
        EXPECT_EQ(TempHome::read(projects_file()), damaged) << "byte for byte";
        EXPECT_EQ(TempHome::read(settings_file()), settings_before) << "nothing written";
        EXPECT_THAT(program.log(), Not(HasSubstr("Aplikasi ditutup")));
    }
}

// A second program on the data folder would save its own stale copies over
// the first one's changes: it says so and ends, having written nothing.
TEST_F(ProgramTest, ASecondStartOnTheSameDataFolderIsRefusedAndWritesNothing) {
    const std::vector<std::string> ids = store_two_projects();
    ProgramProcess first;
    const std::string app = first.wait_for_window();
    ASSERT_FALSE(app.empty());
    const auto before = files();

    ProgramProcess second;
    std::string dialog;
    const std::string refused = second.wait_for_dialog("Tralvo", dialog);
    ASSERT_FALSE(refused.empty());
    EXPECT_THAT(label_texts(refused, dialog),
                Contains(HasSubstr("Tralvo sudah terbuka dengan folder data ini:\n" +
                                   working_folder().string())));
    request_close(refused, dialog);
    EXPECT_EQ(second.wait_exit(), 1);
    EXPECT_THAT(second.log(), Not(HasSubstr("Aplikasi ditutup")));
    EXPECT_EQ(files(), before) << "no settings, markers, usage state or project file written";

    // The first goes on as before.
    EXPECT_THAT(label_texts(app), Contains("Proyek Pertama\nAgresif (SO)"));
    request_close(app, ".");
    EXPECT_EQ(first.wait_exit(), 0);
    EXPECT_EQ(stored_settings()["last_project_id"], ids.at(0));
}

TEST_F(ProgramTest, AProgramKilledOutrightLeavesTheDataFolderToTheNext) {
    ProgramProcess crashed;
    ASSERT_FALSE(crashed.wait_for_window().empty());
    crashed.kill();

    ProgramProcess next;
    const std::string app = next.wait_for_window();
    ASSERT_FALSE(app.empty());
    request_close(app, ".");
    EXPECT_EQ(next.wait_exit(), 0);
}

// A large project file is read on a thread while Tk starts, a small one
// after: either way the projects are there.
TEST_F(ProgramTest, AStoredProjectThatIsGoneFallsBackToTheFirstProject) {
    for (const std::size_t padding : {std::size_t{0}, std::size_t{3} << 20}) {
        SCOPED_TRACE(padding);
        const std::vector<std::string> ids = store_two_projects();
        TempHome::write(projects_file(),
                        *TempHome::read(projects_file()) + std::string(padding, ' '));
        write_settings({{"auto_check_update", false}, {"last_project_id", "zzzzzzzz"}});

        ProgramProcess program;
        const std::string app = program.wait_for_window();
        ASSERT_FALSE(app.empty());
        EXPECT_THAT(label_texts(app), Contains("Proyek Pertama\nAgresif (SO)"));

        request_close(app, ".");
        EXPECT_EQ(program.wait_exit(), 0);
        EXPECT_EQ(stored_settings()["last_project_id"], ids.at(0));
        std::filesystem::remove(projects_file());
    }
}

TEST_F(ProgramTest, TheStoredProjectIsActiveAgainAtTheNextStart) {
    const std::vector<std::string> ids = store_two_projects();
    write_settings({{"auto_check_update", false},
                    {"last_project_id", ids.at(1)},
                    {"theme_mode", "dark"},
                    {"window_size", {1180, 760}}});

    ProgramProcess program;
    const std::string app = program.wait_for_window();
    ASSERT_FALSE(app.empty());
    EXPECT_THAT(label_texts(app), Contains("Proyek Kedua\nAgresif (SO)"));
    EXPECT_EQ(send(app, "winfo width ."), "1180");
    EXPECT_EQ(send(app, "winfo height ."), "760");

    request_close(app, ".");
    EXPECT_EQ(program.wait_exit(), 0);
    const nlohmann::json stored = stored_settings();
    EXPECT_EQ(stored["last_project_id"], ids.at(1));
    EXPECT_EQ(stored["theme_mode"], "dark");
    EXPECT_EQ(stored["window_size"], nlohmann::json::array({1180, 760}));
}

// The window manager's close button while a page waits in Tk's own file
// dialog: the program ends as it always does, and the dialog's own clean-up
// in the destroyed application reports nothing.
TEST_F(ProgramTest, ClosingTheWindowWhileAFileDialogWaitsEndsCleanly) {
    struct Case {
        const char* page_key;
        const char* button;
        const char* dialog_title;
    };
    for (const Case& c : {Case{"<Control-Key-7>", "Ekspor Hasil", "Simpan berkas CSV"},
                          Case{"<Control-Key-2>", "Impor CSV", "Pilih berkas CSV faktor"}}) {
        SCOPED_TRACE(c.button);
        {
            application::ProjectService service(
                std::make_shared<infrastructure::repositories::JsonProjectRepository>(),
                {.identity_source = test_support::identity_source()});
            if (service.list_projects().empty()) application::create_sample_project(service);
        }
        ProgramProcess program;
        const std::string app = program.wait_for_window();
        ASSERT_FALSE(app.empty());
        send(app, "focus -force .; update");
        send(app, std::string("event generate . ") + c.page_key + "; update");
        send(app, kClickCaption);
        ASSERT_NE(send(app, std::string("::tralvo_test_click {") + c.button + "}"), "");
        ASSERT_TRUE(program.wait_for_answer(app, "::tralvo_test_file_dialog .", c.dialog_title));

        request_close(app, ".");
        EXPECT_EQ(program.wait_exit(), 0);
        EXPECT_THAT(program.log(), Not(HasSubstr("ERROR")));
        EXPECT_THAT(program.log(), HasSubstr("Aplikasi ditutup"));
        EXPECT_EQ(stored_settings()["window_size"], nlohmann::json::array({1100, 720}))
            << "the preferences stored";
        std::filesystem::remove(settings_file());
        write_settings({{"auto_check_update", false}});
    }
}

}  // namespace
}  // namespace tralvo::app_test
