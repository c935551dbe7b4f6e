#pragma once
// Tweens named numeric properties of an object (or the fields of a record)
// toward the values of a record, writing each through its setter. The start
// values are read at the first update after the delay and kept for every
// later run.

#include <string>
#include <vector>

#include "vorn/tweens/VxTween.h"

namespace vorn::tweens::misc {

class VarTween : public VxTween {
  VORN_CLASS()
 public:
  runtime::Ref<runtime::Object> _object;
  runtime::Dynamic _properties;  // the values record; anything else is an error at the first update
  std::vector<std::string> _vars;
  std::vector<double> _startValues;
  std::vector<double> _range;

  void init(const runtime::Ref<runtime::Record>& options = nullptr) { VxTween::init(options); }

  // Starts the tween.
  virtual runtime::Ref<VarTween> tween(const runtime::Ref<runtime::Object>& object, const runtime::Dynamic& properties,
                                       double duration);
  // Reads the start values; raises an error for a values container that is
  // no record, a property the object lacks, or a value that is no number.
  virtual void initializeVars();
  // Drops the object and the values record; the lists stay.
  void destroy() override;
  void update() override;
};

}  // namespace vorn::tweens::misc
