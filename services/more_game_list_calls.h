// What the ad display handler asks of the more-games list (JMoreGameList
// implements it, on the handler's own object).
#pragma once

namespace sp {

class MoreGameListCalls {
 public:
  virtual ~MoreGameListCalls() = default;
  virtual void FetchData() = 0;        // the configuration has been parsed
  virtual bool IsExitPicReady() = 0;   // its `isExitPicReady`
  virtual bool IsMoreGameReady() = 0;  // its `isMoreGameReady`
};

}  // namespace sp
