// Cost of the preference store per call, on the SQLite file the game uses.
//
// A write commits one transaction and syncs the write-ahead journal before returning, so its
// time is mostly the disk's sync time: run with TMPDIR on the disk that matters (a tmpfs /tmp
// makes syncs free and the figure meaningless). Times are wall-clock, as the main thread waits.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "platform/prefs/MemoryPrefsBackend.h"
#include "platform/prefs/SqlitePrefsBackend.h"

namespace {

using fr::SqlitePrefsBackend;

// A fresh folder under TMPDIR (or /tmp), removed afterwards.
class BenchDir {
 public:
  BenchDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "flock-bench-prefs-XXXXXX").string();
    if (mkdtemp(pattern.data())) path_ = pattern;
  }
  ~BenchDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  BenchDir(const BenchDir&) = delete;
  BenchDir& operator=(const BenchDir&) = delete;
  std::filesystem::path File() const { return path_ / SqlitePrefsBackend::kFileName; }

 private:
  std::filesystem::path path_;
};

// A store holding about as many keys as a player's store after a few weeks of play.
void FillLikeAPlayer(fr::PrefsBackend& prefs) {
  for (int level = 1; level <= 40; ++level) {
    for (const char* page : {"_Start", "_Complete", "_Fail"}) prefs.SetInt(std::to_string(level) + page, 1);
  }
  for (int i = 1; i <= 18; ++i) prefs.SetInt("Player" + std::to_string(i), i % 2);
  prefs.SetString("IsGotWelcomeGift", "true");
  prefs.SetString("GameVideoFileName_1", "promo_video_1.mp4");
  prefs.SetInt("STORECOINS", 12500);
  prefs.SetInt("SelectedLevel", 41);
}

bool CheckOpen(benchmark::State& state, const SqlitePrefsBackend& prefs) {
  if (prefs.IsPersistent()) return true;
  state.SkipWithError("the store did not open for writing");
  return false;
}

void BM_SqliteSetInt(benchmark::State& state) {
  BenchDir dir;
  SqlitePrefsBackend prefs(dir.File());
  if (!CheckOpen(state, prefs)) return;
  FillLikeAPlayer(prefs);
  int coins = 0;
  for (auto _ : state) prefs.SetInt("STORECOINS", ++coins);  // a new value each time: a real write
  state.SetLabel("in " + dir.File().parent_path().parent_path().string());
}

void BM_SqliteSetString(benchmark::State& state) {
  BenchDir dir;
  SqlitePrefsBackend prefs(dir.File());
  if (!CheckOpen(state, prefs)) return;
  FillLikeAPlayer(prefs);
  int n = 0;
  for (auto _ : state) prefs.SetString("GameVideoFileName_1", "promo_video_" + std::to_string(++n) + ".mp4");
}

void BM_SqliteSetIntUnchanged(benchmark::State& state) {
  // The pages set "Player1" to 1 every time they are built; the file already holds it.
  BenchDir dir;
  SqlitePrefsBackend prefs(dir.File());
  if (!CheckOpen(state, prefs)) return;
  FillLikeAPlayer(prefs);
  for (auto _ : state) prefs.SetInt("Player1", 1);
}

void BM_SqliteGetInt(benchmark::State& state) {
  BenchDir dir;
  SqlitePrefsBackend prefs(dir.File());
  if (!CheckOpen(state, prefs)) return;
  FillLikeAPlayer(prefs);
  for (auto _ : state) benchmark::DoNotOptimize(prefs.GetInt("SelectedLevel", 1));
}

void BM_SqliteGetString(benchmark::State& state) {
  BenchDir dir;
  SqlitePrefsBackend prefs(dir.File());
  if (!CheckOpen(state, prefs)) return;
  FillLikeAPlayer(prefs);
  for (auto _ : state) benchmark::DoNotOptimize(prefs.GetString("IsGotWelcomeGift", "false"));
}

void BM_SqliteOpen(benchmark::State& state) {
  // Start-up: opening the file and loading every key.
  BenchDir dir;
  {
    SqlitePrefsBackend prefs(dir.File());
    if (!CheckOpen(state, prefs)) return;
    FillLikeAPlayer(prefs);
  }
  for (auto _ : state) {
    SqlitePrefsBackend prefs(dir.File());
    benchmark::DoNotOptimize(prefs.GetInt("SelectedLevel", 1));
  }
}

void BM_MemorySetInt(benchmark::State& state) {
  fr::MemoryPrefsBackend prefs;
  FillLikeAPlayer(prefs);
  int coins = 0;
  for (auto _ : state) prefs.SetInt("STORECOINS", ++coins);
}

// Medians over repetitions, so one slow sync of the disk does not set the figure.
#define FLOCK_PREFS_BENCH(fn) \
  BENCHMARK(fn)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond)

FLOCK_PREFS_BENCH(BM_SqliteSetInt);
FLOCK_PREFS_BENCH(BM_SqliteSetString);
FLOCK_PREFS_BENCH(BM_SqliteSetIntUnchanged);
FLOCK_PREFS_BENCH(BM_SqliteGetInt);
FLOCK_PREFS_BENCH(BM_SqliteGetString);
FLOCK_PREFS_BENCH(BM_SqliteOpen);
FLOCK_PREFS_BENCH(BM_MemorySetInt);

}  // namespace

BENCHMARK_MAIN();
