// localStorage holds texts: an integer is kept as "i:<digits>", a text as
// "t:<text>". Reads come from the copy in memory, as in the desktop store.
#include "platform/prefs/local_storage_pref_store.h"

#include <emscripten.h>

#include <charconv>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <utility>

namespace sp {
namespace {

// The page's JavaScript, as written (clang-format would break it).
// clang-format off
EM_JS(int, StorageUsable, (), {
  try {
    const probe = 'sandpiper-bistro-probe';
    localStorage.setItem(probe, '1');
    localStorage.removeItem(probe);
    return 1;
  } catch (e) {
    return 0;  // none in node; a thrown SecurityError where storage is off
  }
});

// [[key, value], ...] for every entry under the prefix, as JSON in a buffer
// the caller frees.
EM_JS(char*, StorageEntries, (const char* prefix), {
  const start = UTF8ToString(prefix);
  const entries = [];
  for (let i = 0; i < localStorage.length; ++i) {
    const key = localStorage.key(i);
    if (key.startsWith(start)) entries.push([key.substring(start.length), localStorage.getItem(key)]);
  }
  const json = JSON.stringify(entries);
  const size = lengthBytesUTF8(json) + 1;
  const buffer = _malloc(size);
  stringToUTF8(json, buffer, size);
  return buffer;
});

// Texts go over with their lengths: a preference text may hold a NUL.
EM_JS(int, StorageSet, (const char* key, int keySize, const char* value, int valueSize), {
  const decoder = new TextDecoder();
  try {
    localStorage.setItem(decoder.decode(HEAPU8.subarray(key, key + keySize)),
                         decoder.decode(HEAPU8.subarray(value, value + valueSize)));
    return 1;
  } catch (e) {
    return 0;  // QuotaExceededError: the page's storage is full
  }
});

EM_JS(void, StorageRemove, (const char* key, int keySize), {
  localStorage.removeItem(new TextDecoder().decode(HEAPU8.subarray(key, key + keySize)));
});

EM_JS(void, StorageRemoveAll, (const char* prefix), {
  const start = UTF8ToString(prefix);
  const keys = [];
  for (let i = 0; i < localStorage.length; ++i) {
    if (localStorage.key(i).startsWith(start)) keys.push(localStorage.key(i));
  }
  for (const key of keys) localStorage.removeItem(key);
});
// clang-format on

std::string Encode(const PrefValue& value) {
  if (const int32_t* number = std::get_if<int32_t>(&value)) return "i:" + std::to_string(*number);
  return "t:" + std::get<std::string>(value);
}

bool Decode(const std::string& stored, PrefValue& value) {
  if (stored.starts_with("t:")) {
    value = stored.substr(2);
    return true;
  }
  int32_t number = 0;
  const char* end = stored.data() + stored.size();
  if (!stored.starts_with("i:")) return false;
  auto [p, ec] = std::from_chars(stored.data() + 2, end, number);
  value = number;
  return ec == std::errc() && p == end && stored.size() > 2;
}

}  // namespace

std::unique_ptr<LocalStoragePrefStore> LocalStoragePrefStore::Open(const std::string& name,
                                                                   std::string* note) {
  if (!StorageUsable()) {
    *note = "preference store: this page has no usable localStorage";
    return nullptr;
  }
  std::unique_ptr<LocalStoragePrefStore> store(new LocalStoragePrefStore(name + "/"));
  char* json = StorageEntries(store->prefix_.c_str());
  const nlohmann::json entries = nlohmann::json::parse(json, nullptr, false);
  std::free(json);
  if (entries.is_discarded()) *note = "preference store: the page's localStorage could not be read";
  int foreign = 0;
  for (const auto& entry : entries.is_array() ? entries : nlohmann::json::array()) {
    PrefValue value;
    if (Decode(entry[1].get<std::string>(), value))
      store->cache_[entry[0].get<std::string>()] = std::move(value);
    else
      ++foreign;
  }
  if (foreign > 0)
    *note = "preference store: " + std::to_string(foreign) + " entries under \"" + store->prefix_ +
            "\" are not preferences of this game and are left alone";
  return store;
}

std::unique_ptr<PrefStore> OpenDurablePrefStore(const std::string& location, std::string* note) {
  return LocalStoragePrefStore::Open(location, note);
}

std::string DefaultPrefStoreLocation() {
  return LocalStoragePrefStore::kDefaultName;
}

int32_t LocalStoragePrefStore::GetInt(const std::string& key, int32_t fallback) const {
  return ValueOr(cache_, key, fallback);
}

std::string LocalStoragePrefStore::GetText(const std::string& key,
                                           const std::string& fallback) const {
  return ValueOr(cache_, key, fallback);
}

bool LocalStoragePrefStore::HasKey(const std::string& key) const {
  return cache_.count(key) > 0;
}

void LocalStoragePrefStore::SetInt(const std::string& key, int32_t value) {
  Put(key, value);
}

void LocalStoragePrefStore::SetText(const std::string& key, const std::string& value) {
  Put(key, value);
}

void LocalStoragePrefStore::DeleteKey(const std::string& key) {
  cache_.erase(key);
  const std::string stored = prefix_ + key;
  StorageRemove(stored.data(), static_cast<int>(stored.size()));
}

void LocalStoragePrefStore::DeleteAll() {
  cache_.clear();
  StorageRemoveAll(prefix_.c_str());
}

std::string LocalStoragePrefStore::TakeError() {
  return std::exchange(error_, "");
}

// A failed write leaves the value in memory as written and is kept for TakeError().
void LocalStoragePrefStore::Put(const std::string& key, const PrefValue& value) {
  cache_[key] = value;
  const std::string stored = prefix_ + key;
  const std::string encoded = Encode(value);
  if (!StorageSet(stored.data(), static_cast<int>(stored.size()), encoded.data(),
                  static_cast<int>(encoded.size())))
    error_ = "the browser's storage for this page is full: \"" + key + "\" was not saved";
}

}  // namespace sp
