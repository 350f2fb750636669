// Reading generated factor and assessment files of growing size; the time
// per row stays flat when the readers are linear in the file size. And the
// whole factor import of a file into a project saved to projects.json, as
// the factor page runs it. csv_peer.py reads the same files with Python's
// csv module, for comparison.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <unistd.h>

#include "tralvo/application/services/project_service.hpp"
#include "tralvo/infrastructure/importers/csv_importer.hpp"
#include "tralvo/infrastructure/importers/csv_sniffer.hpp"
#include "tralvo/infrastructure/repositories/json_project_repository.hpp"
#include "tralvo/platform/platform.hpp"

namespace {

namespace fs = std::filesystem;
namespace importers = tralvo::infrastructure::importers;

constexpr const char* kCategories[] = {"S", "Kelemahan", "o", "ANCAMAN"};

// A factor file as the program exports it (comma, byte-order mark, CR LF),
// or as a spreadsheet saves it (semicolon, no mark), with quoted cells.
fs::path factor_file(std::int64_t rows, char delimiter) {
    const fs::path path =
        fs::temp_directory_path() / fmt::format("tralvo-bench-factors-{}-{}-{}.csv", ::getpid(),
                                                rows, static_cast<int>(delimiter));
    std::string text = delimiter == ',' ? "\xEF\xBB\xBF" : "";
    text += fmt::format("kode{0}kategori{0}faktor{0}deskripsi{0}tindakan\r\n", delimiter);
    for (std::int64_t i = 0; i < rows; ++i) {
        text += fmt::format(
            "{1}{0}{1}{0}Faktor nomor {2}{0}\"Keterangan{0} dengan \"\"kutipan\"\" ke-{2}\"{0}"
            "Tindakan untuk faktor {2}\r\n",
            delimiter, kCategories[i % 4], i);
    }
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

fs::path assessment_file(std::int64_t rows) {
    const fs::path path = fs::temp_directory_path() /
                          fmt::format("tralvo-bench-assessments-{}-{}.csv", ::getpid(), rows);
    std::string text = "Faktor;Bobot;Rating\r\n";
    for (std::int64_t i = 0; i < rows; ++i) {
        text += fmt::format("Faktor nomor {};0,{};{},5\r\n", i, 1 + i % 9, 1 + i % 4);
    }
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

void read_factors(benchmark::State& state, char delimiter) {
    const std::int64_t rows = state.range(0);
    const fs::path path = factor_file(rows, delimiter);
    state.counters["bytes"] = static_cast<double>(fs::file_size(path));
    for (auto _ : state) {
        auto result = importers::read_factors_csv(path);
        benchmark::DoNotOptimize(result);
    }
    state.SetItemsProcessed(state.iterations() * rows);
    fs::remove(path);
}

void BM_ReadFactorsExport(benchmark::State& state) {
    read_factors(state, ',');
}
void BM_ReadFactorsSemicolon(benchmark::State& state) {
    read_factors(state, ';');
}

void BM_ReadAssessments(benchmark::State& state) {
    const std::int64_t rows = state.range(0);
    const fs::path path = assessment_file(rows);
    for (auto _ : state) {
        auto result = importers::read_assessments_csv(path);
        benchmark::DoNotOptimize(result);
    }
    state.SetItemsProcessed(state.iterations() * rows);
    fs::remove(path);
}

// The file read, its rows made factors of a new project, and the project
// saved to a fresh projects.json.
void BM_ImportFileIntoProject(benchmark::State& state) {
    const std::int64_t rows = state.range(0);
    const fs::path path = factor_file(rows, ',');
    const fs::path store =
        fs::temp_directory_path() / fmt::format("tralvo-bench-import-{}-projects.json", ::getpid());
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove(store);
        tralvo::application::ProjectService service(
            std::make_shared<tralvo::infrastructure::repositories::JsonProjectRepository>(store),
            {.identity_source = tralvo::platform::secure_random});
        service.create_project({.name = "Proyek impor"});
        state.ResumeTiming();
        benchmark::DoNotOptimize(service.import_factors(importers::read_factors_csv(path)));
    }
    state.SetItemsProcessed(state.iterations() * rows);
    fs::remove(store);
    fs::remove(path);
}

// A first line on which every separator opens a quoted run that never
// closes: a naive search for the closing quote would be quadratic.
void BM_DetectDelimiterUnclosedRuns(benchmark::State& state) {
    std::string line;
    while (static_cast<std::int64_t>(line.size()) < state.range(0))
        line += "a;'b";
    for (auto _ : state)
        benchmark::DoNotOptimize(importers::detect_delimiter(line));
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(line.size()));
}

BENCHMARK(BM_ReadFactorsExport)
    ->Arg(10'000)
    ->Arg(100'000)
    ->Arg(1'000'000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadFactorsSemicolon)->Arg(100'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadAssessments)->Arg(100'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportFileIntoProject)
    ->Arg(100'000)
    ->Arg(1'000'000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK(BM_DetectDelimiterUnclosedRuns)
    ->Arg(10'000)
    ->Arg(100'000)
    ->Arg(1'000'000)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
