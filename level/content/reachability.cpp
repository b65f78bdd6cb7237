#include "level/content/reachability.h"

#include <bit>
#include <cstdlib>
#include <cmath>
#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "level/chest_rewards.h"
#include "level/game.h"

namespace mw::content {
namespace {

constexpr int scene_columns = 17;
constexpr double column_px = 45;
constexpr double row_px = 60;
constexpr double scene_px = column_px * scene_columns;
// The run loop's numbers: the run speed, the jump's start factor and decay, the fall's substeps.
constexpr double run_speed = DataGame::SPEED_WORLD_CONST;
constexpr double jump_start = 5;
constexpr double jump_decay = 0.3;
constexpr int fall_substeps = 7;
constexpr double fall_floor = DataGame::MAX_SPEED_CAT_Y;
constexpr double rise_per_factor = DataGame::cat_jump_speed;
// Where the leader stands once the start walk is over: its home x in scene 1.
constexpr double start_x = DataGame::cat_i_x[0];
// A walking step: two frames of running.
constexpr double walk_step = 2 * run_speed;
constexpr int longest_flight = 600;  // frames; a fall from row 20 takes far fewer
constexpr double ground_line = 475;  // the y of row 0 on the screen
// Levers and keys are pulled by a leader under them and this close; the start gate turns a squad
// running left this close to it.
constexpr double pull_reach_x = 10, pull_reach_y = 80;
constexpr double gate_reach = 80;
// A zone turns a squad running left once the leader is this far past the zone's left edge.
constexpr double zone_ahead = 35;

int column_of(double x) { return static_cast<int>(std::floor(x / column_px)) + 1; }
double left_of(int column) { return column_px * (column - 1); }

struct Span {
  double from = 0, to = 0;  // px, from included
  bool holds(double x) const { return from <= x && x < to; }
};
// The leader's feet (its `telo_down`, 20 px wide) stand on a floor zone as long as they overlap
// it, so a floor carries the leader 10 px past each end; a dead zone keeps 15 px inside its
// outer columns, so the feet touch it only 5 px inside them.
constexpr double feet_half = 10;
constexpr double dead_zone_inset = 15;
Span floor_span(int first, int last) { return {left_of(first) - feet_half, column_px * last + feet_half}; }
Span water_span(int first, int last) {
  return {left_of(first) + dead_zone_inset - feet_half, column_px * last - dead_zone_inset + feet_half};
}

// A box in level pixels, y counted up from the ground line.
struct Box {
  double x0 = 0, x1 = 0, y0 = 0, y1 = 0;
  bool overlaps(const Box& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
};
// The leader's body (its `telo`): 28 px wide, 62 px up from its feet.
Box body_at(double x, double y) { return {x - 14, x + 14, y, y + 62}; }
// An element placed at (column, row), `w` wide, from `below` px under its row line to `above`
// px over it (a standing element's row line is a row above the floor it stands on).
Box element_box(int column, int row, double w, double below, double above) {
  return {left_of(column), left_of(column) + w, row_px * row - below, row_px * row + above};
}

enum class Kind { zone, wall, door, pad, trigger };

struct Thing {
  Kind kind = Kind::zone;
  Box box;
  int bit = 0;           // a door's bit
  std::size_t partner = 0;  // a pad's partner
};

// What the build holds, in level pixels.
struct World {
  std::map<int, std::vector<Span>> floors;  // rows 1 and up; the ground line (row 0) is everywhere
  std::vector<Span> water;                  // the dead zones in build order
  std::vector<Thing> things;
  std::map<int, std::vector<std::size_t>> things_by_column;
  struct Pickup {
    double x = 0, y = 0;  // the element's row line: levers and keys are pulled from under it
    int bit = 0;
  };
  std::vector<Pickup> pickups;  // keys, key chests that open, levers
  struct ChestKey {
    Box box;
    int bit = 0;
  };
  std::vector<ChestKey> chest_keys;
  std::vector<std::pair<int, Span>> decks;  // by lever: the lowered deck's row and span
  std::vector<int> lever_bits;
  std::vector<int> moved_water;  // by lever: the dead zone it moves, -1 for none
  double left = -scene_px, right = 0;
  double start_gate = -1e9;  // a squad running left turns once this close to the start gate
  double finish = 1e18;      // the finish gate's x: the run ends once the leader is past it
  int start_row = 0;
  std::uint32_t key_mask = 0;   // the bits of keys
  std::uint32_t door_mask = 0;  // the bits of doors

