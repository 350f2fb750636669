// What the CSV import of the factor page and of the assessment page does
// with a chosen file that is no ordinary file, or far too large: a named
// pipe, a link to an endless device, a huge sparse file. Each is refused at
// once with the reader's error, without reading it.

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "tralvo/presentation/views/assessment_view.hpp"
#include "tralvo/presentation/views/factor_view.hpp"

#include "presentation/views/flow_test_page.hpp"
#include "presentation/views/open_page.hpp"
#include "support/gui/input.hpp"
#include "support/watched_run_linux.hpp"

namespace tralvo::presentation::flow_test {
namespace {

using gui::Shown;
using namespace std::chrono_literals;

struct FileKind {
    std::string name;
    std::string message;  // what the error dialog says under "Gagal membaca berkas"
};

class ImportFileKindsTest : public FlowTest {
  protected:
    void SetUp() override {
        FlowTest::SetUp();
        create_project();
        add_factor("Lokasi strategis");
        service_.add_expert({.name = "Ani"});

        ASSERT_EQ(::mkfifo((out_.path() / "antrian.csv").c_str(), 0600), 0);
        fs::create_symlink("/dev/zero", out_.path() / "nol.csv");
        const fs::path huge = out_.path() / "besar.csv";
        test_support::TempHome::write(huge, "Faktor,Kode\n");
        ASSERT_EQ(::truncate(huge.c_str(), (off_t{256} << 20) + 1), 0);  // sparse: no disk used
    }

    // Chooses each file in the page's import, under a watchdog, and checks
    // that it was refused promptly, with little memory, and changed nothing.
    template <class Page>
    void import_each(Page& page) {
        for (const FileKind& kind : kinds_) {
            SCOPED_TRACE(kind.name);
            const std::size_t errors_before = dialogs_->errors().size();
            dialogs_->answer_open_file((out_.path() / kind.name).string());
            const test_support::WatchedRun run =
                test_support::watched_run([&] { gui::click(page.import_button().path()); });
            EXPECT_LT(run.took, 1000ms);
            EXPECT_LT(run.added_bytes, 64LL << 20);
            const std::vector<Shown> errors = dialogs_->errors();
            ASSERT_EQ(errors.size(), errors_before + 1);
            EXPECT_EQ(errors.back(), (Shown{"Gagal membaca berkas", kind.message}));
        }
        EXPECT_EQ(changes_, 0);
        const std::vector<domain::Project> stored =
            infrastructure::repositories::JsonProjectRepository(store_file_).list_all();
        EXPECT_EQ(stored.at(0).factors.size(), 1u);
        EXPECT_TRUE(stored.at(0).experts.at(0).assessments.empty());
    }

    template <class Page>
    std::shared_ptr<Page> open() {
        return presentation::open_page<Page>(service_, theme_, dialogs_, [this] { ++changes_; });
    }

    test_support::TempDir out_;
    const std::vector<FileKind> kinds_{
        {"antrian.csv", "berkas: gagal membaca berkas: berkas bukan berkas biasa"},
        {"nol.csv", "berkas: gagal membaca berkas: berkas bukan berkas biasa"},
        {"besar.csv",
         "berkas: gagal membaca berkas: berkas terlalu besar (268.435.457 byte; batasnya "
         "268.435.456 byte)"},
    };
};

TEST_F(ImportFileKindsTest, TheFactorPageRefusesEachAtOnce) {
    import_each(*open<FactorView>());
}

TEST_F(ImportFileKindsTest, TheAssessmentPageRefusesEachAtOnce) {
    import_each(*open<AssessmentView>());
}

}  // namespace
}  // namespace tralvo::presentation::flow_test
