/*
 * Accepts console registrations and drops them: the functions, objects and commands passed in are
 * neither stored nor called, so callers need no check for whether a console is there.
 */
#include "vorn/system/frontEnds/ConsoleFrontEnd.h"

#include "runtime/Reflect.h"

namespace vorn::system::frontEnds {

using runtime::CallArgs;
using runtime::Dynamic;

void ConsoleFrontEnd::registerFunction(const std::string&, const runtime::Ref<runtime::Function>&) {}
void ConsoleFrontEnd::registerObject(const std::string&, const Dynamic&) {}
void ConsoleFrontEnd::addCommand(const std::vector<std::string>&, const runtime::Ref<runtime::Function>&,
                                 const std::string&, const std::string&, std::optional<int32_t>,
                                 std::optional<int32_t>) {}

}  // namespace vorn::system::frontEnds