  void add(Thing t) {
    for (int c = column_of(t.box.x0); c <= column_of(t.box.x1 - 1e-6); ++c) things_by_column[c].push_back(things.size());
    things.push_back(t);
  }
  bool floor_at(int row, double x, std::uint32_t mask) const {
    if (row == 0) return true;
    if (auto it = floors.find(row); it != floors.end()) {
      for (const Span& s : it->second)
        if (s.holds(x)) return true;
    }
    for (std::size_t k = 0; k < decks.size(); ++k) {
      if (decks[k].first == row && (mask >> lever_bits[k] & 1u) && decks[k].second.holds(x)) return true;
    }
    return false;
  }
  bool water_at(double x, std::uint32_t mask) const {
    for (std::size_t w = 0; w < water.size(); ++w) {
      if (!water[w].holds(x)) continue;
      bool moved = false;
      for (std::size_t k = 0; k < moved_water.size(); ++k)
        moved = moved || (moved_water[k] == static_cast<int>(w) && (mask >> lever_bits[k] & 1u));
      if (!moved) return true;
    }
    return false;
  }
};

World world_of(const LevelBuild& b, const BuildInputs& in, const Skills& skills) {
  World w;
  w.right = scene_px * (b.size + 1);
  const auto col = [](const BuiltCall& at, double c) { return level_column_of(at, c); };
  const auto lay = [&](int row, int first, int last) {
    if (first <= last) w.floors[row].push_back(floor_span(first, last));
  };
  int bit = 0;
  const auto next_bit = [&bit] { return bit < 31 ? bit++ : 31; };
  std::vector<const BuiltCall*> levers, bridges;
  for (const BuiltCall& at : b.calls) {
    const SceneCall& c = *at.call;
    const auto n = [&](std::size_t i) { return static_cast<int>(c.num(i)); };
    const int column = col(at, c.num(0));
    switch (c.call) {
      case Call::cats_row: w.start_row = n(0); break;
      case Call::add_platform:
      case Call::add_platform2:
      case Call::add_bridge: lay(n(2), column, col(at, c.num(1))); break;
      case Call::add_platform3:
        if (in.um_see) lay(n(2), column, col(at, c.num(1)));
        break;
      case Call::add_stone_tiles:
        if (!in.um_see_empty) lay(n(2), column, col(at, c.num(1)));
        break;
      case Call::add_up_zone: lay(n(2), column, col(at, c.num(0) + c.num(1) - 1)); break;
      case Call::add_dead_zone: w.water.push_back(water_span(column, col(at, c.num(1)))); break;
      case Call::add_back_zone: w.add({Kind::zone, element_box(column, n(1), column_px, row_px, 0)}); break;
      case Call::add_wall:
        if (!skills.wall) w.add({Kind::wall, element_box(column, n(1), column_px, row_px, 2 * row_px)});
        break;
      case Call::add_door: {
        const int door = next_bit();
        w.door_mask |= 1u << door;
        w.add({Kind::door, element_box(column, n(1), column_px, row_px, row_px), door});
        break;
      }
      case Call::add_bt: levers.push_back(&at); break;
      case Call::add_bridge_bt:
      case Call::add_bridge2_bt: bridges.push_back(&at); break;
      case Call::add_key_door: {
        const int key = next_bit();
        w.key_mask |= 1u << key;
        w.pickups.push_back({left_of(column), row_px * n(1), key});
        break;
      }
      case Call::add_chest:
      case Call::add_chest2:
        if ((n(2) == 1 || skills.key) && chests::chest_reward(b.level, n(3)) == chests::key) {
          const int key = next_bit();
          w.key_mask |= 1u << key;
          w.chest_keys.push_back({element_box(column, n(1), 40, 34, 0), key});
        }
        break;
      case Call::add_tele:
        if (skills.teleport) {
          const std::size_t first = w.things.size();
          w.add({Kind::pad, element_box(column, n(1), column_px, row_px, 0), 0, first + 1});
          w.add({Kind::pad, element_box(col(at, c.num(2)), n(3), column_px, row_px, 0), 0, first});
        }
        break;
      case Call::add_start: w.start_gate = left_of(column); break;
      case Call::add_finish: w.finish = left_of(column); break;
      case Call::place_clip:
        if (c.text(4) == "boss_zone2_cl") {
          // Placed by pixel position before the scene's slot; the zone clip is 45 by 60.
          const double x = c.num(2) + scene_px * (at.position - 1), top = ground_line - c.num(3);
          w.add({Kind::trigger, {x, x + column_px, top - row_px, top}});
        }
        break;
      default: break;
    }
  }
  for (std::size_t k = 0; k < levers.size(); ++k) {
    const BuiltCall& l = *levers[k];
    const int lever = next_bit();
    w.pickups.push_back({left_of(col(l, l.call->num(0))), row_px * l.call->num(1), lever});
    w.lever_bits.push_back(lever);
    // The lowered deck covers its first column up to the one before its last: the floor after it
    // begins at the last.
    if (k < bridges.size()) {
      const BuiltCall& d = *bridges[k];
      w.decks.push_back({static_cast<int>(d.call->num(2)), floor_span(col(d, d.call->num(0)), col(d, d.call->num(1)) - 1)});
    } else {
      w.decks.push_back({-1, {}});
    }
    w.moved_water.push_back(Game::dead_zone_moved_by_lever(b.level, k, in.um_see_empty));
  }
  return w;
}

// A place the squad stands: the leader's x, its floor row, its running direction and what it
// has done (keys taken, doors opened, levers pulled, one bit each).
struct Stand {
  double x = 0;
  int row = 0;
  int dir = 1;
  std::uint32_t mask = 0;
};

std::uint64_t key_of(const Stand& s) {
  const auto xi = static_cast<std::uint64_t>(std::llround(s.x * 2) + (1 << 20)) & 0x3fffff;
  return xi | static_cast<std::uint64_t>(s.row & 31) << 22 | static_cast<std::uint64_t>(s.dir > 0) << 27 |
         static_cast<std::uint64_t>(s.mask) << 28;
}

class Search {
 public:
  Search(const World& w, const Skills& skills) : w_(w), skills_(skills) {}

