// TextureSlot: a holder object for at most one downloaded texture, and the
// downloads that fill it. A slot whose download failed keeps none. Its
// picture is checked as it arrives and kept as it came, to be decoded at the
// size it is shown (`fitWidth` x `fitHeight`), or as pixels of that size
// where those are smaller, within the budget of every downloaded picture:
// once that is spent, a slot asks for nothing and stays empty.
//
// Every download is an effect {"kind":"web","method":"GET","url":...,
// "status":...} (status 0 on a network error); a failure, a refused picture or
// one past the budget is also one log line.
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
  std::string url;   // where the texture came from
  int fitWidth = 0;  // the largest size the texture is shown at, pixels; 0: as it comes
  int fitHeight = 0;

  // A new slot cloned from `holder` (a plain one when there is none) under
  // `parent`, for a picture shown at most `fit` large.
  static ObjectRef Clone(const TemplateRef& holder, ObjectRef parent, PictureFit fit);

  bool HasTexture() const { return !texture.empty(); }
  // Replaces the texture it held with `picture`, downloaded as `bytes`;
  // false, keeping none, past the budget.
  bool Store(Picture picture, std::string bytes, std::string from);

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
