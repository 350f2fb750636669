// Loading and saving projects.json, each beside the floor it is measured
// against, on four shapes of one size class and larger:
//   20x200x25    20 projects of 200 factors and 25 experts (about 12 MB)
//   1x4000x25    one project of 4,000 factors and 25 experts (about 12 MB)
//   1x20000x25   one project of 20,000 factors and 25 experts (about 58 MB)
//   1x10000x25   one project of 10,000 factors and 25 experts (about 29 MB)
// Every expert assessed every factor.
//
// - BM_Load: JsonProjectRepository::list_all, the file read and turned into
//   projects; BM_PlainParse: simdjson parsing the same bytes, already in
//   memory, with a parser kept from one parse to the next; BM_PythonJsonLoad:
//   Python's json.load of the same file (python3 runs a timing loop; its
//   start is not counted; skipped without python3).
// - BM_Save: a later save of one changed project, by a store that wrote the
//   file before; BM_FirstSave: the first save after the program started (a
//   fresh store that listed the projects, as the start does). Both write
//   and sync the whole file by design. BM_PlainWriteAndSync writes and syncs
//   the same number of bytes with plain system calls; BM_DurableWriteFloor
//   does what any durable replacement must: writes and syncs them into a new
//   file, renames it over the target and syncs the folder.
//
// tools/bench-project-store runs them interleaved and prints the ratios.

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <simdjson.h>
#include <unistd.h>

#include "tralvo/domain/enums.hpp"
#include "tralvo/domain/expert.hpp"
#include "tralvo/domain/factor.hpp"
#include "tralvo/domain/project.hpp"
#include "tralvo/infrastructure/repositories/json_project_repository.hpp"
#include "tralvo/platform/platform.hpp"

#include "support/generated_project.hpp"

namespace {

namespace fs = std::filesystem;
using tralvo::domain::Project;
using tralvo::infrastructure::repositories::JsonProjectRepository;

struct Shape {
    int projects;
    int factors;
    int experts;
};

constexpr std::array<Shape, 4> kShapes{
    {{20, 200, 25}, {1, 4000, 25}, {1, 20000, 25}, {1, 10000, 25}}};

std::string shape_name(const Shape& shape) {
    return std::to_string(shape.projects) + "x" + std::to_string(shape.factors) + "x" +
           std::to_string(shape.experts);
}

Project generated_project(int p, const Shape& shape) {
    return tralvo::bench::generated_project(p, shape.factors, shape.experts);
}

// A folder of its own under the system's temporary folder, holding one
// generated projects.json per shape, removed at exit.
struct Fixture {
    struct File {
        fs::path path;
        std::string bytes;
        Project changed;
    };

    fs::path folder;
    std::map<int, File> files;  // by shape index

    Fixture() {
        std::string pattern = (fs::temp_directory_path() / "tralvo-bench-XXXXXX").string();
        folder = ::mkdtemp(pattern.data());
    }
    ~Fixture() { fs::remove_all(folder); }

    const File& file(int shape_index) {
        const auto found = files.find(shape_index);
        if (found != files.end()) return found->second;
        const Shape& shape = kShapes[static_cast<std::size_t>(shape_index)];
        const fs::path folder_of_shape = folder / shape_name(shape);
        fs::create_directories(folder_of_shape);
        const fs::path path = folder_of_shape / "projects.json";
        {
            JsonProjectRepository writer(path);
            for (int p = 0; p < shape.projects; ++p)
                writer.save(generated_project(p, shape));
        }
        File file{path, tralvo::platform::read_file(path),
                  generated_project(shape.projects / 2, shape)};
        file.changed.description = "Diubah";
        return files.emplace(shape_index, std::move(file)).first->second;
    }
};

Fixture& fixture() {
    static Fixture instance;
    return instance;
}

void per_byte(benchmark::State& state, std::size_t bytes) {
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
    state.counters["file_MB"] = static_cast<double>(bytes) / 1e6;
}

void shapes(benchmark::internal::Benchmark* b) {
    b->ArgName("shape");
    for (int i = 0; i < static_cast<int>(kShapes.size()); ++i)
        b->Arg(i);
    b->Unit(benchmark::kMillisecond);
}

void BM_Load(benchmark::State& state) {
    const auto& file = fixture().file(static_cast<int>(state.range(0)));
    JsonProjectRepository store(file.path);
    for (auto _ : state)
        benchmark::DoNotOptimize(store.list_all());
    per_byte(state, file.bytes.size());
    state.SetLabel(shape_name(kShapes[static_cast<std::size_t>(state.range(0))]));
}
BENCHMARK(BM_Load)->Apply(shapes);

void BM_PlainParse(benchmark::State& state) {
    const auto& file = fixture().file(static_cast<int>(state.range(0)));
    const simdjson::padded_string bytes(file.bytes);
    simdjson::dom::parser parser;
    for (auto _ : state) {
        simdjson::dom::element root;
        if (parser.parse(bytes).get(root) != simdjson::SUCCESS) state.SkipWithError("not JSON");
        benchmark::DoNotOptimize(root);
    }
    per_byte(state, file.bytes.size());
    state.SetLabel(shape_name(kShapes[static_cast<std::size_t>(state.range(0))]));
}
BENCHMARK(BM_PlainParse)->Apply(shapes);

// Seconds per json.load of `file`: the median of a few loads in one python3
// process, or a negative number when python3 cannot be run.
double python_json_load_seconds(const fs::path& file) {
    const std::string command =
        "python3 -c \"import json, statistics, sys, time\n"
        "def once():\n"
        "    start = time.perf_counter()\n"
        "    with open(sys.argv[1], encoding='utf-8') as f: json.load(f)\n"
        "    return time.perf_counter() - start\n"
        "print(statistics.median(once() for _ in range(5)))\" '" +
        file.string() + "' 2>/dev/null";
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(command.c_str(), "r"), ::pclose);
    if (!pipe) return -1;
    char line[64] = {};
    if (std::fgets(line, sizeof line, pipe.get()) == nullptr) return -1;
    return std::strtod(line, nullptr);
}

