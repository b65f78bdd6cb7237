#pragma once
// Links the squad screens' classes to their pack symbols.
namespace mw {
void register_squad_classes();
}  // namespace mw
