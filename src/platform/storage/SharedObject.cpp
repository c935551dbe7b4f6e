/*
 * Hands out named records backed by slot files. getLocal checks the name, looks in the per-context
 * cache and only then reads and decodes the file; flush encodes the same shared record and has the
 * store replace the file. The record in memory and the file are tied together only by those two
 * steps, so clear removes the file while the cached object lives on. Failures of the store and the
 * codec reach the caller as StorageError with the object's name or the offending field in the
 * message.
 */
#include "platform/storage/SharedObject.h"

#include <ctime>
#include <map>

#include "platform/Context.h"
#include "platform/backend/Backend.h"
#include "platform/storage/SlotCodec.h"
#include "platform/storage/SlotStore.h"
#include "platform/storage/StorageError.h"
#include "runtime/Entry.h"
#include "runtime/Reflect.h"

namespace platform::storage {

namespace {

// The objects handed out in this process, by name; dropped at Context::stop.
struct SharedObjectCache {
  // Holding a Ref here keeps each object alive after its callers let go, so fields that were not
  // flushed are still there at the next getLocal.
  std::map<std::string, Ref<SharedObject>> byName;
};

// A valid name has no dot, so the names moveAside makes, such as "score.slot.unreadable-...", can
// never be the slot file of another object.
std::string slotFile(const std::string& name) { return name + ".slot"; }

std::string utcStamp() {
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  gmtime_r(&now, &tm);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &tm);
  return text;
}

// Moves an unreadable file aside under a name nothing else has; answers that name.
std::string moveAside(SlotStore& store, const std::string& name) {
  const std::string file = slotFile(name);
  const std::string base = file + ".unreadable-" + utcStamp();
  std::string kept = base;
  // The stamp is only exact to the second, so a second damaged copy within it gets "-1", the next
  // "-2". The store's rename refuses an existing target, which covers a file that appears after
  // this check.
  for (int n = 1; store.exists(kept); ++n) kept = base + "-" + std::to_string(n);
  try {
    store.rename(file, kept);
  } catch (const StorageError& e) {
    // The damaged file stays where it is, so it is never overwritten by a flush
    // of an empty slot: the object is not made.
    throw StorageError("SharedObject: cannot read '" + name + "': cannot move the unreadable copy aside: " +
                       e.message());
  }
  return kept;
}

// Only a missing file or an undecodable one gives an empty record. A failed read raises instead,
// because starting empty would let the next flush overwrite data that may still be good.
Ref<runtime::Record> load(SlotStore& store, const std::string& name) {
  std::optional<std::vector<uint8_t>> bytes;
  try {
    // A file above the limit comes back as 1048577 bytes, which decode refuses by size, so it is
    // moved aside like any other unreadable file.
    bytes = store.read(slotFile(name), SlotCodec::MAX_FILE_SIZE);
  } catch (const StorageError& e) {
    throw StorageError("SharedObject: cannot read '" + name + "': " + e.message());
  }
  if (!bytes) return make<runtime::Record>();
  if (Ref<runtime::Record> record = SlotCodec::decode(*bytes)) return record;
  std::string kept = moveAside(store, name);
  runtime::tellUser("Saved data '" + name + "' could not be read: the file is kept aside as " + kept +
                    ", and '" + name + "' starts empty");
  return make<runtime::Record>();
}

}  // namespace

const runtime::ClassInfo& SharedObject::staticClass() {
  static const runtime::ClassInfo info("platform.storage.SharedObject", &Object::staticClass());
  return info;
}

// The length counts bytes: 64 pass, 65 do not. Slashes and dots are refused, so a name cannot
// leave the folder, and the plain ranges do not depend on the locale.
bool SharedObject::isValidName(const std::string& name) {
  if (name.empty() || name.size() > 64) return false;
  for (char c : name) {
    bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    if (!ok) return false;
  }
  return true;
}

std::optional<std::string> SharedObject::storageFolder() {
  try {
    // A StorageError here just means no folder to show, whereas getLocal, flush and clear let the
    // same error from slotStore() reach their caller.
    return Context::backend().slotStore().folder();
  } catch (const StorageError&) {
    return std::nullopt;
  }
}

Ref<SharedObject> SharedObject::getLocal(const std::string& name, std::optional<std::string>, bool) {
  // Before anything else: the name becomes part of a path.
  if (!isValidName(name)) throw StorageError("SharedObject: invalid name");
  auto& cache = Context::state<SharedObjectCache>().byName;
  auto it = cache.find(name);
  if (it != cache.end()) return it->second;
  Ref<runtime::Record> data = load(Context::backend().slotStore(), name);
  auto object = make<SharedObject>(name, std::move(data));
  // Cached only after a successful load, so a request that raised leaves no entry and the next one
  // reads the file again.
  cache.emplace(name, object);
  return object;
}

void SharedObject::init(std::string name, Ref<runtime::Record> data) {
  name_ = std::move(name);
  data_ = std::move(data);
}

SharedObjectFlushStatus SharedObject::flush(int32_t) {
  // Encoded whole first: a field that cannot be stored leaves the file untouched.
  std::vector<uint8_t> bytes;
  try {
    bytes = SlotCodec::encode(*data_);
  } catch (const SlotCodec::TooLarge& e) {
    // TooLarge is a plain struct and not a StorageError, so it is converted here for callers that
    // catch only the latter. The error for a field that cannot be stored already has its full
    // message and passes through.
    throw StorageError("SharedObject: cannot write '" + name_ + "': " + e.why);
  }
  SlotStore& store = Context::backend().slotStore();
  try {
    store.writeAtomic(slotFile(name_), bytes);
  } catch (const StorageError& e) {
    throw StorageError("SharedObject: cannot write '" + name_ + "': " + e.message());
  }
  return SharedObjectFlushStatus::FLUSHED;
}

// The object stays in the cache: getLocal still answers it with its fields, and a later flush
// creates the file again.
void SharedObject::clear() {
  SlotStore& store = Context::backend().slotStore();
  try {
    store.remove(slotFile(name_));
  } catch (const StorageError& e) {
    throw StorageError("SharedObject: cannot delete '" + name_ + "': " + e.message());
  }
}

}  // namespace platform::storage
