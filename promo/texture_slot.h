// TextureSlot: a holder object for at most one downloaded texture, and the
// downloads that fill it. A slot whose download failed keeps none.
//
// Every download is an effect {"kind":"web","method":"GET","url":...,
// "status":...} (status 0 on a network error); a failure or a refused
// picture is also one log line.
#pragma once

#include <string>

#include "engine/engine.h"
#include "platform/web/picture.h"

namespace sp {

class TextureSlot : public ComponentOf<TextureSlot> {
 public:
  static constexpr const char* kClassName = "TextureSlot";

  std::string texture;  // id of the texture in the picture store; empty: none
  int width = 0;        // pixels
  int height = 0;
  std::string url;  // where the texture came from

  // A new slot cloned from `holder` (a plain one when there is none) under
  // `parent`.
  static ObjectRef Clone(const TemplateRef& holder, ObjectRef parent);

  bool HasTexture() const { return !texture.empty(); }
  void Store(Picture picture, std::string from);  // replaces the texture it held

  // Downloads `imglink` into `slot`; the slot is left as it was on failure.
  static Routine LoadTexture(ObjectRef slot, std::string imglink, double timeout);
  // The same with one fallback address, asked only when the first fails.
  static Routine LoadTextureSpecial(ObjectRef slot, std::string imglink, std::string imglink2,
                                    double timeout);

  void Destroyed() override;
  void Fields(FieldVisitor& v) override;

 private:
  void Release();
};

}  // namespace sp
