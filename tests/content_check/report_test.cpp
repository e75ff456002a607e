// The report: one line per finding in finding order, each once, errors first and the warnings
// apart under their count.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "tests/support/TestSupport.h"
#include "tools/content-check/Report.h"

namespace {

// Print writes to a C stream, so the text goes through a file in a temporary folder. The stream
// must be closed before reading, or buffered text could be missing.
std::string Printed(const contentcheck::Report& report) {
  testsupport::TempDir dir{"content-check-report"};
  const auto path = dir / "out.txt";
  std::FILE* out = std::fopen(path.string().c_str(), "w");
  report.Print(out);
  std::fclose(out);
  return testsupport::ReadFile(path);
}

TEST(ContentCheckReport, ListsEachFindingOnceErrorsFirstThenWarningsUnderTheirCount) {
  contentcheck::Report report;
  // The warning is added first, yet must be printed last.
  report.Warning("content/art/shared/sun.svg: sprite \"shared/sun\" is used by nothing");
  report.Error("a.json", "Tree", "SpriteRenderer.sprite", "no such sprite \"x/y\"");
  report.Error("a.json", "Tree", "SpriteRenderer.sprite", "no such sprite \"x/y\"");
  report.Error("b.json", "", "", "malformed JSON");
  // Three Error calls give 2 errors because the repeated one is dropped. A single warning takes
  // the singular, and the colon appears only when a list follows.
  EXPECT_EQ(Printed(report),
            "error: a.json: Tree: SpriteRenderer.sprite: no such sprite \"x/y\"\n"
            "error: b.json: malformed JSON\n"
            "2 errors\n"
            "1 warning:\n"
            "  warning: content/art/shared/sun.svg: sprite \"shared/sun\" is used by nothing\n");
}

TEST(ContentCheckReport, ACleanRunSaysSo) {
  EXPECT_EQ(Printed(contentcheck::Report()), "0 errors\n0 warnings\n");
}

}  // namespace
