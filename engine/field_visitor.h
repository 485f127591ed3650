// Field visitors: how components and class-level state show their fields by
// name, for the driver's dump and set commands.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/types.h"

namespace sp {

struct ObjectTemplate;

class FieldVisitor {
 public:
  virtual ~FieldVisitor() = default;
  virtual void Field(std::string_view name, bool& value) = 0;
  virtual void Field(std::string_view name, int& value) = 0;
  virtual void Field(std::string_view name, int64_t& value) = 0;
  virtual void Field(std::string_view name, float& value) = 0;
  virtual void Field(std::string_view name, double& value) = 0;
  virtual void Field(std::string_view name, std::string& value) = 0;
  virtual void Field(std::string_view name, Vec3& value) = 0;
  virtual void Field(std::string_view name, Color& value) = 0;
  virtual void Field(std::string_view name, ObjectRef& value) = 0;
  virtual void Field(std::string_view name, std::vector<int>& value) = 0;
  virtual void Field(std::string_view name, std::vector<float>& value) = 0;
  virtual void Field(std::string_view name, std::vector<std::string>& value) = 0;
  virtual void Field(std::string_view name, std::vector<ObjectRef>& value) = 0;
  // Templates are shown by name and cannot be set.
  virtual void Field(std::string_view name, std::shared_ptr<const ObjectTemplate>& value) = 0;
  virtual void Field(std::string_view name,
                     std::vector<std::shared_ptr<const ObjectTemplate>>& value) = 0;
};

}  // namespace sp
