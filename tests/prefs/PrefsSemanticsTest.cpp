// What every preference store must do, run on the memory store, the SQLite store, and the
// SQLite store closed and reopened between writing and reading.
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "TempDir.h"
#include "platform/prefs/MemoryPrefsBackend.h"
#include "platform/prefs/SqlitePrefsBackend.h"

namespace fr {
namespace {

// Runs the same write scripts and expected reads against three kinds of store through gtest's
// typed tests. A test opens a numbered backend from its store type, writes through the
// PrefsBackend interface, lets ReadBack reopen it where the type asks for that, and passes each
// expectation to Check. The store types share no base interface; the fixture relies on each having
// Open, errors and kReopen. Errors gathered during a test must still be empty at teardown.
struct MemoryStore {
  static constexpr bool kReopen = false;
  // The number is ignored: each call gives a new, empty store, so reopening this kind would lose
  // what was written.
  std::unique_ptr<PrefsBackend> Open(int) { return std::make_unique<MemoryPrefsBackend>(); }
  // Nothing fills this; it is here so the fixture's teardown compiles for this type too.
  std::vector<std::string> errors;
};

struct SqliteStore {
  static constexpr bool kReopen = false;
  // The number picks the file: the same one reaches the same data again, another starts a separate
  // store. The error callback captures this object, so it must outlive the backends it opens; it
  // does, being a fixture member while they are locals of the test body.
  std::unique_ptr<PrefsBackend> Open(int n) {
    SqlitePrefsOptions options;
    options.onError = [this](const std::string& m) { errors.push_back(m); };
    return std::make_unique<SqlitePrefsBackend>(dir / ("prefs" + std::to_string(n) + ".sqlite"), options);
  }
  test::TempDir dir;
  std::vector<std::string> errors;
};

struct ReopenedSqliteStore : SqliteStore {
  // Hides the inherited constant. The fixture reads it through the concrete store type, so this
  // value wins without anything being virtual.
  static constexpr bool kReopen = true;
};

// One step of a script. The int counts only for Int and the string only for String; Clear ignores
// the key as well.
struct Write {
  enum Op { Int, String, Delete, Clear } op;
  std::string key;
  int i = 0;
  std::string s;
};
Write SetI(std::string key, int v) { return {Write::Int, std::move(key), v, {}}; }
Write SetS(std::string key, std::string v) { return {Write::String, std::move(key), 0, std::move(v)}; }
Write Del(std::string key) { return {Write::Delete, std::move(key), 0, {}}; }
Write Clear() { return {Write::Clear, {}, 0, {}}; }

// What reading a key must give: its int, its string, or neither (absent).
struct Expect {
  std::string key;
  // At most one of the two optionals is set, because a key holds one kind of value at a time.
  std::optional<int> asInt;
  std::optional<std::string> asString;
};
Expect IsInt(std::string key, int v) { return {std::move(key), v, std::nullopt}; }
Expect IsString(std::string key, std::string v) { return {std::move(key), std::nullopt, std::move(v)}; }
Expect Absent(std::string key) { return {std::move(key), std::nullopt, std::nullopt}; }

struct Case {
  const char* name;
  std::vector<Write> writes;
  std::vector<Expect> expects;
};

const std::string kLong(20000, 'x');

// Built once on first use and shared by all three store types. Order within a script matters: in
// the change of kind case, k goes int 1, string "1", int 1, which would expose a store that skips
// the last write because it matches an earlier int.
const std::vector<Case>& Cases() {
  static const std::vector<Case> cases = {
      {"absent key reads the default", {}, {Absent("SelectedLevel"), Absent("")}},
      {"int round trip", {SetI("STORECOINS", 1500)}, {IsInt("STORECOINS", 1500)}},
      {"string round trip", {SetS("IsRated", "true")}, {IsString("IsRated", "true")}},
      {"int replaces string", {SetS("Repairer", "True"), SetI("Repairer", 1)}, {IsInt("Repairer", 1)}},
      {"string replaces int", {SetI("Repairer", 1), SetS("Repairer", "True")}, {IsString("Repairer", "True")}},
      {"last write wins", {SetI("Gold", 1), SetI("Gold", 2), SetI("Gold", 3)}, {IsInt("Gold", 3)}},
      {"same value again after a change of kind",
       {SetI("k", 1), SetS("k", "1"), SetI("k", 1), SetS("s", "a"), SetI("s", 0), SetS("s", "a")},
       {IsInt("k", 1), IsString("s", "a")}},
      {"rewriting the same value keeps it", {SetI("Sound", 0), SetI("Sound", 0)}, {IsInt("Sound", 0)}},
      {"extreme ints",
       {SetI("min", INT_MIN), SetI("max", INT_MAX), SetI("minus", -1), SetI("zero", 0)},
       {IsInt("min", INT_MIN), IsInt("max", INT_MAX), IsInt("minus", -1), IsInt("zero", 0)}},
      {"empty string is a value, not absence",
       {SetS("GameVideoFileName_1", "")},
       {IsString("GameVideoFileName_1", "")}},
      {"utf-8, quotes and long strings",
       {SetS("name", "Ünïcødé ✓ 'quoted' \"x\""), SetS("long", kLong)},
       {IsString("name", "Ünïcødé ✓ 'quoted' \"x\""), IsString("long", kLong)}},
      {"keys are matched exactly",
       {SetI("Sound", 0), SetI("sound", 1), SetI("Sound ", 2), SetI("", 3), SetI("ключ", 4)},
       {IsInt("Sound", 0), IsInt("sound", 1), IsInt("Sound ", 2), IsInt("", 3), IsInt("ключ", 4), Absent("SOUND")}},
      {"delete removes only that key",
       {SetI("a", 1), SetS("b", "x"), Del("a"), Del("never written")},
       {Absent("a"), IsString("b", "x"), Absent("never written")}},
      {"a deleted key can be written again", {SetI("a", 1), Del("a"), SetS("a", "back")}, {IsString("a", "back")}},
      {"clear removes everything before it, not after",
       {SetI("a", 1), SetS("b", "x"), Clear(), SetI("c", 5), Clear(), SetS("d", "kept")},
       {Absent("a"), Absent("b"), Absent("c"), IsString("d", "kept")}},
  };
  return cases;
}

template <class Store>
class PrefsSemanticsTest : public testing::Test {
 protected:
  // The streamed message is evaluated only when the check fails, so front() is never called on an
  // empty list.
  void TearDown() override { EXPECT_TRUE(store.errors.empty()) << store.errors.front(); }

