/*
 * Keeps the display runtime's shared state in one function-local static and answers symbol
 * lookups, clip creation and stage access from it. set_pack rebuilds the class-name index, while
 * placements are filled in as elements are asked for. create_clip resolves a name through
 * find_symbol and passes the symbol to instantiate, which prefers a registered factory to a plain
 * MovieClip.
 */
#include "platform/display/runtime.h"

#include <map>
#include <unordered_map>

#include "platform/display/frame_handlers.h"
#include "platform/display/movie_clip.h"
#include "platform/display/stage.h"

namespace mw::runtime {
namespace {
struct State {
  std::shared_ptr<const AssetPack> pack;
  std::map<std::string, const Symbol*, std::less<>> by_class;
  std::map<std::string, ClassFactory, std::less<>> factories;
  std::unordered_map<const Element*, Placement> placed;  // elements of `pack` only
  Ref<Stage> stage;
};

State& state() {
  static State s;
  return s;
}
}  // namespace

void set_pack(std::shared_ptr<const AssetPack> pack) {
  auto& s = state();
  s.pack = std::move(pack);
  // Both maps point into the pack they were filled from, so neither may outlive a change of pack.
  s.by_class.clear();
  s.placed.clear();
  if (!s.pack) return;
  // emplace keeps an existing entry, so when several symbols link one class name, the first one
  // visited wins.
  for (const auto& [name, sym] : s.pack->symbols)
    if (!sym.class_name.empty()) s.by_class.emplace(sym.class_name, &sym);
  if (s.stage) s.stage->set_size(s.pack->stage_width, s.pack->stage_height);
}

const AssetPack* pack() { return state().pack.get(); }

const Symbol* find_symbol(std::string_view name) {
  auto& s = state();
  if (!s.pack) return nullptr;
  if (const Symbol* sym = s.pack->symbol(name)) return sym;
  auto it = s.by_class.find(name);
  return it == s.by_class.end() ? nullptr : it->second;
}

const Placement& placement(const Element& element) {
  auto& s = state();
  // The key is the element's address. Map nodes do not move when others are added, so the returned
  // reference holds until the next set_pack.
  auto [it, fresh] = s.placed.try_emplace(&element);
  if (fresh) it->second = {s.pack ? s.pack->symbol(element.symbol) : nullptr, InstanceName(element.instance_name)};
  return it->second;
}

void register_class(const std::string& class_name, ClassFactory factory) {
  state().factories[class_name] = std::move(factory);
}

Ref<MovieClip> instantiate(const Symbol& symbol) {
  auto& s = state();
  if (!symbol.class_name.empty()) {
    auto it = s.factories.find(symbol.class_name);
    if (it != s.factories.end()) return it->second();
  }
  return make<MovieClip>(&symbol);
}

Ref<MovieClip> create_clip(std::string_view name) {
  const Symbol* sym = find_symbol(name);
  if (!sym) {
    note_miss("symbol");
    return make<MovieClip>();
  }
  return instantiate(*sym);
}

Stage& stage() {
  auto& s = state();
  if (!s.stage) {
    s.stage = make<Stage>();
    if (s.pack) s.stage->set_size(s.pack->stage_width, s.pack->stage_height);
  }
  return *s.stage;
}

void reset() {
  auto& s = state();
  frame_handlers().clear();
  // Listeners may hold their owners in cycles; clearing every live object's lists and children
  // lets them all go.
  for (auto& o : DisplayObject::live_objects()) {
    o->remove_all_listeners();
    if (auto* c = o->as_container())
      while (c->num_children() > 0) c->remove_child_at(c->num_children() - 1);
    o->set_mask(nullptr);
    if (auto* mc = o->as_movie_clip()) mc->clear_frame_scripts();
  }
  s.stage = nullptr;
  // The pack and its indexes stay, so a stage created after a reset still takes its size from the
  // pack.
  s.factories.clear();
}

}  // namespace mw::runtime
