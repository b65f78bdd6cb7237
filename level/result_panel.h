#pragma once
// The result panels `final_table_vaz` (victory) and `final_table2_vaz` (defeat): they stop on
// their first frame and, once on the stage, send the stage event "Show_Inter", on which the
// host may show an advert. The level screen fills them.
#include <string_view>

#include "platform/display/movie_clip.h"
#include "platform/display/registrations.h"

namespace mw {

class ResultPanel : public MovieClip {
 public:
  explicit ResultPanel(std::string_view symbol);
  // Sends "Show_Inter"; runs each time the panel is added to the stage.
  void initStage();

 private:
  Registrations registrations_;
};

}  // namespace mw
