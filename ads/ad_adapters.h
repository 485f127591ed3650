// Where the ad controller finds the ad display handler and the two network
// adapters, and the record of every call it makes to them.
//
// How the adapters hook in: JAtlasAds implements AtlasAdsCalls, JVistaAds
// VistaAdsCalls and JAdsHandler AdsHandlerStartCalls; each fills its finder
// here from the ads registration function, for example
//   AdAdapters::atlas = []() -> AtlasAdsCalls* { return JAtlasAds::instance.get(); };
// Nothing in the controller changes. Until then every call reads the adapter
// as absent: it is logged once and counts as an ad that did not start.
#pragma once

#include <optional>
#include <type_traits>

#include "ads/ads_handler_start_calls.h"
#include "ads/atlas_ads_calls.h"
#include "ads/vista_ads_calls.h"

namespace sp {

struct AdAdapters {
  using AtlasFinder = AtlasAdsCalls* (*)();
  using VistaFinder = VistaAdsCalls* (*)();
  using HandlerFinder = AdsHandlerStartCalls* (*)();

  static inline AtlasFinder atlas = nullptr;      // JAtlasAds
  static inline VistaFinder vista = nullptr;      // JVistaAds
  static inline HandlerFinder handler = nullptr;  // JAdsHandler

  static bool HandlerPresent() { return handler && handler(); }

  // Calls `op` on the adapter when it is present; an absent one answers false.
  template <class Result>
  static Result Atlas(const char* call, Result (AtlasAdsCalls::*op)()) {
    return Call(atlas, "JAtlasAds", call, op);
  }
  template <class Result>
  static Result Vista(const char* call, Result (VistaAdsCalls::*op)()) {
    return Call(vista, "JVistaAds", call, op);
  }
  template <class Result>
  static Result Handler(const char* call, Result (AdsHandlerStartCalls::*op)()) {
    return Call(handler, "JAdsHandler", call, op);
  }

 private:
  // Emits {"kind":"ad_call","adapter":...,"call":...,"present":...} with
  // "started" for calls that answer; logs an absent adapter once per call.
  static void Record(const char* adapter, const char* call, bool present,
                     std::optional<bool> started);

  template <class Calls, class Result>
  static Result Call(Calls* (*finder)(), const char* adapter, const char* call,
                     Result (Calls::*op)()) {
    Calls* target = finder ? finder() : nullptr;
    if constexpr (std::is_void_v<Result>) {
      if (target) (target->*op)();
      Record(adapter, call, target != nullptr, std::nullopt);
    } else {
      const bool started = target && (target->*op)();
      Record(adapter, call, target != nullptr, started);
      return started;
    }
  }
};

}  // namespace sp
