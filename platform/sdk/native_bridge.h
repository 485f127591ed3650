// The phone's native bridge: what the game asks of the device outside any
// SDK. What leaves the app is an effect; the headless dump records it and the
// window draws it.
#pragma once

#include <string>

namespace sp {

class NativeBridge {
 public:
  // A short text over the game for about two seconds, after any shown before
  // it: {"kind":"toast","text":...}.
  static void ShowToast(const std::string& text);

  // The system share sheet, listing the apps the player may share to:
  // {"kind":"share","caption":...,"text":...,"picture":...,"targets":...}.
  // An empty `picture` shares the text alone. False, with nothing shown, when
  // the picture cannot be attached.
  static bool ShowShareSheet(const std::string& caption, const std::string& text,
                             const std::string& picture);
  // The share targets the sheet lists, in order, joined by ",".
  static constexpr const char* kShareTargets = "Messenger,Messenger group,Mail,Messages,Copy link";
  // False makes every share with a picture fail, as a phone without a shared
  // picture store does.
  static inline bool canAttachPictures = true;
};

}  // namespace sp