  void run(std::set<LevelCell>& stood, LevelCell& furthest, bool& finished, bool& triggered) {
    push({start_x, w_.start_row, 1, 0});
    while (!queue_.empty()) {
      const Stand s = queue_.front();
      queue_.pop_front();
      const LevelCell here{column_of(s.x), s.row};
      stood.insert(here);
      if (stood.size() == 1 || here.column > furthest.column || (here.column == furthest.column && here.row > furthest.row))
        furthest = here;
      walk(s);
      if (skills_.jump) fly(s.x, row_px * s.row, jump_start, true, s.dir, s.mask);
    }
    finished = finished_;
    triggered = triggered_;
  }

 private:
  void push(const Stand& s) {
    if (s.x < w_.left || s.x >= w_.right) return;
    if (seen_.insert(key_of(s)).second) queue_.push_back(s);
  }

  int keys_held(std::uint32_t mask) const { return std::popcount(mask & w_.key_mask) - std::popcount(mask & w_.door_mask); }

  // The leader moving from (from_x, from_y) to x with its feet at y: what it takes (keys,
  // levers), whether it is past the finish, and whether something turns it back: a turn-back
  // zone ahead of it, a wall or a closed door it has no key for as its body comes upon them, the
  // start gate as it runs left. Opening a door uses up a key.
  bool meet(double from_x, double from_y, double x, double y, int dir, std::uint32_t& mask) {
    if (x > w_.finish) finished_ = true;
    for (const auto& p : w_.pickups) {
      if (p.y > y && std::abs(x - p.x) <= pull_reach_x && std::abs(p.y - y) <= pull_reach_y) mask |= 1u << p.bit;
    }
    const Box before = body_at(from_x, from_y), body = body_at(x, y);
    for (const auto& k : w_.chest_keys)
      if (k.box.overlaps(body)) mask |= 1u << k.bit;
    bool turn = dir < 0 && x < w_.start_gate + gate_reach && from_x >= w_.start_gate + gate_reach;
    for (int c = column_of(body.x0); c <= column_of(body.x1); ++c) {
      const auto found = w_.things_by_column.find(c);
      if (found == w_.things_by_column.end()) continue;
      for (std::size_t i : found->second) {
        const Thing& t = w_.things[i];
        if (!t.box.overlaps(body)) continue;
        if (t.kind == Kind::trigger) triggered_ = true;
        if (t.kind == Kind::pad || t.kind == Kind::trigger) continue;
        if (t.kind == Kind::zone) {
          turn = turn || (dir > 0 ? x < t.box.x0 : x - zone_ahead > t.box.x0);
          continue;
        }
        if (t.kind == Kind::door && (mask >> t.bit & 1u)) continue;
        if (t.box.overlaps(before)) continue;
        if (t.kind == Kind::door && keys_held(mask) > 0) {
          mask |= 1u << t.bit;
          continue;
        }
        turn = true;
      }
    }
    return turn;
  }

