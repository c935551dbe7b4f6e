#include "vorn/tweens/misc/VarTween.h"

#include "runtime/Error.h"
#include "runtime/Reflect.h"

namespace vorn::tweens::misc {

using runtime::Dynamic;
using runtime::Record;
using runtime::Ref;

namespace {

// A record's fields stand for properties, so records can be tweened too.
Dynamic readProperty(const Ref<runtime::Object>& object, const std::string& name) {
  if (auto record = std::dynamic_pointer_cast<Record>(object)) return record->get(name);
  return runtime::getField(object, name);
}

void writeProperty(const Ref<runtime::Object>& object, const std::string& name, double value) {
  if (auto record = std::dynamic_pointer_cast<Record>(object))
    record->set(name, value);
  else
    runtime::setProperty(object, name, value);
}

std::string quoted(const std::string& name) { return "\"" + name + "\""; }

}  // namespace

Ref<VarTween> VarTween::tween(const Ref<runtime::Object>& object, const Dynamic& properties, double seconds) {
  _object = object;
  _properties = properties;
  duration = seconds;
  start();
  return self<VarTween>();
}

void VarTween::initializeVars() {
  const Ref<Record> values = _properties.asRecord();
  if (!values) throw runtime::Error("Unsupported properties container - use an object containing key/value pairs.");
  const auto& fields = values->fields();
  for (std::size_t i = 0; i < fields.size(); ++i) {
    const std::string& name = fields[i].first;
    const Dynamic current = _object ? readProperty(_object, name) : Dynamic();
    if (current.isNull())
      throw runtime::Error("The Object does not have the property " + quoted(name) + ", or it is not accessible.");
    if (!current.isNumber()) throw runtime::Error("The property " + quoted(name) + " is not numeric.");
    // Every target is expected to be a number; another is an error of its own.
    if (!fields[i].second.isNumber()) throw runtime::Error("The target value of " + quoted(name) + " is not numeric.");
    _vars.push_back(name);
    _startValues.push_back(current.asFloat());
    _range.push_back(fields[i].second.asFloat() - current.asFloat());
  }
}

void VarTween::destroy() {
  VxTween::destroy();
  _object = nullptr;
  _properties = Dynamic();
}

void VarTween::update() {
  const double delay = executions > 0 ? loopDelay : startDelay;
  // During the delay nothing is read or written.
  if (_secondsSinceStart < delay) {
    VxTween::update();
    return;
  }
  if (_vars.empty()) initializeVars();
  VxTween::update();
  for (std::size_t i = _vars.size(); i-- > 0;) {
    // Read again for every property: a setter may cancel this tween, which drops the object.
    Ref<runtime::Object> object = _object;
    if (!object) continue;
    writeProperty(object, _vars[i], _startValues[i] + _range[i] * scale);
  }
}

}  // namespace vorn::tweens::misc
