#pragma once
// The wardrobe on "fit_frame": the player dresses the four cats from the mannequins.
//
// Twenty-one mannequin slots show the outfits of one view (all, a genre, a skill family or one
// level's foxes), a page at a time; each slot shows the parts the player owns and no cat wears.
// Dragging a part button onto a cat puts that part on, dragging the mannequin itself puts on the
// whole outfit; a complete outfit is a set with a skill, and a set with its matching artifact
// (dragged from the artifact panel) becomes a superset with a costume and a stat bonus. The info
// panel describes what the pointer rests on; a click on a cat keeps its description, and a click
// on one of its part rows takes that part off. Every change writes the worn parts, sets and stat
// totals to the save store, which the next level run builds its squad from.
//
// The screen's code is split by subject, all members of Fit:
//   wardrobe.cpp           set-up, the set recognition's display, the exit through the door
//   wardrobe_views.cpp     the views, their pages, what each mannequin slot shows
//   wardrobe_info.cpp      the info panel: a cat, a mannequin, an artifact
//   wardrobe_dressing.cpp  dressing, undressing, artifacts, stat totals, worn and new marks
//   wardrobe_compare.cpp   the compare marks on the cats' stat panels
//   wardrobe_input.cpp     the frame loop and the pointer handlers
//   wardrobe_tickets.cpp   the ticket panel: its clicks, the draws and the reveal
//   wardrobe_tutorials.cpp the tutorial steps of the wardrobe
#include <array>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "audio/load_music.h"
#include "audio/load_sounds.h"
#include "items/artifacts.h"
#include "items/part_stats.h"
#include "platform/display/movie_clip.h"
#include "platform/display/registrations.h"
#include "squad/wardrobe_rules.h"
#include "save/game_counts.h"

namespace mw {

class Fit : public MovieClip {
 public:
  Fit();

  static constexpr int slot_count = 21;       // mannequin and artifact slots
  static constexpr int point_count = 10;      // page points
  // Frames of the screen's clips that several parts of it set or read.
  static constexpr int pose_idle = 7;  // a cat's pose clip
  static constexpr int point_live = 1, point_current = 2, point_absent = 3;  // a page point
  static constexpr int button_owned = 1, button_missing = 2;  // a mannequin's part button

  // ---- handlers (registered by init in this order) ----
  void map_drag_f();      // pointer down
  void click_f();         // click
  void click_ticket_f();  // click, the ticket panel's (wardrobe_tickets.cpp)
  void map_up_f();        // pointer up
  void bt_play_f();       // click on menu_bt
  void engine_f();        // every frame
  // A press that never sees its release (the pointer left the window, the system cancelled the
  // touch, the app went to the background): ends a drag or a slider hold, dropping nothing.
  void pointer_cancel_f();
  void go_to_game_f();
  // The exit routine: removes every handler the screen registered (tickets' and tutorials'
  // included) and unhooks the music player.
  void delete_f();

  // ---- set-up ----
  void add_array_data();
  // The page lists of every view; which parts each outfit has is the catalogue's to answer
  // (items::head_ex, body_ex, hand_ex).
  void load_all_arrays();
  void init();
  // The screen's own input and frame handlers, in their order; those already registered keep
  // their place (the artifact tutorial switches three off and brings them back with this).
  void add_screen_handlers();

  // ---- views and pages ----
  // Selects view `code` 1..38 (page 1, mannequins shown); load_man_page draws it.
  void load_man(int code);
  void load_man_page();
  void load_numbers(int pages);
  void remove_plus_data();
  // The outfit ids of the current page (empty for a page the view does not have).
  const std::vector<int>& current_page() const;
  // The outfit id a slot shows: its figure's set_cl frame - 1.
  int slot_outfit(int slot) const;

  // The bonuses of one part of an outfit, answered in part_answer; an id the catalogue does not
  // know gives zeros.
  const items::PartBonus& look_up_part(items::Part part, double outfit);

  // ---- info panel ----
  void load_info_wear_cat(int k);
  void load_info_wear_man(int slot);
  void load_info_set(int outfit);
  void load_info_chest(int artifact);
  void clear_info_panel();

  // ---- dressing, artifacts, totals ----
  void dress_wear_from_cat(int kind, int outfit);
  void delete_wear_from_cat(int part);
  void attach_artifact(int cat_number, int artifact);
  void remove_artifact();
  void calculate_wear_stat(int k);
  void calculate_stat();
  void check_wear_on_cat();
  int check_wear_see(int part, int outfit) const;
  int check_wear_head(int outfit) const;
  int check_wear_body(int outfit) const;
  int check_wear_hand(int outfit) const;
  void load_dress(MovieClip& figure, int cat_number);
  void delete_chest();
  void delete_man();
  void delete_artefact_from_case();
  int cat_have_artefact(int artifact) const;
  // The artifact panel as its button opens it: mannequins hidden, every slot shown with the owned
  // artifacts no cat wears, one live page point. The artifact tutorial opens it the same way.
  void open_artifact_panel();
  // The artifact slots shown, each owned artifact's picture on, then the worn ones hidden; the
  // end of a ticket reveal redraws an open artifact panel with it.
  void show_artifact_slots();

  // ---- compare marks ----
  void compare_head(int outfit);
  void compare_body(int outfit);
  void compare_hand(int outfit);

