/*
 * Opens the registry's state, save calls and text readers to dynamic code under "Reg". Most
 * entries bind the C++ function directly; small wrappers stand where the argument needs a check or
 * another string type first. The save calls turn a value that is no record into false, while
 * printMap throws for it. Save maps that come back are turned into records by the converter at the
 * top.
 */
#include "game/Reg.h"

#include "game/ByName.h"
#include "runtime/Error.h"
#include "runtime/Reflect.h"
#include "vorn/util/VxSave.h"

// A read save map is a record: each key with its text, or null for a pair
// without "=".
template <>
struct runtime::ToDynamic<Reg::SaveMap> {
  static Dynamic convert(const Reg::SaveMap& map) {
    auto record = make<Record>();
    // An empty text and a missing one stay apart: "{a => , b}" parses to a with "" and b with
    // none, so the record holds "" for a and null for b.
    for (const auto& [key, value] : map) record->set(key, value ? Dynamic(*value) : Dynamic());
    return Dynamic(record);
  }
};

const runtime::ClassInfo& Reg::staticClass() {
  using game::byname::constant;
  using runtime::Dynamic;
  static const runtime::ClassInfo info("Reg", nullptr, [](runtime::ClassInfo& c) {
    // Reg has no instances, its constructor being deleted, so the builder is typed on Object and
    // no creatable entry is made. It is a named variable because the constants below still need it
    // after the chain.
    runtime::ClassBuilder<runtime::Object> builder(c);
    // The fields are handed over by address, so these names refer to the registry's own variables
    // and not to copies taken at start-up.
    builder.staticVar("gameCompleteTime", &gameCompleteTime)
        .staticVar("totalTries", &totalTries)
        .staticVar("lastCompletionPercent", &lastCompletionPercent)
        .staticVar("oneHundredPercent", &oneHundredPercent)
        .staticVar("firstLoad", &firstLoad)
        .staticVar("save", &save)
        .method(VORN_METHOD(Reg, setGameCompleteTime))
        .method(VORN_METHOD(Reg, getGameCompleteTime))
        .method(VORN_METHOD(Reg, setTotalTries))
        .method(VORN_METHOD(Reg, getTotalTries))
        .method(VORN_METHOD(Reg, setLastCompletion))
        .method(VORN_METHOD(Reg, getLastCompletion))
        .method(VORN_METHOD(Reg, clearData))
        .method(VORN_METHOD(Reg, clearSave))
        // Whatever goes wrong on the way, saving answers false, as for a
        // slot that cannot be written: a value that is no map too.
        .staticMethod("saveGame",
                      [](const Dynamic& map) { return map.asRecord() && saveGame(*map.asRecord()); })
        .staticMethod("replaceSave",
                      [](const Dynamic& map) { return map.asRecord() && replaceSave(*map.asRecord()); })
        .method(VORN_METHOD(Reg, loadGame))
        .staticMethod("printMap",
                      [](const Dynamic& map) {
                        // printMap takes a reference, so both checks must come before the
                        // dereference. Null and a value of another kind get different errors.
                        if (map.isNull()) throw runtime::Error("Null Object Reference");
                        if (!map.asRecord()) throw runtime::Error("Invalid Cast");
                        return printMap(*map.asRecord());
                      })
        .method(VORN_METHOD(Reg, printValue))
        .method(VORN_METHOD(Reg, parseMap))
        // The readers take their text as a view, which the builder does not make.
        .staticMethod("parseInt", [](const std::string& text) { return parseInt(text); })
        .staticMethod("parseFloat", [](const std::string& text) { return parseFloat(text); })
        .staticMethod("parseBool", [](const std::string& text) { return parseBool(text); })
        .staticMethod("parseArray", [](const std::string& text) { return parseArray(text); })
        .staticMethod("cleanString", [](const std::string& text) { return cleanString(text); })
        .staticMethod("charToNum", [](const std::string& text) { return charToNum(text); });
    constant(builder, "MAX_PERCENTAGE", MAX_PERCENTAGE);
    constant(builder, "ARBITRARY_ARRAY_DELIMITER", ARBITRARY_ARRAY_DELIMITER);
    constant(builder, "SLOT_NAME", SLOT_NAME);
    constant(builder, "FIELD_NAME", FIELD_NAME);
    constant(builder, "MAX_STORED_BYTES", MAX_STORED_BYTES);
  });
  return info;
}
