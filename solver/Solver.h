// The solver: a push-optimal A* search and a best-first search for any solution,
// both over push positions, the vehicle's reachable region being part of each position. Forward
// and backward pushes are the same set of moves (the box ahead in the direction of travel), so
// this is the search of ordinary box pushing.
#pragma once

#include "game/Level.h"
#include "solver/Arena.h"

#include <atomic>
#include <chrono>
#include <cstddef>
#include <string>
#include <vector>

// Which searches answer: the push-optimal one, the one for any solution, or both (side by side,
// each on a thread of its own).
enum class TSearchKind { PushOptimal, AnySolution, Both };

// How the any-solution search takes its open positions.
enum class TAnySearchOrder {
  Mixed,    // several queues in turn: greedy, weighted, and two that shun unreached areas
  Weighted, // the weighted queue alone, with no areas counted, so each position costs less
  Features, // cells of positions alike in boxes on targets and unreached areas, taken in turn
  BoxMoves, // the same cells, each child a box taken by its own pushes to any cell and region they
            // reach (BoxMoves.h): one step for a box taken across the level
};

// How a search by box moves ranks its positions: the feature cells it sorts them into, and the
// order within a cell.
struct TBoxMoveRanking {
  bool CountsHeld = false; // besides the targets packed in order, every target that holds a box: a
                           // move that adds to either count is progress, and each tells cells apart
  int WeightFactor = 0;    // within a cell, by the weight times this plus the bound on the pushes
                           // left; 0: by the weight alone
};

// Techniques beyond dead cells and the 2x2 block; all on (corral deadlocks and goal macros aside)
// unless measuring what each brings.
struct TPruning {
  bool FrozenBoxes = true;       // boxes that hold each other still, one of them off its target
  bool Matching = true;          // any-solution search: no assignment of boxes to distinct reachable
                                 // targets is a deadlock; its cost guides (else each box's nearest target)
  bool Corrals = true;           // push only the boxes of a corral that must be opened and can be
                                 // opened only from where the vehicle is
  bool CorralDeadlocks = false;  // such a corral whose boxes cannot all reach targets even alone is a
                                 // deadlock. Off until it pays: its searches cost more than they save
  bool GoalMacros = false;       // any-solution search: a box entering the targets' area is taken
                                 // straight on to the next target of the packing order. Off until it
                                 // costs no level: it loses Microban II levels the plain search solves
  bool GoalMacrosBeside = false; // the same macro child given besides the box's other pushes, which
                                 // then cuts nothing. Off: as many levels lost as gained, and one
                                 // Microban II level lost, at the same expansions
  bool TunnelMacros = true;      // a box pushed along a one-wide corridor goes on to the corridor's
                                 // last cell, a target or a box ahead as one child; cuts no shortest
                                 // solution (TunnelMacro.h)
  bool PackedKeys = true;        // the store keeps a position's boxes as one bit a cell they may stand
                                 // on when that is shorter than their cells one by one
};

struct TSolveLimits {
  double MaxSeconds = 60; // give up after this much time in all, seconds
  // When that time began: searches run one after another share the one deadline. Unset, each
  // search's time runs from its own start.
  std::chrono::steady_clock::time_point Started{};
  std::size_t MaxMemoryBytes = 1u << 30; // give up before a search's store grows past this, bytes
  // Give up after this many expansions of each search (0: no such limit). Unlike time it does not
  // depend on the machine's load, so two builds measured side by side meet the same limit.
  std::size_t MaxExpansions = 0;
  TSearchKind Search = TSearchKind::Both;
  TAnySearchOrder AnyOrder = TAnySearchOrder::Mixed; // when the any-solution search runs alone
  TBoxMoveRanking Ranking;                           // the same, by box moves
  TPruning Pruning;
  // Set by a search running beside this one once it has settled the level: then stop.
  const std::atomic<bool>* Settled = nullptr;
  // Bytes that a search running beside this one has let go for good, having given up: this one may
  // use them too.
  const std::atomic<std::size_t>* MemoryGivenUp = nullptr;

  bool SettledElsewhere() const { return Settled && Settled->load(std::memory_order_relaxed); }
  // The bytes this search may hold now.
  std::size_t MemoryBytes() const {
    return MaxMemoryBytes + (MemoryGivenUp ? MemoryGivenUp->load(std::memory_order_relaxed) : 0);
  }
};

// One push: the box on BoxCell moves one cell in Direction (0 down, 1 right, 2 up, 3 left).
struct TPush {
  TPoint BoxCell;
  int Direction;
};

enum class TSolveStatus { Solved, Unsolvable, Unknown };

struct TSolveResult {
  TSolveStatus Status = TSolveStatus::Unknown;
  std::vector<TPush> Pushes; // the pushes that solve it when Solved
  bool PushOptimal = false;  // Pushes is proven a shortest push sequence
  std::size_t Positions = 0; // push positions stored
  double Seconds = 0;        // time spent, seconds
  std::string Reason;        // why Unsolvable or Unknown, for the report
};

// Solves from the level's last start cell within the limits, by the searches they name.
TSolveResult SolveLevel(const TLevel& level, const TSolveLimits& limits);
