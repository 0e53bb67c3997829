// How long the message load takes for a usual file and for a huge one. The load stops after
// the 1000th entry, so both should cost about the same.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "core/Messages.h"

namespace {

std::filesystem::path BenchFolder(const std::string& name) {
  auto folder = std::filesystem::temp_directory_path() /
                ("tarvoni-bench-" + name + "-" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  return folder;
}

const std::string Line = "Ma is jó napom lesz, mert tudom, hogy képes vagyok rá.\n";

void WriteLines(const std::filesystem::path& file, std::size_t lineCount) {
  std::ofstream out(file, std::ios::binary);
  for (std::size_t line = 0; line < lineCount; ++line) out << Line;
}

// LoadMessages reads from the current folder, so the working directory moves to the temporary one
// for the loop and back before that folder is deleted.
void LoadFrom(benchmark::State& state, const std::string& name, std::size_t lineCount) {
  auto folder = BenchFolder(name);
  WriteLines(folder / "Tarvoni.txt", lineCount);
  auto previous = std::filesystem::current_path();
  std::filesystem::current_path(folder);
  for (auto _ : state) {
    // The splitter stores from MessageCount on: after a full load that is 999, so without this
    // release the next load would store one entry and stop.
    ReleaseMessages();
    LoadMessages();
    benchmark::DoNotOptimize(MessageCount);
  }
  // MessageCount is the number of entries minus one, so 999 is reported as 1000.
  state.counters["entries"] = MessageCount + 1;
  std::filesystem::current_path(previous);
  std::filesystem::remove_all(folder);
}

void BM_LoadThousandLines(benchmark::State& state) { LoadFrom(state, "1000", 1000); }
void BM_LoadHundredMegabytes(benchmark::State& state) {
  // size() counts UTF-8 bytes, 58 here, so 100 MiB holds about 1.8 million lines.
  LoadFrom(state, "100mb", (100u << 20) / Line.size());
}

BENCHMARK(BM_LoadThousandLines)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LoadHundredMegabytes)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
