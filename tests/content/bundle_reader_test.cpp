/*
 * Checks that a bundle read in slices comes out the same as one read in a single call. A zip is
 * built in memory from kEntries, a BundleReader is stepped with a byte budget until it is done,
 * and Take then hands over the bundle or the error, to be set against what Bundle::FromBytes makes
 * of the same bytes. Other tests damage an entry, break the zip's structure or claim a false size
 * in the headers, and pin the error text.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ZipBytes.h"
#include "engine/content/Bundle.h"
#include "engine/content/BundleReader.h"
#include "engine/core/Log.h"
#include "tests/support/TestSupport.h"

namespace {

using Entries = std::vector<std::pair<std::string, std::string>>;

// The product is reduced modulo 251 before the seed is added, so the bytes repeat only after 251
// places; with seed 'a' (97) they start 97, 128.
std::string Pattern(std::size_t size, char seed) {
  std::string s(size, '\0');
  for (std::size_t i = 0; i < size; ++i) s[i] = static_cast<char>(seed + i * 31 % 251);
  return s;
}

const Entries kEntries = {{"scenes/level.json", "{\"objects\": []}"},
                          {"empty.txt", ""},
                          {"Atlases/big.png", Pattern(40000, 'a')},
                          {"note.txt", "last"}};

// Steps a reader with `budget` until it is done; the number of steps it took.
int StepsToEnd(engine::BundleReader& reader, std::size_t budget) {
  int steps = 0;
  while (!reader.done()) {
    ++steps;
    // True means the reader has finished, whether well or with an error. The finishing step is
    // counted too, and a reader that is already done gives 0.
    if (reader.Step(budget)) break;
  }
  return steps;
}

// The offset of an entry's data in a StoredZip: after each local header (30 bytes and the name).
std::size_t DataOffset(const Entries& entries, std::size_t index) {
  // For index 3 the entries before it take 62, 39 and 40,045 bytes, so its header starts at 40,146
  // and its data 38 bytes later, at 40,184.
  std::size_t at = 0;
  for (std::size_t i = 0; i < index; ++i)
    at += 30 + entries[i].first.size() + entries[i].second.size();
  return at + 30 + entries[index].first.size();
}

}  // namespace

struct ReaderBudget {
  std::size_t budget;
  int minSteps, maxSteps;
};

std::string BudgetText(std::size_t budget) {
  return budget == static_cast<std::size_t>(-1) ? "Unlimited" : std::to_string(budget);
}

// GoogleTest finds this by argument-dependent lookup, so it must stay in the same namespace as
// ReaderBudget.
void PrintTo(const ReaderBudget& c, std::ostream* os) {
  *os << "budget " << BudgetText(c.budget) << ": " << c.minSteps << " to " << c.maxSteps
      << " steps";
}

class BundleReaderSlices : public ::testing::TestWithParam<ReaderBudget> {};

// The step count is held to a range, not an exact number. With a budget of 8192, four steps cover
// only 32,768 bytes, so the least is 5. A budget of 0 must still get the reader to its end, or
// StepsToEnd would never return.
TEST_P(BundleReaderSlices, GivesWhatFromBytesGivesInAboutBytesOverBudgetSteps) {
  const auto [budget, minSteps, maxSteps] = GetParam();
  const std::string bytes = content_test::StoredZip(kEntries);
  engine::BundleReader reader(bytes, "level.bundle");
  const int steps = StepsToEnd(reader, budget);
  EXPECT_GE(steps, minSteps);
  EXPECT_LE(steps, maxSteps);
  std::string error;
  auto bundle = reader.Take(&error);
  ASSERT_NE(bundle, nullptr) << error;
  EXPECT_EQ(bundle->name(), "level");
  EXPECT_EQ(bundle->label(), "level.bundle");
  auto whole = engine::Bundle::FromBytes(bytes, "level.bundle", &error);
  ASSERT_NE(whole, nullptr) << error;
  EXPECT_EQ(bundle->AllAssetNames(), whole->AllAssetNames());
  engine::Log log;
  for (const auto& [name, data] : kEntries) {
    if (name.rfind("scenes/", 0) == 0) continue;
    // Assets are asked for without their extension: Atlases/big.png is loaded as Atlases/big. The
    // entry empty.txt must give an asset with no bytes, not null.
    const std::string stem = name.substr(0, name.rfind('.'));
    auto asset = bundle->LoadAsset(stem, engine::AssetType::Bytes, log);
    ASSERT_NE(asset, nullptr) << name;
    EXPECT_EQ(asset->bytes(), data) << name;
  }
  EXPECT_TRUE(bundle->HasScene("level"));
}

// 40,021 bytes of entries in all.
INSTANTIATE_TEST_SUITE_P(
    Table, BundleReaderSlices,
    ::testing::Values(ReaderBudget{static_cast<std::size_t>(-1), 1, 1}, ReaderBudget{1 << 20, 1, 1},
                      ReaderBudget{8192, 5, 7}, ReaderBudget{1000, 40, 43},
                      ReaderBudget{0, 2000, 50000}),
    testsupport::NameBy([](const ReaderBudget& c) { return "Budget" + BudgetText(c.budget); }));

TEST(BundleReader, ADamagedLastEntryIsFoundAtItsSliceWithTheSameErrorAsAtOnce) {
  std::string bytes = content_test::StoredZip(kEntries);
  bytes[DataOffset(kEntries, 3)] ^= 0x5a;  // "last" no longer matches its checksum
  std::string atOnce;
  EXPECT_EQ(engine::Bundle::FromBytes(bytes, "bad.bundle", &atOnce), nullptr);
  EXPECT_EQ(atOnce.rfind("bad.bundle: not a usable bundle: entry \"note.txt\" is damaged", 0), 0u)
      << atOnce;

  engine::BundleReader reader(bytes, "bad.bundle");
  // This budget runs out inside the 40,000-byte entry, ahead of the damaged one.
  EXPECT_FALSE(reader.Step(8192));  // the first entries read well
  StepsToEnd(reader, 8192);
  std::string sliced;
  EXPECT_EQ(reader.Take(&sliced), nullptr);
  EXPECT_EQ(sliced, atOnce);
}

TEST(BundleReader, StructureFaultsAreRefusedAtTheFirstStep) {
  const std::string good = content_test::StoredZip(kEntries);
  struct Case {
    const char* what;
    std::string bytes;
    const char* error;
  };
  const std::vector<Case> cases = {
      {"truncated", good.substr(0, good.size() / 2), "(truncated or not a zip file)"},
      {"not a zip", "plain text", "(truncated or not a zip file)"},
      {"empty zip", content_test::StoredZip({}), "it holds nothing"},
      {"unsafe name", content_test::StoredZip({{"../x.txt", "x"}}),
       "refused entry name \"../x.txt\""},
      {"duplicate entry", content_test::StoredZip({{"a.txt", "1"}, {"a.txt", "2"}}),
       "two entries have the same name"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    engine::BundleReader reader(c.bytes, "x.bundle");
    // One byte of budget must be enough to finish, so these faults may not wait until entry data
    // has been read. The refusal itself comes out of Take.
    EXPECT_TRUE(reader.Step(1));
    std::string error;
    EXPECT_EQ(reader.Take(&error), nullptr);
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
    EXPECT_EQ(error.rfind("x.bundle: not a usable bundle: ", 0), 0u) << error;
  }
}

TEST(BundleReader, AnEntryWhoseSizeIsNotItsHeadersIsDamaged) {
  std::string error;
  // The same entry under honest headers opens.
  EXPECT_NE(
      engine::Bundle::FromBytes(content_test::DeflatedZipClaiming("Data/e.txt", "hello world", 11),
                                "ok.bundle", &error),
      nullptr)
      << error;
  // 11 bytes under headers that give 60 MB: the reader once took them, keeping room for 60 MB.
  EXPECT_EQ(engine::Bundle::FromBytes(
                content_test::DeflatedZipClaiming("Data/e.txt", "hello world", 60u << 20),
                "claims.bundle", &error),
            nullptr);
  // 60u << 20 is 60 * 1,048,576 = 62,914,560, the size the message must quote.
  EXPECT_EQ(error,
            "claims.bundle: not a usable bundle: entry \"Data/e.txt\" is damaged: it holds 11 "
            "bytes, its header says 62914560");
}
