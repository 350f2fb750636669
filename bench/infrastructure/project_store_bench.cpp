// Loading and saving a projects.json of about 10 MB: 20 projects of 200
// factors and 25 experts who assessed every factor. A save reads, rewrites
// and syncs the whole file by design; PlainWriteAndSync writes and syncs the
// same number of bytes with plain system calls, as the floor to compare with.

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include "tralvo/domain/enums.hpp"
#include "tralvo/domain/expert.hpp"
#include "tralvo/domain/factor.hpp"
#include "tralvo/domain/project.hpp"
#include "tralvo/infrastructure/mappers.hpp"
#include "tralvo/infrastructure/repositories/json_project_repository.hpp"
#include "tralvo/platform/platform.hpp"
#include "tralvo/utils/json_text.hpp"

namespace {

namespace fs = std::filesystem;
using tralvo::domain::Project;
using tralvo::infrastructure::repositories::JsonProjectRepository;

constexpr int kProjects = 20;
constexpr int kFactors = 200;
constexpr int kExperts = 25;

Project generated_project(int p) {
    const std::string id = "p" + std::to_string(p);
    std::vector<tralvo::domain::Factor> factors;
    for (int f = 0; f < kFactors; ++f) {
        factors.emplace_back(id + "f" + std::to_string(f),
                             tralvo::domain::FACTOR_CATEGORIES[static_cast<std::size_t>(f % 4)],
                             "Faktor nomor " + std::to_string(f) + " dari proyek " + id,
                             "Uraian singkat tentang faktor ini dan dampaknya",
                             "Tindakan yang direncanakan", f / 4);
    }
    std::vector<tralvo::domain::Expert> experts;
    for (int e = 0; e < kExperts; ++e) {
        tralvo::domain::Expert expert(id + "e" + std::to_string(e), "Ahli " + std::to_string(e),
                                      1.0 + e % 4 * 0.25, "0812-0000-" + std::to_string(e),
                                      "ahli" + std::to_string(e) + "@contoh.id", "");
        for (int f = 0; f < kFactors; ++f) {
            expert.set_assessment(factors[static_cast<std::size_t>(f)].id,
                                  0.1 + (f * 7 + e) % 13 / 10.0, 1.0 + (f + e) % 7 * 0.5);
        }
        experts.push_back(std::move(expert));
    }
    return Project(id, "Proyek " + std::to_string(p), "Proyek buatan untuk pengukuran",
                   tralvo::domain::RatingScale::SKALA_1_4,
                   tralvo::domain::AggregationMethod::TERBOBOT,
                   tralvo::domain::WeightInputMode::RELATIF, std::move(factors), std::move(experts),
                   {{"SO", {"Strategi agresif"}}});
}

// A folder of its own under the system's temporary folder, holding the
// generated projects.json, removed at exit.
struct Fixture {
    fs::path folder;
    fs::path file;
    Project changed = generated_project(kProjects / 2);
    std::size_t size = 0;

    Fixture() {
        std::string pattern = (fs::temp_directory_path() / "tralvo-bench-XXXXXX").string();
        folder = ::mkdtemp(pattern.data());
        file = folder / "projects.json";
        nlohmann::ordered_json document = {{"version", 1},
                                           {"projects", nlohmann::ordered_json::array()}};
        for (int p = 0; p < kProjects; ++p)
            document["projects"].push_back(
                tralvo::infrastructure::project_to_dict(generated_project(p)));
        const std::string text =
            tralvo::utils::write_json(document, tralvo::utils::JsonStyle::pretty);
        tralvo::platform::write_file(file, text);
        size = text.size();
        changed.description = "Diubah";
    }
    ~Fixture() { fs::remove_all(folder); }
};

Fixture& fixture() {
    static Fixture instance;
    return instance;
}

void BM_Load(benchmark::State& state) {
    JsonProjectRepository store(fixture().file);
    for (auto _ : state)
        benchmark::DoNotOptimize(store.list_all());
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * fixture().size));
    state.counters["file_MB"] = static_cast<double>(fixture().size) / 1e6;
}
BENCHMARK(BM_Load)->Unit(benchmark::kMillisecond);

void BM_Save(benchmark::State& state) {
    JsonProjectRepository store(fixture().file);
    for (auto _ : state)
        store.save(fixture().changed);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * fixture().size));
}
BENCHMARK(BM_Save)->Unit(benchmark::kMillisecond);

void BM_PlainWriteAndSync(benchmark::State& state) {
    const std::string bytes = tralvo::platform::read_file(fixture().file);
    const fs::path target = fixture().folder / "plain.json";
    for (auto _ : state) {
        const int fd = ::open(target.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        std::size_t done = 0;
        while (done < bytes.size()) {
            const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
            if (n <= 0) break;
            done += static_cast<std::size_t>(n);
        }
        ::fsync(fd);
        ::close(fd);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_PlainWriteAndSync)->Unit(benchmark::kMillisecond);

}  // namespace
