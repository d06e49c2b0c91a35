// The checker and the replay take their solutions from one place: for each level both give the
// same keys, or refuse it with the same reason. A level with no push to make is finished by the
// one step at which the game ends a level, or refused by both when the vehicle has none.
#include "leveldata/KeyFile.h"
#include "leveldata/ReplayPlan.h"
#include "tests/game/LevelFolder.h"
#include "tests/game/LevelPicture.h"
#include "tools/levelcheck/CheckLevel.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {
constexpr double ReplaySeconds = 10; // s the replay's solver may take

struct TAgreementCase {
  const char* Name;
  std::vector<std::string> Rows;
  std::string Keys;  // the keys both take; empty when both refuse the level
  std::string Error; // the reason both give when they refuse it
};

void PrintTo(const TAgreementCase& c, std::ostream* out) { *out << c.Name; }

const std::string NoStep =
    "every box is on a target, but the vehicle has no step to take, and the game ends a level only at a step";

const TAgreementCase AgreementCases[] = {
    {"OnePush", {"11111", "1*001", "1#001", "1@001", "11111"}, "U", ""},
    {"NoBoxesStepAhead", {"111", "1*1", "101", "111"}, "U", ""},
    {"NoBoxesStepBack", {"111", "101", "1*1", "111"}, "D", ""},
    {"NoBoxesStepAside", {"1111", "1*01", "1111"}, "LU", ""},
    {"BoxHomePushedOntoAnotherTarget", {"11111", "1*$@1", "11111"}, "LU", ""},
    {"NoBoxesNoStep", {"111", "1*1", "111"}, "", NoStep},
    {"BoxHomeAgainstTheWall", {"1111", "1*$1", "1111"}, "", NoStep},
};

class SolutionAgreement : public ::testing::TestWithParam<TAgreementCase> {};

TEST_P(SolutionAgreement, CheckerAndReplayGiveOneAnswer) {
  const TAgreementCase& c = GetParam();
  TLevelFolder folder;
  folder.Write(1, LevelTextOf(c.Rows));
  const std::string levelFile = folder.Path + "plansza1.txt";

  std::ostringstream out, err;
  const bool checked = CheckLevelFile(levelFile, {}, out, err);
  TReplayPlan plan;
  std::string replayError;
  const bool planned = PlanReplay(levelFile, "", ReplaySeconds, plan, replayError);

  EXPECT_EQ(checked, c.Error.empty()) << err.str();
  EXPECT_EQ(planned, c.Error.empty()) << replayError;
  if (c.Error.empty()) {
    EXPECT_NE(out.str().find(": keys: " + c.Keys + "\n"), std::string::npos) << out.str();
    EXPECT_EQ(KeyLetters(plan.Keys), c.Keys);
  } else {
    EXPECT_NE(err.str().find(levelFile + ": error: " + c.Error + "\n"), std::string::npos) << err.str();
    EXPECT_EQ(replayError, levelFile + ": " + c.Error);
  }
}

INSTANTIATE_TEST_SUITE_P(Levels, SolutionAgreement, ::testing::ValuesIn(AgreementCases),
                         [](const auto& info) { return std::string(info.param.Name); });
} // namespace
