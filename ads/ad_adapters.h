// Where the ad controller finds the ad display handler and the two network
// adapters, and the record of every call it makes to them.
//
// JAtlasAds implements AtlasAdsCalls, JVistaAds VistaAdsCalls and JAdsHandler
// AdsHandlerStartCalls; scenes/service_wiring.cpp fills their slots. Until
// then every call reads the adapter as absent: it is logged once and counts
// as an ad that did not start.
#pragma once

#include <optional>
#include <type_traits>

#include "ads/ads_handler_start_calls.h"
#include "ads/atlas_ads_calls.h"
#include "ads/vista_ads_calls.h"
#include "services/service_slot.h"

namespace sp {

struct AdAdapters {
  static inline ServiceSlot<AtlasAdsCalls> atlas;           // JAtlasAds
  static inline ServiceSlot<VistaAdsCalls> vista;           // JVistaAds
  static inline ServiceSlot<AdsHandlerStartCalls> handler;  // JAdsHandler

  static bool HandlerPresent() { return handler.Find() != nullptr; }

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
  static Result Call(const ServiceSlot<Calls>& slot, const char* adapter, const char* call,
                     Result (Calls::*op)()) {
    Calls* target = slot.Find();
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