  // The store to read from after writing to `prefs`: the same one, or the file reopened.
  void ReadBack(std::unique_ptr<PrefsBackend>& prefs, int n) {
    if constexpr (Store::kReopen) {
      // Closes the old store before the file is opened again; assigning straight away would open
      // the second while the first was still alive. The number must be the one the store was first
      // opened with.
      prefs.reset();
      prefs = store.Open(n);
    }
  }

  Store store;
};

using Stores = testing::Types<MemoryStore, SqliteStore, ReopenedSqliteStore>;
TYPED_TEST_SUITE(PrefsSemanticsTest, Stores);

// Reads the key both ways, so a value of the other kind must give the caller's default. For
// IsInt("k", 1) the key exists, GetInt gives 1 and GetString gives "<default>"; an absent key
// gives both defaults. The two default values must not be ones a test stores, or a missing value
// would pass as a stored one.
void Check(const PrefsBackend& prefs, const Expect& e) {
  constexpr int kNoInt = -424242;
  const std::string kNoString = "<default>";
  SCOPED_TRACE("key '" + e.key + "'");
  EXPECT_EQ(prefs.HasKey(e.key), e.asInt.has_value() || e.asString.has_value());
  EXPECT_EQ(prefs.GetInt(e.key, kNoInt), e.asInt.value_or(kNoInt));
  EXPECT_EQ(prefs.GetString(e.key, kNoString), e.asString.value_or(kNoString));
}

TYPED_TEST(PrefsSemanticsTest, WritesThenReads) {
  int n = 0;
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.name);
    // A new number for each case keeps the SQLite cases in separate files, so nothing carries over
    // between them. The explicit this is required because the fixture is a template base whose
    // members are not found by plain name.
    std::unique_ptr<PrefsBackend> prefs = this->store.Open(++n);
    for (const Write& w : c.writes) {
      switch (w.op) {
        case Write::Int:
          prefs->SetInt(w.key, w.i);
          break;
        case Write::String:
          prefs->SetString(w.key, w.s);
          break;
        case Write::Delete:
          prefs->DeleteKey(w.key);
          break;
        case Write::Clear:
          prefs->DeleteAll();
          break;
      }
    }
    this->ReadBack(prefs, n);
    for (const Expect& e : c.expects) Check(*prefs, e);
  }
}

TYPED_TEST(PrefsSemanticsTest, ManyKeysKeepTheirOwnValues) {
  std::unique_ptr<PrefsBackend> prefs = this->store.Open(0);
  constexpr int kKeys = 300;
  for (int i = 0; i < kKeys; ++i) {
    const std::string key = std::to_string(i) + "_Complete";
    // Odd numbers hold ints and even ones strings, so 5 stores 35 and 4 stores "v4".
    if (i % 2) {
      prefs->SetInt(key, i * 7);
    } else {
      prefs->SetString(key, "v" + std::to_string(i));
    }
  }
  // Removes 100 of the 300 keys, ints and strings alike, since multiples of 3 are both odd and
  // even.
  for (int i = 0; i < kKeys; i += 3) prefs->DeleteKey(std::to_string(i) + "_Complete");
  this->ReadBack(prefs, 0);
  for (int i = 0; i < kKeys; ++i) {
    const std::string key = std::to_string(i) + "_Complete";
    // Deletion is tested before parity: 3 is odd but was removed, so it must read as absent and
    // not as 21.
    if (i % 3 == 0) {
      Check(*prefs, Absent(key));
    } else if (i % 2) {
      Check(*prefs, IsInt(key, i * 7));
    } else {
      Check(*prefs, IsString(key, "v" + std::to_string(i)));
    }
  }
}

}  // namespace
}  // namespace fr
