// JFreeCredit: the free-credit page on the ad canvas. Its buttons send the
// player to the maker's channel or one of the maker's videos and pay coins on
// the way back, judged by the time away when the app regains focus; it also
// holds the page's sign-in and share buttons, which go through the facade.
// Buttons of spent one-time rewards are disabled.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "services/free_credit_calls.h"

namespace sp {

class JFreeCredit : public ComponentOf<JFreeCredit>, public FreeCreditCalls {
 public:
  static constexpr const char* kClassName = "JFreeCredit";
  static constexpr double kSubscribeSeconds = 3.0;  // a shorter absence is a quick return
  static constexpr double kVideoSeconds = 20.0;     // a video watched at least this long pays

  static inline ComponentRef<JFreeCredit> instance;  // the page; set when it first starts

  // OnSubscribed: raised when the facade pays the subscribe reward. Each
  // listener is known by its owner, which takes it off again.
  struct Listener {
    const void* owner;
    std::function<void()> call;
  };
  static inline std::vector<Listener> OnSubscribed;
  static void AddOnSubscribed(const void* owner, std::function<void()> call);
  static void RemoveOnSubscribed(const void* owner);

  ObjectRef subscribeYT;  // subscribe to the channel
  ObjectRef signInF;      // social sign-in; its reward is never earned in this game
  ObjectRef watchBtn;     // watch a video
  ObjectRef signInGS;     // game-services sign-in
  ObjectRef shareNormal;  // share with one person, through the facade
  ObjectRef shareGroup;   // share with a group, through the facade
  ObjectRef pageCamera;   // the camera the page's buttons are picked through
  std::vector<std::string> youTubeVideoUrl = {
      "https://video.sandpiper.example/watch?v=bistro-grill",
      "https://video.sandpiper.example/watch?v=bistro-rush",
      "https://video.sandpiper.example/watch?v=bistro-candy",
      "https://video.sandpiper.example/watch?v=bistro-coffee",
      "https://video.sandpiper.example/watch?v=bistro-career",
      "https://video.sandpiper.example/watch?v=bistro-upgrades",
  };
  std::string freeCreditType;  // "YouTubeBy", "YouTubeVideo" or empty
  double nativeOutTime = 0;    // game-clock seconds when the player left for the page
  int subscriptionCount = 0;   // quick returns from the page's subscribe action

  void Started() override;
  void Destroyed() override;
  void Step() override;  // the page's buttons
  void FocusChanged(bool focused) override;
  void Fields(FieldVisitor& v) override;

  void OnYoutubeSubscribeBy();
  void WatchYouTubeVideo();
  void CheckCreditStuff();
  void SubscribeSuccessfully() override;

 private:
  void OnSubscribeReturn(double now);
  void OnVideoReturn(double now);
};

}  // namespace sp
