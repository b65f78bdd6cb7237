#pragma once
// Process-wide state of the display-list runtime: the loaded asset pack, class linkage and
// the stage. Game code reaches them the way authored movies reach their library.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/display/instance_name.h"
#include "platform/display/ref.h"
#include "platform/pack/asset_pack.h"

namespace mw {

class DisplayObject;
class MovieClip;
class Stage;

namespace runtime {

void set_pack(std::shared_ptr<const AssetPack> pack);
const AssetPack* pack();
// The symbol with that name, or the one linked to that class name; nullptr when none.
const Symbol* find_symbol(std::string_view symbol_or_class);
// What a timeline element of the current pack places: the pack symbol (nullptr when the pack
// has none of that name) and the instance name, looked up once per element.
struct Placement {
  const Symbol* symbol = nullptr;
  InstanceName name;
};
const Placement& placement(const Element& element);

using ClassFactory = std::function<Ref<MovieClip>()>;
// Links a C++ class to the pack symbols whose linkage names it: wherever such a symbol is
// instantiated, the class is constructed.
void register_class(const std::string& class_name, ClassFactory factory);
template <class T>
void register_class(const std::string& class_name) {
  register_class(class_name, [] { return Ref<MovieClip>(make<T>()); });
}

// An instance of a symbol as the timeline makes it (linked class when there is one).
Ref<MovieClip> instantiate(const Symbol& symbol);
// Creates a clip by symbol or class name, as code does with `new <name>()`; an unknown name
// gives an empty clip and counts as a miss.
Ref<MovieClip> create_clip(std::string_view symbol_or_class);

// The stage of the running game (created on first use).
Stage& stage();

// Drops handlers, listeners, the stage's children and class links, breaking every cycle
// (tests between cases, and the app at exit).
void reset();

}  // namespace runtime
}  // namespace mw
