/*
 * Covers the values a player keeps between runs: integers and booleans in the preferences,
 * integers in the secure store, JSON text, and the Saved wrappers on top of them. Many tests write
 * through one layer and read through a lower one, which fixes the stored form itself; a changed
 * key suffix or encoding would make existing saves unreadable. In the wrappers, Get returns what
 * is in memory, Value loads the entry on first use, and SetValue changes the value and writes it
 * at once if saveOnChange is set.
 */
#include <gtest/gtest.h>

#include <climits>

#include "engine/core/LogCapture.h"
#include "engine/scene/World.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/Prefs.h"
#include "engine/testing/ReadOnlyDatabase.h"
#include "engine/testing/TempFolder.h"
#include "engine/text/DateTime.h"
#include "shell/saved/CloudSaveIOS.h"
#include "shell/saved/PlayerPrefsX.h"
#include "shell/saved/SavedBool.h"
#include "shell/saved/SavedDateTime.h"
#include "shell/saved/SavedFloat.h"
#include "shell/saved/SavedInt.h"
#include "shell/saved/SavedString.h"
#include "shell/saved/SerializableVector3.h"
#include "shell/utilities/UsefulExtensions.h"

using engine::PlayerPrefs;
using shell::CloudSaveIOS;
using shell::PlayerPrefsX;

namespace {

// Every test gets its own world, and with it empty in-memory stores.
class SavedValues : public ::testing::Test {
 protected:
  engine::World world;
  engine::LogCapture log;
};

struct Progress {
  int level = 0;
  std::string name;
};
// Names the members that go into the JSON object, so a member left out here would not be saved.
ENGINE_JSON_RECORD(Progress, level, name)

}  // namespace

TEST_F(SavedValues, BooleansAreOneOrZero) {
  EXPECT_TRUE(PlayerPrefsX::SetBool("SoundEnabledPref", true));
  EXPECT_EQ(PlayerPrefs::GetInt("SoundEnabledPref", -1), 1);
  EXPECT_TRUE(PlayerPrefsX::GetBool("SoundEnabledPref", false));
  PlayerPrefsX::SetBool("SoundEnabledPref", false);
  EXPECT_EQ(PlayerPrefs::GetInt("SoundEnabledPref", -1), 0);
  EXPECT_TRUE(PlayerPrefsX::GetBool("Missing", true));
  EXPECT_FALSE(PlayerPrefsX::GetBool("Missing", false));
  // Just 1 reads as true. The entry exists, so the default of true does not apply and 2 reads as
  // false.
  EXPECT_TRUE(PlayerPrefs::SetInt("Odd", 2).ok());
  EXPECT_FALSE(PlayerPrefsX::GetBool("Odd", true));
}

TEST_F(SavedValues, SetBoolReportsItsOwnWriteNotAnEarlierSave) {
  TempFolder folder;
  const auto file = folder.path() / "prefs.db";
  // Creates the database while the file can still be written; opening it read-only later needs
  // something to open.
  EXPECT_TRUE(engine::PrefsStore::Open(file).value()->SetInt("x", 1).ok());
  ASSERT_TRUE(MakeDatabaseReadOnly(file));
  auto opened = engine::PrefsStore::Open(file);
  ASSERT_TRUE(opened.ok());
  engine::Prefs::Current().Use(std::move(opened).value(), nullptr);
  // The store accepts the change in memory, and the failure appears at the Save that follows.
  EXPECT_TRUE(PlayerPrefs::SetInt("x", 2).ok());
  ASSERT_FALSE(PlayerPrefs::Save().ok());  // an earlier save failed
  EXPECT_TRUE(PlayerPrefsX::SetBool("HapticEnabledPref", true)) << "this write itself was taken";
  EXPECT_TRUE(PlayerPrefsX::GetBool("HapticEnabledPref", false));
}

