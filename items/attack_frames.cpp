/*
 * Answers which animation frame an outfit, a lone hand part, a superset or a projectile uses. The
 * rows are written by frame, with the ids that share it, and are turned at compile time into
 * arrays indexed by id, so a call is one range check and one array read. Ids that no row lists,
 * and ids out of range, get the default frame. A new id is added to a row, never to the arrays.
 */
#include "items/attack_frames.h"

#include <array>
#include <cstddef>
#include <initializer_list>
#include <utility>

#include "items/artifacts.h"
#include "items/outfits.h"

namespace mw::items {
namespace {

// A frame and the ids that use it.
struct FrameRow {
  int frame;
  std::initializer_list<int> ids;
};

// clang-format off
constexpr FrameRow set_frame_rows[] = {
    {2, {138}},
    {11, {67}},
    {12, {8, 36}},
    {13, {12, 37, 49}},
    {14, {13, 25, 45, 48, 63, 64, 68, 72, 79, 80, 116, 133, 136, 144, 149, 150, 151, 152, 153,
          182, 191, 192, 193}},
    {15, {16, 194}},
    {16, {18, 107, 108}},
    {17, {20, 71}},
    {18, {40, 96, 131, 135}},
    {19, {62, 95}},
    {20, {19, 105, 120}},
    {21, {34}},
    {22, {46}},
    {23, {61}},
    {24, {91, 93}},
    {25, {101, 164, 166}},
    {26, {84, 123}},
    {27, {129}},
    {28, {137}},
    {29, {154, 155}},
    {30, {159}},
    {31, {89, 90, 92, 160, 179, 200}},
    {32, {174}},
    {33, {175}},
    {34, {186}},
    {35, {188}},
    {74, {1,   2,   5,   6,   9,   10,  14,  17,  23,  24,  28,  29,  32,  33,  35,  39,  41,
          42,  43,  47,  50,  54,  57,  58,  60,  69,  70,  75,  78,  81,  82,  88,  94,  103,
          111, 113, 114, 117, 125, 128, 130, 132, 139, 141, 142, 145, 146, 147, 156, 157, 161,
          163, 165, 168, 169, 170, 172, 173, 176, 180, 181, 184, 189, 190, 197}},
    {75, {4,  7,  15,  27,  31,  38,  44,  55,  66,  74,  77,  86,  97, 99,
          112, 122, 124, 127, 134, 140, 143, 148, 162, 167, 171, 177, 187, 199}},
    {76, {30, 85, 126}},
    {77, {11}},
    {78, {21, 22, 76}},
    {79, {56, 59}},
    {80, {65, 83, 158}},
    {81, {52, 53, 73, 100, 195, 198}},
    {82, {3, 51, 106, 119, 185}},
    {83, {87}},
    {84, {98}},
    {85, {102}},
    {86, {104}},
    {87, {109, 110}},
    {88, {26, 115, 118}},
    {89, {178}},
    {90, {196}},
    {91, {183}},
    {92, {121}},
};

// Where a hand part held alone blows differently from its complete set: (hand, frame).
constexpr std::pair<int, int> hand_frame_overrides[] = {
    {11, 74},  {21, 74},  {22, 74},  {34, 74},  {52, 76},  {53, 75},  {56, 74},
    {59, 74},  {73, 75},  {76, 75},  {87, 75},  {98, 74},  {100, 76}, {102, 75},
    {104, 76}, {109, 74}, {110, 75}, {195, 74}, {196, 75}, {198, 75},
};

// Each superset from 1 to 31 is listed once, so the default frame answers only for values outside
// that range. A superset added to the artifact table without a row here would silently get the
// default.
constexpr FrameRow superset_frame_rows[] = {
    {12, {20, 21}},
    {14, {5, 15, 16}},
    {17, {6}},
    {29, {8, 9}},
    {31, {19}},
    {74, {1, 7, 12, 17, 22, 29, 30, 31}},
    {75, {3, 4, 18}},
    {76, {10}},
    {81, {23, 24, 25, 26, 27, 28}},
    {82, {13}},
    {84, {11}},
    {88, {2, 14}},
};

// Keys up to 200 are outfit or hand ids, keys above 228 are supersets.
constexpr FrameRow projectile_rows[] = {
    {1, {8}},
    {2, {12, 37, 49}},
    {3, {13, 19, 48, 63, 64, 68, 72, 79, 105, 107, 108, 116, 120, 133, 144, 186, 243, 244}},
    {4, {16}},
    {5, {18, 20, 25, 45, 80, 136, 149, 150, 151, 152, 153, 182, 191}},
    {6, {71, 233, 234}},
    {7, {36}},
    {8, {40, 96, 131, 135}},
    {9, {188}},
    {10, {62}},
    {11, {67, 138}},
    {12, {34}},
    {13, {61}},
    {14, {84}},
    {15, {89}},
    {16, {90}},
    {17, {91, 93}},
    {18, {92}},
    {19, {95, 194}},
    {20, {101}},
    {21, {123}},
    {22, {129}},
    {23, {137}},
    {24, {154, 236}},
    {25, {155, 237}},
    {26, {159}},
    {27, {160}},
    {28, {164}},
    {29, {166}},
    {30, {174}},
    {31, {179}},
    {32, {200}},
    {33, {46, 175}},
    {34, {247}},
    {35, {248, 249}},
};
// clang-format on

constexpr int last_projectile_key = superset_key_offset + superset_count;

// Frame by id over 0..last, `fallback` where no row lists the id.
template <int last, std::size_t rows>
constexpr std::array<int, last + 1> frame_by_id(const FrameRow (&table)[rows], int fallback) {
  // The extra element lets an id serve as its own index; slot 0 keeps the fallback unless a row
  // lists 0.
  std::array<int, last + 1> frames{};
  frames.fill(fallback);
  // Because the tables are constexpr, at() turns an id beyond last into a build error. An id
  // listed in two rows would take the frame of the later one, with no warning.
  for (const FrameRow& row : table)
    for (int id : row.ids) frames.at(static_cast<std::size_t>(id)) = row.frame;
  return frames;
}

constexpr auto set_frames = frame_by_id<outfit_count>(set_frame_rows, default_attack_frame);

// Hands start from the outfit frames and only the exceptions are replaced: hand 52 changes from 81
// to 76, while hand 20 keeps 17. Changing an outfit's frame therefore also changes its hand,
// unless that hand has an override.
constexpr auto hand_frames = [] {
  auto frames = set_frames;
  for (auto [hand, frame] : hand_frame_overrides) frames.at(static_cast<std::size_t>(hand)) = frame;
  return frames;
}();

constexpr auto superset_frames = frame_by_id<superset_count>(superset_frame_rows, default_attack_frame);

// Outfit and superset keys share this one array, with supersets shifted past the outfit ids:
// superset 8 has key 236 and gets frame 24, the same as its base set 154.
constexpr auto projectile_frames =
    frame_by_id<last_projectile_key>(projectile_rows, default_projectile_frame);

template <std::size_t n>
int look_up(const std::array<int, n>& table, double id, int first, int fallback) {
  // The last valid id is the array size less one, so the range follows the table's length by
  // itself.
  auto k = whole_id(id, first, static_cast<int>(n) - 1);
  return k ? table[static_cast<std::size_t>(*k)] : fallback;
}

}  // namespace

int got_frame_attack_set(double id) { return look_up(set_frames, id, 1, default_attack_frame); }

int got_frame_attack_hand(double hand) { return look_up(hand_frames, hand, 1, default_attack_frame); }

// Takes the plain superset id, 1 to 31, without the offset that projectile keys carry: superset 8
// gives frame 29.
int got_frame_attack_superset(double s) { return look_up(superset_frames, s, 1, default_attack_frame); }

// Key 0 is accepted here, but no row lists it, so it gives the default projectile frame.
int projectile_frame(double key) { return look_up(projectile_frames, key, 0, default_projectile_frame); }

void set_arrow_skin_f(const std::function<void(int frame)>& show_picture, double key) {
  // An empty function is skipped, since calling it would throw std::bad_function_call.
  if (show_picture) show_picture(projectile_frame(key));
}

}  // namespace mw::items
