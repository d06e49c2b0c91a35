// Walks between pushes: a shortest path over (cell, heading), where every key costs the same
// and ties go to the sequence that plays faster. Reversing is one key, so it beats turning.
#include "leveldata/MovePlanner.h"

#include <algorithm>
#include <functional>
#include <queue>

namespace {
constexpr int KeyCost = 1000; // one key press outweighs any difference in ticks

struct TVehicle {
  TPoint Cell;
  int Heading; // direction index of Up: 0 down, 1 right, 2 up, 3 left
};

int NodeOf(TPoint cell, int heading) { return BoardIndex(cell) * DirectionCount + heading; }

bool IsFree(const TBoard& board, TPoint cell) {
  const char code = CellAt(board, cell);
  return code == CellFloor || code == CellTarget;
}

// The vehicle after one key, or its old self when the key cannot act without a push.
bool Apply(const TBoard& board, const TVehicle& from, TArrowKey key, TVehicle& to) {
  to = from;
  switch (key) {
  case TArrowKey::Left:
    to.Heading = (from.Heading + 1) % DirectionCount;
    return true;
  case TArrowKey::Right:
    to.Heading = (from.Heading + DirectionCount - 1) % DirectionCount;
    return true;
  case TArrowKey::Up:
    to.Cell = Neighbour(from.Cell, from.Heading);
    return IsFree(board, to.Cell);
  case TArrowKey::Down:
    to.Cell = Neighbour(from.Cell, OppositeDirection(from.Heading));
    return IsFree(board, to.Cell);
  }
  return false;
}

int TicksOf(TArrowKey key) {
  return key == TArrowKey::Left || key == TArrowKey::Right ? TicksPerTurn : TicksPerStep;
}

// Cheapest ways from one vehicle state to every other on a fixed board (Dijkstra over cell
// and heading; every key costs the same, ties go to fewer ticks).
class TWalks {
public:
  TWalks(const TBoard& board, TVehicle start)
      : Cost(NodeCount, -1), Previous(NodeCount, -1), Via(NodeCount, TArrowKey::Up),
        StartNode(NodeOf(start.Cell, start.Heading)) {
    using TEntry = std::pair<int, int>; // cost, node
    std::priority_queue<TEntry, std::vector<TEntry>, std::greater<TEntry>> open;
    Cost[StartNode] = 0;
    open.push({0, StartNode});
    const TArrowKey keysToTry[] = {TArrowKey::Up, TArrowKey::Down, TArrowKey::Left, TArrowKey::Right};
    while (!open.empty()) {
      const auto [nodeCost, node] = open.top();
      open.pop();
      if (nodeCost != Cost[node]) continue;
      const int cellIndex = node / DirectionCount;
      const TVehicle here{{cellIndex / BoardSize, cellIndex % BoardSize}, node % DirectionCount};
      for (TArrowKey key : keysToTry) {
        TVehicle next;
        if (!Apply(board, here, key, next)) continue;
        const int nextNode = NodeOf(next.Cell, next.Heading);
        const int nextCost = nodeCost + KeyCost + TicksOf(key);
        if (Cost[nextNode] >= 0 && Cost[nextNode] <= nextCost) continue;
        Cost[nextNode] = nextCost;
        Previous[nextNode] = node;
        Via[nextNode] = key;
        open.push({nextCost, nextNode});
      }
    }
  }

  // -1 when the vehicle cannot get there.
  int CostTo(TVehicle goal) const { return Cost[NodeOf(goal.Cell, goal.Heading)]; }