TEST_F(SavedValues, LongsAreTwoSignedWords) {
  struct Case {
    int64_t value;
    int low;
    int high;
  };
  const Case cases[] = {
      {-1, -1, -1},
      {int64_t{1} << 32, 0, 1},
      {0xFFFFFFFFLL, -1, 0},
      {123, 123, 0},
      {LLONG_MIN, 0, INT_MIN},
      {LLONG_MAX, -1, INT_MAX},
      {-(int64_t{1} << 32), 0, -1},
  };
  // The low word is stored as a signed int, so 4294967295 is kept as low -1 and high 0. Reading
  // must widen the low word without its sign, or the value would come back as -1.
  for (const Case& c : cases) {
    PlayerPrefsX::SetLong("TotalNetWorthPref", c.value);
    EXPECT_EQ(PlayerPrefs::GetInt("TotalNetWorthPref_lowBits"), c.low) << c.value;
    EXPECT_EQ(PlayerPrefs::GetInt("TotalNetWorthPref_highBits"), c.high) << c.value;
    EXPECT_EQ(PlayerPrefsX::GetLong("TotalNetWorthPref", 7), c.value);
  }
  EXPECT_EQ(PlayerPrefsX::GetLong("UsedCashPref", -1), -1);
  // Nothing is stored under this key, so both halves come from the default: high 1280 and low 0
  // for 5 times 2^40.
  EXPECT_EQ(PlayerPrefsX::GetLong("UsedCashPref", int64_t{5} << 40), int64_t{5} << 40);
  // A missing half takes the default's half.
  EXPECT_TRUE(PlayerPrefs::SetInt("Half_lowBits", 9).ok());
  // The stored 9 supplies the low half and the default supplies 3 as the high half, which gives
  // 12884901897.
  EXPECT_EQ(PlayerPrefsX::GetLong("Half", int64_t{3} << 32), (int64_t{3} << 32) + 9);
}

TEST_F(SavedValues, SecureIntegers) {
  // A missing entry reads as -1 without a log line, so -1 alone does not say whether anything was
  // stored.
  EXPECT_EQ(CloudSaveIOS::CloudReadInt("CoinsCount"), -1);
  EXPECT_TRUE(log.Lines().empty());
  ASSERT_TRUE(CloudSaveIOS::CloudWriteInt("CoinsCount", 300));
  EXPECT_EQ(CloudSaveIOS::CloudReadInt("CoinsCount"), 300);
  // The secure store holds the number as decimal text, which is why the next cases can feed it
  // arbitrary strings.
  EXPECT_EQ(engine::Prefs::Current().Secure().Get("CoinsCount").value(), "300");
  EXPECT_TRUE(CloudSaveIOS::CloudWriteInt("Negative", -5).ok());
  EXPECT_EQ(CloudSaveIOS::CloudReadInt("Negative"), -5);

  ASSERT_TRUE(engine::Prefs::Current().Secure().Set("Letters", "abc"));
  EXPECT_EQ(CloudSaveIOS::CloudReadInt("Letters"), -1);
  EXPECT_TRUE(log.Contains("----------------> ICloud read error <---------------"));
  // The error is logged, but the stored content must not appear in the log.
  EXPECT_FALSE(log.Contains("abc"));
}

TEST_F(SavedValues, SecureIntegerTexts) {
  // White space around the number and a single sign are accepted. A second sign, inner spaces,
  // trailing letters, hex, fractions and values outside int give -1. The minimum is written as
  // -2147483647 - 1 because 2147483648 is not an int literal.
  const std::pair<const char*, int> cases[] = {
      {"42", 42},
      {" 42 ", 42},
      {"+7", 7},
      {"-5", -5},
      {"\t\v3\f\r\n", 3},
      {"2147483647", 2147483647},
      {"-2147483648", -2147483647 - 1},
      {"+-5", -1},
      {"-+5", -1},
      {"--5", -1},
      {"12abc", -1},
      {"1 2", -1},
      {"2147483648", -1},
      {"+", -1},
      {"0x10", -1},
      {"4.0", -1},
  };
  for (const auto& [text, expected] : cases) {
    ASSERT_TRUE(engine::Prefs::Current().Secure().Set("Entry", text));
    EXPECT_EQ(CloudSaveIOS::CloudReadInt("Entry"), expected) << '"' << text << '"';
  }
}

TEST_F(SavedValues, UnreadableSecureIntegerIsNotTakenAsMissing) {
  // CloudTryReadInt has three outcomes: a number, success with an empty optional for a missing
  // entry, and an error when the store cannot be read.
  auto missing = CloudSaveIOS::CloudTryReadInt("CoinsCount");
  ASSERT_TRUE(missing.ok());
  EXPECT_FALSE(missing.value().has_value());

  EXPECT_TRUE(CloudSaveIOS::CloudWriteInt("CoinsCount", 1250).ok());
  engine::Prefs::Current().Secure().SimulateFailure(true);
  auto failed = CloudSaveIOS::CloudTryReadInt("CoinsCount");
  EXPECT_FALSE(failed.ok());
  // CloudReadInt folds the failure into the same -1 as a missing entry. A caller that would
  // replace a missing balance with a starting one must use CloudTryReadInt, or it could overwrite
  // 1250.
  EXPECT_EQ(CloudSaveIOS::CloudReadInt("CoinsCount"), -1);
  EXPECT_TRUE(log.Contains("ICloud read error"));

  EXPECT_FALSE(CloudSaveIOS::CloudWriteInt("CoinsCount", 300));
  EXPECT_TRUE(log.Contains("----------------> ICloud write error <---------------"));
  EXPECT_FALSE(log.Contains("1250"));
  engine::Prefs::Current().Secure().SimulateFailure(false);
  // The failed write of 300 left the earlier entry as it was.
  EXPECT_EQ(CloudSaveIOS::CloudReadInt("CoinsCount"), 1250);
}