  // ---- the ticket panel (wardrobe_tickets.cpp) ----
  // The panel's counts from the store.
  void refresh_ticket();
  // Per frame while a reveal runs.
  void ticket_f();

  // ---- the tutorials (wardrobe_tutorials.cpp) ----
  // Chooses and starts at most one tutorial step; the last step of the opening.
  void start_tutorial();
  // Per frame: the first visit's tip, the ticket tips.
  void tuto7_f();
  void tuto14_f();
  void tuto14_2_f();
  // Clicks: the whole-outfit tip, the artifact tips.
  void tuto15_f();
  void tuto16_f();
  void tuto17_f();

  // ---- state ----
  std::string chose_sort = "all";
  int page = 1;
  int panel_mode = 1;  // 1 mannequins, 2 artifact panel
  int page_for_level = 1;
  bool drag_radio = false;
  int chose_cat = 0;  // 0 nothing, 1..4 a cat, 10 a mannequin or an artifact
  bool cat_fix = false;
  bool drag_mode = false;
  int drag_type = 0;       // outfit id of the dragged part or outfit
  int drag_type_wear = 0;  // drag kind 1..10
  Ref<MovieClip> drag_cl;
  bool drag2_mode = false;
  int drag2_type = 0;  // artifact id
  Ref<MovieClip> drag2_cl;
  // The ticket panel and its reveal (wardrobe_tickets.cpp).
  bool ticket_mode = false;
  int ticket_wear_new_status = 1;          // 1 idle, 2 artifact reveal, 3 parts reveal
  int ticket_wear_new_status_getting = 1;  // outcome of the last general draw
  int ticket_wear_status_across = 1;       // reveal phase
  int ticket_new_wear = 0;                 // reveal slot
  int ticket_time_new_wear = 0;            // reveal countdown
  Ref<MovieClip> ticket_cl;
  int ele_for_ticket = 0;
  int rnd_item_got = 0, rnd_item_got2 = 0, rnd_item_got3 = 0;  // won body, head, hand (or artifact)
  std::vector<int> temp_arr, temp_arr2, temp_arr3;             // draw candidates: body, head, hand
  // The tutorial tip on show (wardrobe_tutorials.cpp).
  Ref<MovieClip> tuto_cl;
  bool just_open_fit = true;
  std::vector<int> arr_over_see;  // slots with a new mark, once per marked part
  // The answers of the part-stat lookups: part_answer.head.value is head_bonus, .type
  // head_bonus_type, .value2 head_bonus2, .type2 head_bonus2_type; body and hand alike.
  items::PartStatSink part_answer;
  // The superset check's answer (rnd_for).
  items::SupersetResultSink superset_answer;
  Ref<MovieClip> main_tm;

  // ---- the catalogue lists of the visit ----
  std::vector<int> arr_w;
  std::vector<int> wears_order;
  std::array<std::vector<int>, level_count + 1> arr_mans_level_page_1;  // [L] for L = 1..20
  // The genre and skill-family lists by sort name ("movie", "um_lock" ...).
  std::map<std::string, std::vector<int>, std::less<>> wears_order_by_sort;
  // The page lists of every view by sort name: page p of view v is view_pages[v][p - 1]
  // (`arr_mans_<v>_page_<p>`).
  std::map<std::string, std::vector<std::vector<int>>, std::less<>> view_pages;

  // ---- what the set recognition shows ----
  void ch_cat_on_set(int cat_number);
  // Sends cat N's pose clip to a frame; the fresh figure is dressed by the caller.
  void set_pose(int cat_number, int frame);
  void play_effect(int effect) { sounds_.sounds_f(effect); }
  void show_set_label(int cat_number, int frame, std::string_view name);
  void hide_set_label(int cat_number);

 private:
  // A part button that does not stop a whole-outfit drag: hidden (no such part), or owned and
  // worn by no cat.
  static bool allows_whole_outfit(const MovieClip& button);
  void dress_after_change(int k);
  void start_drag(int kind, int outfit);
  void end_drags();
  void follow_pointer(const Ref<MovieClip>& clip) const;
  void move_slider();
  void end_reaction_poses();
  void show_removal_buttons();
  void hover();
  void play_row_removals();
  void show_compare_marks();
  void release_focus();
  void compare(items::Part part, int outfit);
  void set_part_row(int row, const items::PartBonus& bonus);
  // The ticket panel's draws and reveal.
  void general_ticket();
  void gold_ticket();
  void show_prize(const Ref<MovieClip>& holder);
  void end_reveal();
  // The tutorials' tips and the input they hold back.
  bool whole_outfit_on_page() const;
  void switch_input_off();
  void show_tip(const char* tip);
  void remove_tip();

  Ref<MovieClip> cat_clip(int n) const;
  Ref<MovieClip> pose_of(int n) const;
  Ref<MovieClip> figure_of(int n) const;
  Ref<MovieClip> slot(int n) const;
  Ref<MovieClip> chest(int a) const;
  Ref<MovieClip> info() const;
  bool over(const Ref<DisplayObject>& clip) const;

  Registrations registrations_;
  Ref<LoadMusic> music_ = make<LoadMusic>();
  LoadSounds sounds_;
};

}  // namespace mw
