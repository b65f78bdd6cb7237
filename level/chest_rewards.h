#pragma once
// What a chest gives when it opens: a ticket (general or gold) or a key, by level and chest id.
namespace mw::chests {

enum Reward { none = 0, general = 1, gold = 2, key = 3 };

// What chest 1..3 of level 1..20 gives; none for any other chest (level 3 gives gold for every id).
Reward chest_reward(int level, double id);

}  // namespace mw::chests
