// Walks between pushes: a shortest path over (cell, heading), where every key costs the same
// and ties go to the sequence that plays faster. Reversing is one key, so it beats turning.
#include "MovePlanner.h"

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

// The cheapest keys that bring the vehicle behind the box, facing along the push or away from it.
bool WalkTo(const TBoard& board, TVehicle& vehicle, TPoint stand, int direction,
            std::vector<TArrowKey>& keys) {
  constexpr int nodeCount = BoardSize * BoardSize * DirectionCount;
  std::vector<int> cost(nodeCount, -1);
  std::vector<int> previous(nodeCount, -1);
  std::vector<TArrowKey> via(nodeCount, TArrowKey::Up);
  using TEntry = std::pair<int, int>; // cost, node
  std::priority_queue<TEntry, std::vector<TEntry>, std::greater<TEntry>> open;
  const int startNode = NodeOf(vehicle.Cell, vehicle.Heading);
  cost[startNode] = 0;
  open.push({0, startNode});
  const TArrowKey keysToTry[] = {TArrowKey::Up, TArrowKey::Down, TArrowKey::Left, TArrowKey::Right};
  while (!open.empty()) {
    const auto [nodeCost, node] = open.top();
    open.pop();
    if (nodeCost != cost[node]) continue;
    const int cellIndex = node / DirectionCount;
    const TVehicle here{{cellIndex / BoardSize, cellIndex % BoardSize}, node % DirectionCount};
    if (here.Cell == stand && (here.Heading == direction || here.Heading == OppositeDirection(direction))) {
      std::vector<TArrowKey> path;
      for (int n = node; n != startNode; n = previous[n])
        path.push_back(via[n]);
      keys.insert(keys.end(), path.rbegin(), path.rend());
      vehicle = here;
      return true;
    }
    for (TArrowKey key : keysToTry) {
      TVehicle next;
      if (!Apply(board, here, key, next)) continue;
      const int nextNode = NodeOf(next.Cell, next.Heading);
      const int nextCost = nodeCost + KeyCost + TicksOf(key);
      if (cost[nextNode] >= 0 && cost[nextNode] <= nextCost) continue;
      cost[nextNode] = nextCost;
      previous[nextNode] = node;
      via[nextNode] = key;
      open.push({nextCost, nextNode});
    }
  }
  return false;
}

void MoveBox(TBoard& board, TPoint from, TPoint to) {
  char& source = board[BoardIndex(from)];
  char& destination = board[BoardIndex(to)];
  source = source == CellBoxOnTarget ? CellTarget : CellFloor;
  destination = destination == CellTarget ? CellBoxOnTarget : CellBox;
}

int TravelDirection(TVehicle vehicle, TArrowKey key) {
  return key == TArrowKey::Up ? vehicle.Heading : OppositeDirection(vehicle.Heading);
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
  TVehicle vehicle{level.Starts.back(), 0};
  for (const TPush& push : pushes) {
    const TPoint stand = Neighbour(push.BoxCell, OppositeDirection(push.Direction));
    if (!WalkTo(board, vehicle, stand, push.Direction, drive.Keys)) return drive;
    drive.Keys.push_back(vehicle.Heading == push.Direction ? TArrowKey::Up : TArrowKey::Down);
    MoveBox(board, push.BoxCell, Neighbour(push.BoxCell, push.Direction));
    vehicle.Cell = push.BoxCell;
  }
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

std::string KeyLetters(const std::vector<TArrowKey>& keys) {
  std::string text;
  for (TArrowKey key : keys)
    text.push_back("LRUD"[static_cast<int>(key)]);
  return text;
}