  // A pad the body has just come upon flies the squad to its partner: it arrives on the floor
  // under the partner, or falls from there.
  bool teleport(double from_x, double from_y, double x, double y, int dir, std::uint32_t mask) {
    const Box before = body_at(from_x, from_y), body = body_at(x, y);
    for (int c = column_of(body.x0); c <= column_of(body.x1); ++c) {
      const auto found = w_.things_by_column.find(c);
      if (found == w_.things_by_column.end()) continue;
      for (std::size_t i : found->second) {
        const Thing& t = w_.things[i];
        if (t.kind != Kind::pad || !t.box.overlaps(body) || t.box.overlaps(before)) continue;
        const Box& to = w_.things[t.partner].box;
        const double to_x = (to.x0 + to.x1) / 2, to_y = to.y0;
        const int row = static_cast<int>(std::lround(to_y / row_px));
        if (w_.floor_at(row, to_x, mask)) {
          settle({to_x, row, dir, mask});
        } else {
          fly(to_x, to_y, 0, false, dir, mask);
        }
        return true;
      }
    }
    return false;
  }

  // Standing at x on a row: drowned in water on the ground, else a place to go on from.
  void settle(const Stand& s) {
    if (s.row == 0 && w_.water_at(s.x, s.mask)) return;
    push(s);
  }

  void walk(const Stand& s) {
    std::uint32_t mask = s.mask;
    const double x = s.x + s.dir * walk_step, y = row_px * s.row;
    if (meet(s.x, y, x, y, s.dir, mask)) {
      push({s.x, s.row, -s.dir, mask});
      return;
    }
    if (teleport(s.x, y, x, y, s.dir, mask)) return;
    if (w_.floor_at(s.row, x, mask)) {
      settle({x, s.row, s.dir, mask});
    } else {
      fly(x, y, 0, false, s.dir, mask);
    }
  }

  // A jump (rising from its start factor) or a fall (from rest), frame by frame, until a floor
  // catches the squad.
  void fly(double x, double y, double factor, bool rising, int dir, std::uint32_t mask) {
    for (int frame = 0; frame < longest_flight; ++frame) {
      const double from_x = x, from_y = y;
      x += dir * run_speed;
      if (x < w_.left || x >= w_.right) return;
      if (rising) {
        y += rise_per_factor * factor;
        factor -= jump_decay;
        if (factor < 0) {
          factor = 0;
          rising = false;
        }
      } else {
        for (int step = 0; step < fall_substeps; ++step) {
          const double before = y;
          y -= rise_per_factor * (-factor) / 9;
          if (factor > fall_floor) factor -= jump_decay / 9;
          for (int row = static_cast<int>(std::floor(before / row_px)); row >= 0 && row_px * row > y - 1e-9; --row) {
            if (row_px * row >= before || !w_.floor_at(row, x, mask)) continue;
            if (meet(from_x, from_y, x, row_px * row, dir, mask)) dir = -dir;
            settle({x, row, dir, mask});
            return;
          }
        }
      }
      if (meet(from_x, from_y, x, y, dir, mask)) dir = -dir;
      if (teleport(from_x, from_y, x, y, dir, mask)) return;
    }
  }

  const World& w_;
  const Skills& skills_;
  std::deque<Stand> queue_;
  std::unordered_set<std::uint64_t> seen_;
  bool finished_ = false;
  bool triggered_ = false;
};

}  // namespace

int level_column_of(const BuiltCall& at, double c) { return scene_columns * (at.position - 1) + static_cast<int>(c); }

std::string scene_column_text(int level_column) {
  const int scene = static_cast<int>(std::floor((level_column - 1) / static_cast<double>(scene_columns))) + 1;
  return "scene " + std::to_string(scene) + ", column " + std::to_string(level_column - scene_columns * (scene - 1));
}

Reach::Reach(const LevelBuild& build, const BuildInputs& inputs, const Skills& skills) {
  const World w = world_of(build, inputs, skills);
  Search(w, skills).run(stood_, furthest_, finished_, triggered_);
}

}  // namespace mw::content
