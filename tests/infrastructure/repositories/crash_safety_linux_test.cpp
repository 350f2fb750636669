// The project file under processes that die or write at the same time: a
// reader must only ever find a whole document, the old one or the new one.

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "tralvo/domain/expert.hpp"
#include "tralvo/domain/factor.hpp"
#include "tralvo/domain/project.hpp"
#include "tralvo/infrastructure/repositories/json_project_repository.hpp"

#include "support/temp_home.hpp"

namespace tralvo::infrastructure::repositories {
namespace {

namespace fs = std::filesystem;
using domain::Project;
using test_support::TempHome;

// A project big enough (some tens of kilobytes) that a write takes a while;
// `version` changes its description and its size.
Project versioned(std::string id, std::uint32_t version) {
    std::vector<domain::Factor> factors;
    for (int i = 0; i < 120; ++i) {
        factors.emplace_back("f" + std::to_string(i), domain::FactorCategory::WEAKNESS,
                             "Faktor " + std::to_string(i), "Uraian yang cukup panjang", "Aksi", i);
    }
    domain::Expert expert("e1", "Ahli", 1.5);
    for (const auto& factor : factors)
        expert.set_assessment(factor.id, 0.5, 2.0 + version % 3);
    return Project(std::move(id), "Proyek",
                   "versi " + std::to_string(version) + std::string(version % 5 * 100, '.'),
                   domain::RatingScale::SKALA_1_4, domain::AggregationMethod::ARITMATIK,
                   domain::WeightInputMode::RELATIF, std::move(factors), {expert});
}

// Silences a child's log lines.
void quiet_stderr() {
    const int null = ::open("/dev/null", O_WRONLY);
    ::dup2(null, STDERR_FILENO);
}

// The files beside the project file: what killed writers left behind.
int leftovers(const fs::path& folder) {
    int found = 0;
    for (const auto& entry : fs::directory_iterator(folder))
        found += entry.path().filename() != DEFAULT_FILENAME ? 1 : 0;
    return found;
}

// How many processes to kill: TRALVO_CRASH_ROUNDS, for a long run by hand
// (the figures are printed), or 200.
int crash_rounds() {
    const char* rounds = std::getenv("TRALVO_CRASH_ROUNDS");
    return rounds != nullptr && std::atoi(rounds) > 0 ? std::atoi(rounds) : 200;
}

TEST(CrashSafetyTest, ASaveKilledAtAnyMomentLeavesTheOldOrTheNewDocument) {
    TempHome home;
    const fs::path file = home.path() / DEFAULT_FILENAME;
    JsonProjectRepository store(file);
    const Project other = versioned("a", 0);
    const auto seed =
        static_cast<std::uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> delay_us(0, 6000);

    store.save(other);
    store.save(versioned("b", 0));
    const std::string initial = TempHome::read(file).value();

    const int rounds = crash_rounds();
    int finished_unreported = 0;
    int rounds_leaving_a_file = 0;
    int most_at_once = 0;
    for (int round = 0; round < rounds; ++round) {
        TempHome::write(file, initial);

        int reports[2];
        ASSERT_EQ(::pipe(reports), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            quiet_stderr();
            ::close(reports[0]);
            for (std::uint32_t version = 1;; ++version) {
                try {
                    store.save(versioned("b", version));
                } catch (...) {
                    ::_exit(1);
                }
                if (::write(reports[1], &version, sizeof version) != sizeof version) ::_exit(2);
            }
        }
        ::close(reports[1]);
        ::usleep(static_cast<useconds_t>(delay_us(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "round " << round;

        std::uint32_t completed = 0;
        std::uint32_t version = 0;
        while (::read(reports[0], &version, sizeof version) == sizeof version)
            completed = version;
        ::close(reports[0]);

        const std::vector<Project> stored = store.list_all();
        ASSERT_EQ(stored.size(), 2u) << "round " << round;
        EXPECT_TRUE(stored[0] == other);
        const bool before = stored[1] == versioned("b", completed);
        const bool after = stored[1] == versioned("b", completed + 1);
        ASSERT_TRUE(before || after) << "round " << round << ", " << completed << " saves reported";
        finished_unreported += after ? 1 : 0;

        // A save's file gets its name only once whole and loses it at the
        // rename, and each save removes what earlier killed ones left.
        const int left = leftovers(home.path());
        ASSERT_LE(left, 1) << "round " << round;
        rounds_leaving_a_file += left;
        most_at_once = std::max(most_at_once, left);
    }
    store.save(other);
    const int after_next_save = leftovers(home.path());
    EXPECT_EQ(after_next_save, 0);
    RecordProperty("saves_finished_but_unreported", finished_unreported);
    std::printf(
        "%d saves killed: %d finished but unreported, %d left a temporary file (at most %d "
        "at once), %d left after the next save\n",
        rounds, finished_unreported, rounds_leaving_a_file, most_at_once, after_next_save);
}

TEST(CrashSafetyTest, WhatKilledSavesLeftGoesAtTheNextStartAndSave) {
    TempHome home;
    const fs::path file = home.path() / DEFAULT_FILENAME;
    JsonProjectRepository(file).save(versioned("a", 0));
    TempHome::write(home.path() / "projects.json.k1LLd0", "{\r\n  \"version\": 1,");
    JsonProjectRepository store(file);  // the next start
    EXPECT_EQ(leftovers(home.path()), 0);

    TempHome::write(home.path() / "projects.json.k1LLd1", "{\r\n  \"version\": 1,");
    store.save(versioned("b", 0));
    EXPECT_EQ(leftovers(home.path()), 0);
    EXPECT_EQ(store.list_all().size(), 2u);
}

TEST(CrashSafetyTest, TwoProcessesSavingAtOnceNeverShowAReaderAPartialFile) {
    TempHome home;
    const fs::path file = home.path() / DEFAULT_FILENAME;
    JsonProjectRepository store(file);
    store.save(versioned("a", 0));

    std::vector<pid_t> writers;
    for (const char* id : {"a", "b"}) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            quiet_stderr();
            try {
                for (std::uint32_t version = 1; version <= 40; ++version)
                    store.save(versioned(id, version));
            } catch (...) {
                ::_exit(1);
            }
            ::_exit(0);
        }
        writers.push_back(child);
    }

    // Read while they write: every read finds a whole document.
    std::vector<int> statuses(writers.size(), -1);
    std::size_t running = writers.size();
    for (int reads = 0; running > 0; ++reads) {
        ASSERT_NO_THROW(store.list_all()) << "read " << reads;
        for (std::size_t i = 0; i < writers.size(); ++i) {
            int status = 0;
            if (statuses[i] == -1 && ::waitpid(writers[i], &status, WNOHANG) == writers[i]) {
                statuses[i] = status;
                --running;
            }
        }
    }
    for (const int status : statuses)
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    // The later rename wins, so an update may be lost, but the projects that
    // remain are whole versions written by their own writer.
    for (const Project& project : store.list_all()) {
        bool known = false;
        for (std::uint32_t version = 0; version <= 40 && !known; ++version)
            known = project == versioned(project.id, version);
        EXPECT_TRUE(known) << project.id;
    }
    EXPECT_EQ(leftovers(home.path()), 0);
}

}  // namespace
}  // namespace tralvo::infrastructure::repositories