void BM_PythonJsonLoad(benchmark::State& state) {
    const auto& file = fixture().file(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        const double seconds = python_json_load_seconds(file.path);
        if (seconds < 0) {
            state.SkipWithError("python3 is not available");
            break;
        }
        state.SetIterationTime(seconds);
    }
    per_byte(state, file.bytes.size());
    state.SetLabel(shape_name(kShapes[static_cast<std::size_t>(state.range(0))]));
}
BENCHMARK(BM_PythonJsonLoad)->Apply(shapes)->UseManualTime()->Iterations(1);

void BM_Save(benchmark::State& state) {
    const auto& file = fixture().file(static_cast<int>(state.range(0)));
    JsonProjectRepository store(file.path);
    for (auto _ : state)
        store.save(file.changed);
    per_byte(state, file.bytes.size());
    state.SetLabel(shape_name(kShapes[static_cast<std::size_t>(state.range(0))]));
}
BENCHMARK(BM_Save)->Apply(shapes);

void BM_FirstSave(benchmark::State& state) {
    const auto& file = fixture().file(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        {
            JsonProjectRepository store(file.path);
            benchmark::DoNotOptimize(store.list_all());
            state.ResumeTiming();
            store.save(file.changed);
            state.PauseTiming();
        }
        state.ResumeTiming();
    }
    per_byte(state, file.bytes.size());
    state.SetLabel(shape_name(kShapes[static_cast<std::size_t>(state.range(0))]));
}
BENCHMARK(BM_FirstSave)->Apply(shapes);

// Writes `bytes` to `fd` with plain system calls.
void write_all(int fd, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n <= 0) break;
        done += static_cast<std::size_t>(n);
    }
}

void BM_PlainWriteAndSync(benchmark::State& state) {
    const auto& file = fixture().file(static_cast<int>(state.range(0)));
    const fs::path target = file.path.parent_path() / "plain.json";
    for (auto _ : state) {
        const int fd = ::open(target.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        write_all(fd, file.bytes);
        ::fsync(fd);
        ::close(fd);
    }
    per_byte(state, file.bytes.size());
    state.SetLabel(shape_name(kShapes[static_cast<std::size_t>(state.range(0))]));
}
BENCHMARK(BM_PlainWriteAndSync)->Apply(shapes);

void BM_DurableWriteFloor(benchmark::State& state) {
    const auto& file = fixture().file(static_cast<int>(state.range(0)));
    const fs::path folder = file.path.parent_path();
    const fs::path temporary = folder / "floor.json.tmp";
    const fs::path target = folder / "floor.json";
    for (auto _ : state) {
        const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        write_all(fd, file.bytes);
        ::fsync(fd);
        ::close(fd);
        ::rename(temporary.c_str(), target.c_str());
        const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        ::fsync(dir);
        ::close(dir);
    }
    per_byte(state, file.bytes.size());
    state.SetLabel(shape_name(kShapes[static_cast<std::size_t>(state.range(0))]));
}
BENCHMARK(BM_DurableWriteFloor)->Apply(shapes);

}  // namespace
