// Random small rooms for the solver's soundness tests, and the fewest pushes of a room by a
// breadth-first search over every position with no pruning at all, written apart from the solver.
#pragma once

#include "leveldata/LevelReport.h"
#include "tests/game/LevelPicture.h"

#include <algorithm>
#include <random>
#include <set>
#include <string>
#include <vector>

// Puts fewestBoxes boxes, or one or two more, and their targets on the free cells of rows, some
// rooms with more targets than boxes, and the vehicle's start; empty when there is no room for
// them or the level has a static error.
inline std::vector<std::string> FurnishRoom(std::mt19937& random, std::vector<std::string> rows,
                                            std::vector<TPoint> free, int fewestBoxes = 3) {
  const int boxes = fewestBoxes + static_cast<int>(random() % 3);
  const int extraTargets = random() % 3 == 0 ? 1 + static_cast<int>(random() % 2) : 0; // some stay empty
  if (static_cast<int>(free.size()) < 2 * boxes + 1 + extraTargets) return {};
  std::shuffle(free.begin(), free.end(), random);
  for (int b = 0; b < boxes; ++b)
    rows[free[b].Y][free[b].X] = '#';
  for (int t = 0; t < boxes; ++t) { // targets partly under boxes
    TPoint cell = free[boxes + t - (random() % 4 == 0 ? boxes : 0)];
    char& code = rows[cell.Y][cell.X];
    code = code == '#' ? '$' : '@';
  }
  rows[free[2 * boxes].Y][free[2 * boxes].X] = '*';
  for (int t = 1; t <= extraTargets; ++t)
    rows[free[2 * boxes + t].Y][free[2 * boxes + t].X] = '@';
  if (!InspectLevel(LevelOf(rows)).Errors.empty()) return {};
  return rows;
}

// A random room of side by side cells, walls included, furnished as above.
inline std::vector<std::string> RandomRoom(std::mt19937& random, int side) {
  std::vector<std::string> rows(side, std::string(side, '1'));
  std::vector<TPoint> free;
  for (int y = 1; y < side - 1; ++y)
    for (int x = 1; x < side - 1; ++x)
      if (random() % 6 != 0) rows[y][x] = '0', free.push_back({x, y});
  return FurnishRoom(random, rows, free);
}

// A room of side by side cells made of one-wide corridors: whole rows and columns dug across the
// walls at random, and a few cells besides; many of its pushes go along corridors.
inline std::vector<std::string> RandomCorridors(std::mt19937& random, int side) {
  constexpr unsigned LineOneIn = 3;  // each row and column dug at this chance
  constexpr unsigned CellOneIn = 30; // each other cell dug at this chance
  constexpr int FewestBoxes = 2;     // the corridors jam with more
  std::vector<std::string> rows(side, std::string(side, '1'));
  std::vector<bool> row(side), column(side);
  for (int i = 1; i < side - 1; ++i) {
    row[i] = random() % LineOneIn == 0;
    column[i] = random() % LineOneIn == 0;
  }
  std::vector<TPoint> free;
  for (int y = 1; y < side - 1; ++y)
    for (int x = 1; x < side - 1; ++x)
      if (row[y] || column[x] || random() % CellOneIn == 0) rows[y][x] = '0', free.push_back({x, y});
  return FurnishRoom(random, rows, free, FewestBoxes);
}

// The fewest pushes that leave no box off a target, by a breadth-first search over every position
// with no pruning at all, written apart from the solver; -1 when no pushes do.
inline int FewestPushesByBreadthFirstSearch(const std::vector<std::string>& rows) {
  const int height = static_cast<int>(rows.size()), width = static_cast<int>(rows[0].size());
  const auto open = [&](int x, int y) {
    return x >= 0 && y >= 0 && x < width && y < height && rows[y][x] != '1';
  };
  const auto isTarget = [&](int cell) {
    return rows[cell / width][cell % width] == '@' || rows[cell / width][cell % width] == '$';
  };
  const int steps[4] = {width, 1, -width, -1};
  std::vector<int> boxes;
  int vehicle = 0;
  for (int cell = 0; cell < width * height; ++cell) {
    const char code = rows[cell / width][cell % width];
    if (code == '#' || code == '$') boxes.push_back(cell);
    if (code == '*') vehicle = cell;
  }
  // A position: the sorted box cells, then the smallest cell of the vehicle's region.
  const auto region = [&](const std::vector<int>& at, int from, std::vector<bool>& reached) {
    reached.assign(width * height, false);
    std::vector<int> stack{from};
    reached[from] = true;
    int smallest = from;
    while (!stack.empty()) {
      const int cell = stack.back();
      stack.pop_back();
      smallest = std::min(smallest, cell);
      for (int step : steps) {
        const int next = cell + step;
        if (!open(next % width, next / width) || reached[next] || std::count(at.begin(), at.end(), next))
          continue;
        reached[next] = true;
        stack.push_back(next);
      }
    }
    return smallest;
  };
  std::vector<bool> reached;
  std::vector<int> start = boxes;
  start.push_back(region(boxes, vehicle, reached));
  std::set<std::vector<int>> seen{start};
  std::vector<std::vector<int>> layer{start};
  for (int pushes = 0; !layer.empty(); ++pushes) {
    std::vector<std::vector<int>> next;
    for (const std::vector<int>& position : layer) {
      const std::vector<int> at(position.begin(), position.end() - 1);
      if (std::all_of(at.begin(), at.end(), isTarget)) return pushes;
      region(at, position.back(), reached);
      for (std::size_t b = 0; b < at.size(); ++b)
        for (int step : steps) {
          const int behind = at[b] - step, ahead = at[b] + step;
          if (!reached[behind] || !open(ahead % width, ahead / width) ||
              std::count(at.begin(), at.end(), ahead))
            continue;
          std::vector<int> child = at;
          child[b] = ahead;
          std::sort(child.begin(), child.end());
          child.push_back(region(child, at[b], reached));
          region(at, position.back(), reached);
          if (seen.insert(child).second) next.push_back(child);
        }
    }
    layer.swap(next);
  }
  return -1;
}
