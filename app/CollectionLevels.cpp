// The game's side of the run's conversation: one request, one answer, each within a bound, so a
// launcher that has gone leaves the game able to close rather than hang.
#include "app/CollectionLevels.h"

#include <chrono>

namespace {
// The launcher answers at once: it writes one small level file. Much longer means it is gone.
constexpr std::chrono::milliseconds AnswerTimeout{10000};

std::string PlayNote(const TRunMessage& answer) { return answer.Note.empty() ? "" : " | " + answer.Note; }
} // namespace

bool TCollectionLevels::Ask(const TRunMessage& request, TRunMessage& answer) {
  if (Lost) return false;
  Lost = !Channel.Send(request) || !Channel.Receive(answer, AnswerTimeout);
  return !Lost;
}

int TCollectionLevels::TakePlay(const TRunMessage& answer, int asked) {
  if (answer.Word != "play" || (asked > 0 && answer.Level != asked)) return 0;
  Note = PlayNote(answer);
  return answer.Level;
}

int TCollectionLevels::StartLevel() {
  TRunMessage answer;
  if (!Ask({"start", 0, {}}, answer)) return 0;
  return TakePlay(answer, 0);
}

void TCollectionLevels::Finished(int level) {
  // Sent before the congratulation, so the level is kept even if the window is closed over it.
  FinishSent = !Lost && Channel.Send({"finished", level, {}});
  Lost = !FinishSent;
}

TNextLevel TCollectionLevels::After(int) {
  TRunMessage answer;
  if (!FinishSent || !Channel.Receive(answer, AnswerTimeout)) {
    Lost = true;
    return {};
  }
  FinishSent = false;
  if (answer.Word == "won") return {0, true};
  const int next = TakePlay(answer, 0);
  Lost = next == 0;
  return {next, false};
}

bool TCollectionLevels::Prepare(int level) {
  TRunMessage answer;
  return Ask({"select", level, {}}, answer) && TakePlay(answer, level) == level;
}
