/*
 * Binds one named slot to a platform shared object and writes it on request. A write runs from
 * close or flush into onDone, which calls the completion and, after close, unbinds. Storage
 * exceptions are caught at the call that raised them and passed to savingWorks, which keeps a flag
 * so that only a change of state is told to the user.
 */
#include "vorn/util/VxSave.h"

#include "platform/storage/SharedObject.h"
#include "platform/storage/StorageError.h"
#include "runtime/Entry.h"

namespace vorn::util {

using platform::storage::SharedObject;
using platform::storage::SharedObjectFlushStatus;
using platform::storage::StorageError;

void VxSave::init() {
  staticClass();  // registers the class for lookup by name
  destroy();
}

void VxSave::destroy() {
  _sharedObject = nullptr;
  name.clear();
  data = nullptr;
  _onComplete = nullptr;
  _closeRequested = false;
}

bool VxSave::bind(const std::string& slotName) {
  destroy();
  name = slotName;
  try {
    _sharedObject = SharedObject::getLocal(slotName);
    data = _sharedObject->get_data();
  } catch (const StorageError& e) {
    // This comes before destroy, which empties the name that the message quotes.
    savingWorks(false, e.message());
    destroy();
    return false;
  }
  return true;
}

bool VxSave::close(int32_t minFileSize, Completion onComplete) {
  // Set before flush, because onDone runs inside that call and reads it.
  _closeRequested = true;
  return flush(minFileSize, std::move(onComplete));
}

bool VxSave::flush(int32_t minFileSize, Completion onComplete) {
  if (!checkBinding()) return false;
  _onComplete = std::move(onComplete);
  int32_t result;
  try {
    result = _sharedObject->flush(minFileSize) == SharedObjectFlushStatus::FLUSHED ? SUCCESS : PENDING;
  } catch (const StorageError& e) {
    result = ERROR;
    savingWorks(false, e.message());
  }
  // A PENDING result reports nothing here, and onDone passes it on as false.
  if (result == SUCCESS) savingWorks(true);
  return onDone(result);
}

bool VxSave::erase() {
  if (!checkBinding()) return false;
  try {
    _sharedObject->clear();
  } catch (const StorageError& e) {
    savingWorks(false, e.message());
    return false;  // the stored copy may still be there
  }
  return true;
}

bool VxSave::onDone(int32_t result) {
  // Copied first: the callback may flush again and replace it.
  Completion callback = _onComplete;
  if (callback) callback(result == SUCCESS);
  if (_closeRequested) destroy();
  return result == SUCCESS;
}

bool VxSave::checkBinding() { return _sharedObject != nullptr; }

void VxSave::savingWorks(bool works, const std::string& why) {
  // With unavailable_ false, a success differs from it and returns, while a failure equals it and
  // is reported; once it is true, the next failure returns and the next success is reported.
  if (works != unavailable_) return;
  unavailable_ = !works;
  std::string slot = "'" + name + "'";
  if (auto folder = SharedObject::storageFolder()) slot += " in " + *folder;
  runtime::tellUser("Saving " + slot + (works ? " works again" : " does not work (" + why + "); nothing is saved until it works again"));
}

}  // namespace vorn::util