TEST_F(SavedValues, DateTimeIsSavedAsUtcFileTime) {
  const engine::DateTime fallback(2024, 3, 5, 14, 7, 9, 42, engine::DateTimeKind::Utc);
  shell::SavedDateTime saved("LastCompleted", fallback, true);
  // Constructing the wrapper neither loads nor stores anything.
  EXPECT_FALSE(PlayerPrefs::HasKey("LastCompleted"));
  EXPECT_EQ(saved.Value(), fallback);
  // With saveOnChange the default is stored by the first read.
  EXPECT_EQ(PlayerPrefs::GetString("LastCompleted"), std::to_string(fallback.ToFileTimeUtc()));
  EXPECT_TRUE(log.Contains("get!!!!!"));

  // Written through at once because of saveOnChange, so a second wrapper on the same key finds the
  // new day.
  saved.SetValue(fallback.AddDays(1));
  shell::SavedDateTime reread("LastCompleted", engine::DateTime(), false);
  EXPECT_EQ(reread.Get(), engine::DateTime());  // Get never loads
  EXPECT_EQ(reread.Value(), fallback.AddDays(1));
  EXPECT_EQ(reread.Value().Kind(), engine::DateTimeKind::Utc);

  // The text is not a file time number, so the wrapper falls back to its default instead of
  // failing.
  EXPECT_TRUE(PlayerPrefs::SetString("Broken", "yesterday").ok());
  shell::SavedDateTime broken("Broken", fallback, false);
  EXPECT_EQ(broken.Value(), fallback);
}

TEST_F(SavedValues, JsonValuesAndTheirDefaults) {
  using shell::UsefulExtensions;
  UsefulExtensions::SaveClass("Progress", Progress{4, "Ann"});
  EXPECT_EQ(PlayerPrefs::GetString("Progress"), R"({"level":4,"name":"Ann"})");
  EXPECT_EQ(UsefulExtensions::GetClass("Progress", Progress{}).level, 4);
  // Single values are saved as JSON as well. A string therefore keeps its quotes in the
  // preferences and differs from one written with SetString.
  UsefulExtensions::SaveClass("Count", 12);
  EXPECT_EQ(PlayerPrefs::GetString("Count"), "12");
  UsefulExtensions::SaveClass("Text", std::string("hi"));
  EXPECT_EQ(PlayerPrefs::GetString("Text"), "\"hi\"");
  UsefulExtensions::SaveClass("Flag", true);
  EXPECT_EQ(PlayerPrefs::GetString("Flag"), "true");

  UsefulExtensions::SaveClass("Spot", shell::SerializableVector3(1, 2.5f, -3));
  EXPECT_EQ(PlayerPrefs::GetString("Spot"), R"({"X":1.0,"Y":2.5,"Z":-3.0})");
  // 2.5 is exact in binary, so it survives the trip through text and can be compared with ==.
  EXPECT_EQ(UsefulExtensions::GetClass("Spot", shell::SerializableVector3()).Get().y, 2.5f);

  EXPECT_EQ(UsefulExtensions::GetClass("Missing", 5), 5);
  EXPECT_TRUE(PlayerPrefs::SetString("Empty", "").ok());
  // An entry that is missing, empty or not valid JSON gives back the default passed in, here 5 and
  // below a Progress with level 9.
  EXPECT_EQ(UsefulExtensions::GetClass("Empty", 5), 5);
  EXPECT_TRUE(PlayerPrefs::SetString("Garbage", "{not json").ok());
  EXPECT_EQ(UsefulExtensions::GetClass("Garbage", Progress{9, "x"}).level, 9);
}

TEST_F(SavedValues, SavedObjectLoadsOnceAndNotifies) {
  int changes = 0;
  EXPECT_TRUE(PlayerPrefs::SetString("Obj", R"({"level":2,"name":"B"})").ok());
  // The callback counts changes, and loading the stored value counts as one.
  shell::SavedObject<Progress> saved("Obj", Progress{}, false, [&] { ++changes; });
  // Still the default, because Get does not touch the preferences.
  EXPECT_EQ(saved.Get().level, 0);
  EXPECT_EQ(saved.Value().level, 2);
  EXPECT_EQ(changes, 1);
  // The value is already loaded, so a second read neither loads nor notifies.
  saved.Value();
  EXPECT_EQ(changes, 1);
  saved.SetValue(Progress{3, "C"});
  EXPECT_EQ(changes, 2);
  EXPECT_EQ(PlayerPrefs::GetString("Obj"), R"({"level":2,"name":"B"})");  // no saveOnChange
  // Without saveOnChange the new value lives in memory until this call writes it.
  saved.Save();
  EXPECT_EQ(shell::UsefulExtensions::GetClass("Obj", Progress{}).level, 3);
}