  std::vector<TArrowKey> KeysTo(TVehicle goal) const {
    std::vector<TArrowKey> path;
    for (int n = NodeOf(goal.Cell, goal.Heading); n != StartNode; n = Previous[n])
      path.push_back(Via[n]);
    return {path.rbegin(), path.rend()};
  }

private:
  static constexpr int NodeCount = BoardSize * BoardSize * DirectionCount;
  std::vector<int> Cost;
  std::vector<int> Previous;
  std::vector<TArrowKey> Via;
  int StartNode;
};

// The cheapest keys so far for each heading the vehicle may have after the latest push.
struct TBestSoFar {
  int Cost = -1; // -1 when no key sequence ends with this heading
  std::vector<TArrowKey> Keys;
};

void MoveBox(TBoard& board, TPoint from, TPoint to) {
  char& source = board[BoardIndex(from)];
  char& destination = board[BoardIndex(to)];
  source = source == CellBoxOnTarget ? CellTarget : CellFloor;
  destination = destination == CellTarget ? CellBoxOnTarget : CellBox;
}

int TravelDirection(TVehicle vehicle, TArrowKey key) {
  return key == TArrowKey::Up ? vehicle.Heading : OppositeDirection(vehicle.Heading);
}

// With no push to make every box is on a target already, and the game ends the level at the
// vehicle's first step: the cheapest one from heading 0 that keeps every box home, onto free
// floor or pushing a box from one target onto another. Empty when there is none.
std::vector<TArrowKey> FinishingStep(const TLevel& level) {
  using K = TArrowKey;
  struct TWay {
    int Direction; // of travel
    std::vector<TArrowKey> Keys;
  };
  const TWay ways[] = {{0, {K::Up}}, {2, {K::Down}}, {1, {K::Left, K::Up}}, {3, {K::Right, K::Up}}};
  const TPoint start = level.Starts.back();
  for (const TWay& way : ways) {
    const TPoint ahead = Neighbour(start, way.Direction);
    const char aheadCode = CellAt(level.Board, ahead);
    if (IsFree(level.Board, ahead) ||
        (aheadCode == CellBoxOnTarget && CellAt(level.Board, Neighbour(ahead, way.Direction)) == CellTarget))
      return way.Keys;
  }
  return {};
}
} // namespace

char LurdLetter(int direction, bool push) {
  static const char letters[] = "drul";
  const char letter = letters[direction];
  return push ? static_cast<char>(letter - 'a' + 'A') : letter;
}

TDrive PlanDrive(const TLevel& level, const std::vector<TPush>& pushes) {
  TDrive drive;
  if (level.Starts.empty()) return drive;
  TBoard board = level.Board;
  TPoint cell = level.Starts.back();
  // After a push the vehicle faces along it (pushed with Up) or against it (with Down); which
  // is cheaper shows only later, so the best keys are kept for every heading.
  std::vector<TBestSoFar> best(DirectionCount);
  best[0].Cost = 0;
  for (const TPush& push : pushes) {
    const TPoint stand = Neighbour(push.BoxCell, OppositeDirection(push.Direction));
    std::vector<TBestSoFar> next(DirectionCount);
    for (int heading = 0; heading < DirectionCount; ++heading) {
      if (best[heading].Cost < 0) continue;
      const TWalks walks(board, {cell, heading});
      for (int facing : {push.Direction, OppositeDirection(push.Direction)}) {
        const int walkCost = walks.CostTo({stand, facing});
        if (walkCost < 0) continue;
        const int cost = best[heading].Cost + walkCost + KeyCost + TicksPerStep;
        if (next[facing].Cost >= 0 && next[facing].Cost <= cost) continue;
        next[facing].Cost = cost;
        next[facing].Keys = best[heading].Keys;
        for (TArrowKey key : walks.KeysTo({stand, facing}))
          next[facing].Keys.push_back(key);
        next[facing].Keys.push_back(facing == push.Direction ? TArrowKey::Up : TArrowKey::Down);
      }
    }
    best.swap(next);
    if (std::all_of(best.begin(), best.end(), [](const TBestSoFar& b) { return b.Cost < 0; })) return drive;
    MoveBox(board, push.BoxCell, Neighbour(push.BoxCell, push.Direction));
    cell = push.BoxCell;
  }
  const auto cheapest =
      std::min_element(best.begin(), best.end(), [](const TBestSoFar& a, const TBestSoFar& b) {
        return b.Cost < 0 || (a.Cost >= 0 && a.Cost < b.Cost);
      });
  drive.Keys = pushes.empty() ? FinishingStep(level) : cheapest->Keys;
  if (drive.Keys.empty()) return drive;
  // The LURD text follows the keys: every step key is one letter, turns write none.
  TBoard replayBoard = level.Board;
  TVehicle replay{level.Starts.back(), 0};
  for (TArrowKey key : drive.Keys) {
    drive.Ticks += TicksOf(key);
    if (key == TArrowKey::Left || key == TArrowKey::Right) {
      TVehicle turned;
      Apply(replayBoard, replay, key, turned);
      replay = turned;
      continue;
    }
    const int direction = TravelDirection(replay, key);
    const TPoint ahead = Neighbour(replay.Cell, direction);
    const bool push = IsBoxCode(CellAt(replayBoard, ahead));
    if (push) MoveBox(replayBoard, ahead, Neighbour(ahead, direction));
    replay.Cell = ahead;
    drive.Lurd.push_back(LurdLetter(direction, push));
  }
  drive.Complete = true;
  return drive;
}
