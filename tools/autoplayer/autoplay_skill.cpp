// The two skills: a flawless quick player, and a person playing at ease who
// sometimes grabs the wrong piece and thinks one customer at a time.
#include "tools/autoplayer/autoplay_skill.h"

namespace sp {

std::optional<AutoplaySkill> AutoplaySkill::Named(const std::string& name) {
  if (name == "perfect") return AutoplaySkill{.name = name};
  if (name == "casual")
    return AutoplaySkill{.name = name,
                         .thinkFrames = 15,
                         .travelFrames = 30,
                         .wrongPieceShare = 0.05,
                         .cooksAhead = false,
                         .brewsAhead = false,
                         .candyPatience = 0.12f};
  return std::nullopt;
}

}  // namespace sp
