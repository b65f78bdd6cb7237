/*
 * Registers Gym, Catgymstay_262 and Fit with the runtime, each under a name equal to its class
 * name.
 */
#include "squad/squad_classes.h"

#include "platform/display/runtime.h"
#include "squad/gym.h"
#include "squad/gym_stand.h"
#include "squad/wardrobe.h"

namespace mw {
void register_squad_classes() {
  runtime::register_class<Gym>("Gym");
  runtime::register_class<Catgymstay_262>("Catgymstay_262");
  runtime::register_class<Fit>("Fit");
}
}  // namespace mw
