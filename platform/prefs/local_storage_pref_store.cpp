// localStorage holds texts: an integer is kept as "i:<digits>", a text as
// "t:<text>". Texts cross to the page as JSON, so a NUL in one survives.
#include "platform/prefs/local_storage_pref_store.h"

#include <emscripten.h>

#include <charconv>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <utility>

namespace sp {
namespace {

using nlohmann::json;

// The page's JavaScript, as written (clang-format would break it).
// clang-format off
// Only a look: a full storage is still there to read, and says so at its
// first refused write.
EM_JS(int, StorageUsable, (), {
  try {
    return typeof localStorage != 'undefined' && localStorage.length >= 0;
  } catch (e) {
    return 0;  // a SecurityError where the browser keeps pages from storing
  }
})

// Texts come back in buffers of allocateUTF8, which the caller frees.
// The entry's value as JSON ("null" when absent).
EM_JS(char*, StorageGet, (const char* key), {
  return allocateUTF8(JSON.stringify(localStorage.getItem(JSON.parse(UTF8ToString(key)))));
})

// {"key": value, ...} for every entry under the prefix, as JSON.
EM_JS(char*, StorageEntries, (const char* prefix), {
  const start = JSON.parse(UTF8ToString(prefix));
  const entries = {};
  for (let i = 0; i < localStorage.length; ++i) {
    const key = localStorage.key(i);
    if (key.startsWith(start)) entries[key.substring(start.length)] = localStorage.getItem(key);
  }
  return allocateUTF8(JSON.stringify(entries));
})

// Applies {"prefix", "clear", "writes": [[key, value or null], ...]} in one
// step: when the browser refuses a write, every entry touched gets its value
// back. Answers "" or the browser's reason.
EM_JS(char*, StorageApply, (const char* change), {
  const c = JSON.parse(UTF8ToString(change));
  const keys = [];
  for (let i = 0; i < localStorage.length; ++i) {
    if (c.clear && localStorage.key(i).startsWith(c.prefix)) keys.push(localStorage.key(i));
  }
  const touched = keys.concat(c.writes.map(function(w) { return c.prefix + w[0]; }));
  const before = touched.map(function(k) { return [k, localStorage.getItem(k)]; });
  let reason = "";
  try {
    for (const k of keys) localStorage.removeItem(k);
    for (const w of c.writes) {
      if (w[1] === null) localStorage.removeItem(c.prefix + w[0]);
      else localStorage.setItem(c.prefix + w[0], w[1]);
    }
  } catch (e) {
    reason = e.name || String(e);
    for (const b of before) if (b[1] === null) localStorage.removeItem(b[0]);
    for (const b of before) if (b[1] !== null) localStorage.setItem(b[0], b[1]);
  }
  return allocateUTF8(reason);
})
// clang-format on

// Takes a buffer from the page's JavaScript.
std::string Taken(char* buffer) {
  std::string text = buffer ? buffer : "";
  std::free(buffer);
  return text;
}

// JSON for the page: texts that are not UTF-8 have their odd bytes replaced.
std::string Dumped(const json& value) {
  return value.dump(-1, ' ', false, json::error_handler_t::replace);
}

std::string Encode(const PrefValue& value) {
  if (const int32_t* number = std::get_if<int32_t>(&value)) return "i:" + std::to_string(*number);
  return "t:" + std::get<std::string>(value);
}

std::optional<PrefValue> Decode(const std::string& stored) {
  if (stored.starts_with("t:")) return PrefValue(stored.substr(2));
  int32_t number = 0;
  const char* end = stored.data() + stored.size();
  if (!stored.starts_with("i:") || stored.size() == 2) return std::nullopt;
  auto [p, ec] = std::from_chars(stored.data() + 2, end, number);
  if (ec != std::errc() || p != end) return std::nullopt;
  return PrefValue(number);
}

// Every entry under the name, decoded; `foreign` counts those that are not ours.
std::map<std::string, PrefValue> Entries(const std::string& name, int* foreign) {
  const json entries =
      json::parse(Taken(StorageEntries(Dumped(name + "/").c_str())), nullptr, false);
  std::map<std::string, PrefValue> values;
  if (!entries.is_object()) return values;
  for (const auto& [key, stored] : entries.items()) {
    if (auto value = Decode(stored.get<std::string>()))
      values[key] = std::move(*value);
    else if (foreign)
      ++*foreign;
  }
  return values;
}

}  // namespace

std::unique_ptr<PrefStore> OpenDurablePrefStore(const std::string& location, std::string* note) {
  return LocalStoragePrefStore::Open(location, note);
}

std::map<std::string, PrefValue> ReadDurablePrefValues(const std::string& location) {
  return LocalStoragePrefStore::ReadValues(location);
}

std::string DefaultPrefStoreLocation() {
  return LocalStoragePrefStore::kDefaultName;
}

std::unique_ptr<LocalStoragePrefStore> LocalStoragePrefStore::Open(const std::string& name,
                                                                   std::string* note) {
  if (!StorageUsable()) {
    *note = "preference store: this page has no usable localStorage";
    return nullptr;
  }
  int foreign = 0;
  Entries(name, &foreign);
  if (foreign > 0)
    *note = "preference store: " + std::to_string(foreign) + " entries under \"" + name +
            "/\" are not preferences of this game and are left alone";
  return std::unique_ptr<LocalStoragePrefStore>(new LocalStoragePrefStore(name));
}

std::map<std::string, PrefValue> LocalStoragePrefStore::ReadValues(const std::string& name) {
  return StorageUsable() ? Entries(name, nullptr) : std::map<std::string, PrefValue>{};
}

std::optional<PrefValue> LocalStoragePrefStore::Get(const std::string& key) const {
  if (change_) {
    if (auto it = change_->writes.find(key); it != change_->writes.end()) return it->second;
    if (change_->cleared) return std::nullopt;
  }
  const json stored =
      json::parse(Taken(StorageGet(Dumped(name_ + "/" + key).c_str())), nullptr, false);
  return stored.is_string() ? Decode(stored.get<std::string>()) : std::nullopt;
}

bool LocalStoragePrefStore::SetInt(const std::string& key, int32_t value) {
  return Write(key, value);
}

bool LocalStoragePrefStore::SetText(const std::string& key, const std::string& value) {
  return Write(key, value);
}

bool LocalStoragePrefStore::DeleteKey(const std::string& key) {
  return Write(key, std::nullopt);
}

bool LocalStoragePrefStore::DeleteAll() {
  if (change_) {
    *change_ = Change{.cleared = true};
    return true;
  }
  return Apply(Change{.cleared = true}, "delete all preferences");
}

std::map<std::string, PrefValue> LocalStoragePrefStore::All() const {
  std::map<std::string, PrefValue> values;
  if (!change_ || !change_->cleared) values = Entries(name_, nullptr);
  if (change_)
    for (const auto& [key, value] : change_->writes) {
      if (value)
        values[key] = *value;
      else
        values.erase(key);
    }
  return values;
}

bool LocalStoragePrefStore::Transact(const std::function<void()>& change) {
  if (change_) {  // joins the change already under way
    change();
    return true;
  }
  change_.emplace();
  change();
  const Change done = std::move(*change_);
  change_.reset();
  return Apply(done, "save a change");
}

bool LocalStoragePrefStore::Write(const std::string& key, std::optional<PrefValue> value) {
  if (change_) {
    change_->writes[key] = std::move(value);
    return true;
  }
  Change one;
  one.writes[key] = std::move(value);
  return Apply(one, "save \"" + key + "\"");
}

bool LocalStoragePrefStore::Apply(const Change& change, const std::string& what) {
  json writes = json::array();
  for (const auto& [key, value] : change.writes)
    writes.push_back({key, value ? json(Encode(*value)) : json(nullptr)});
  const json message = {{"prefix", name_ + "/"}, {"clear", change.cleared}, {"writes", writes}};
  const std::string reason = Taken(StorageApply(Dumped(message).c_str()));
  if (reason.empty()) return true;
  Report({"preference store \"" + name_ + "\" in the page's localStorage could not " + what + " (" +
              reason + ")",
          reason == "QuotaExceededError"
              ? "Progress could not be saved: the browser's storage for this page is full"
              : "Progress could not be saved: the browser refused (" + reason + ")"});
  return false;
}

}  // namespace sp