// Each typed wrapper writes a typed entry; a new wrapper on the same key
// must read back what the old one wrote.
TEST_F(SavedValues, TypedWrappersReadBackWhatTheyWrite) {
  {
    // The inner block ends these wrappers before new ones are made on the same keys, so the values
    // below can come from the preferences alone.
    shell::SavedInt i("I", 0, true);
    shell::SavedFloat f("F", 0.0f, true);
    shell::SavedString s("S", "", true);
    shell::SavedBool b("B", false, true);
    i.SetValue(41);
    f.SetValue(2.5f);
    s.SetValue("text");
    b.SetValue(true);
  }
  EXPECT_EQ(PlayerPrefs::GetInt("I"), 41);
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("F"), 2.5f);
  EXPECT_EQ(PlayerPrefs::GetString("S"), "text");
  EXPECT_EQ(PlayerPrefs::GetInt("B"), 1);

  // The defaults differ from what was written, so a wrapper that failed to load would be noticed.
  shell::SavedInt i("I", -1);
  shell::SavedFloat f("F", -1.0f);
  shell::SavedString s("S", "default");
  shell::SavedBool b("B", false);
  EXPECT_EQ(i.Value(), 41);
  EXPECT_FLOAT_EQ(f.Value(), 2.5f);
  EXPECT_EQ(s.Value(), "text");
  EXPECT_TRUE(b.Value());

  // Values saved as JSON text by the shared saver still load.
  shell::UsefulExtensions::SaveClass("J", 17);
  // The entry holds the text "17", not a typed integer, so the wrapper has to fall back to parsing
  // JSON.
  shell::SavedInt j("J", 0);
  EXPECT_EQ(j.Value(), 17);
}

TEST_F(SavedValues, TypedWrapperOperators) {
  shell::SavedInt i("I", 7);
  // The arithmetic operators change the wrapper itself, even though the result is discarded here:
  // 7 becomes 10.
  i + 3;
  EXPECT_EQ(i.Value(), 10);
  (i - 4) * 2;
  // 10 - 4 is 6 and 6 * 2 is 12, so the subtraction returns the same wrapper and the chain works
  // on it, not on a copy.
  EXPECT_EQ(i.Value(), 12);
  i / 5;
  EXPECT_EQ(i.Value(), 2);
  // Dividing by zero sets the value to 0 instead of stopping the program.
  i / 0;
  EXPECT_EQ(i.Value(), 0);
  i.SetValue(-7);
  // Integer division cuts toward zero: -3.5 becomes -3, not -4.
  i / 2;
  EXPECT_EQ(i.Value(), -3);
  i.SetValue(INT_MAX);
  // Adding past INT_MAX wraps around. Plain signed overflow is undefined in C++, so the wrapper
  // must not rely on a bare int addition.
  i + 1;
  EXPECT_EQ(i.Value(), INT_MIN);
  EXPECT_TRUE(i == INT_MIN);
  // INT_MIN is -2^31, which a float holds exactly, so this comparison loses nothing.
  EXPECT_TRUE(static_cast<float>(INT_MIN) == i);
  shell::SavedInt other("Other", INT_MIN);
  // Wrappers compare by value; the keys differ here.
  EXPECT_TRUE(i == other);
  EXPECT_TRUE(i == i);
  other.SetValue(1);
  EXPECT_TRUE(i != other);
  EXPECT_EQ(other.ToString(), "1");
  EXPECT_EQ(other.GetHashCode(), std::hash<int>{}(1));

  shell::SavedString s("S", "ab");
  // Appends in place, like the integer operators.
  s + "cd";
  EXPECT_TRUE(s == "abcd");
  EXPECT_EQ(std::string(s), "abcd");

  shell::SavedFloat f("F", 1.5f);
  f * 2.0f;
  // 1.5 times 2 is exact in a float, so == is reliable here, and the text form below drops the
  // fraction.
  EXPECT_TRUE(f == 3.0f);
  EXPECT_EQ(f.ToString(), "3");

  shell::SavedBool b("B", true);
  // Capitalised, unlike the JSON form "true" that SaveClass writes.
  EXPECT_EQ(b.ToString(), "True");
}
