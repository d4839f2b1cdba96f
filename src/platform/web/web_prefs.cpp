// The preference store in the browser: one entry per key, named "scullery.prefs:<key>", holding the type
// and the value as text ("i:5000", "f:0.5", "s:True"), kept by the page in IndexedDB (page.js; local
// storage where a browser gives the page no IndexedDB). Keys and strings are byte strings to the game, so
// each byte becomes one character (code 0 to 255) and comes back as the same byte. A Set is in the page's
// copy when it returns and in a completed IndexedDB transaction within milliseconds; the changes of one
// Batch reach IndexedDB in one transaction (the page writes a turn's changes together, and a Batch's
// Flush writes them all in one turn).
#include <emscripten.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

#include "platform/float_text.h"
#include "platform/log.h"
#include "platform/prefs.h"

// JavaScript inside, left as written:
// clang-format off
// The page's store (page.js: Module.sculleryPrefs) answers synchronously from its copy in memory and
// writes each turn's changes to IndexedDB in one transaction.
// Results of a write: 0 written, 1 the storage is full (over the site's quota), 2 it refused otherwise.
EM_JS(int, web_prefs_available, (), {
    return Module.sculleryPrefs && Module.sculleryPrefs.usable() ? 1 : 0;
});

EM_JS(int, web_prefs_set, (const char* key, int keyLength, const char* value, int valueLength), {
    var bytes = function(p, n) {
        var s = "";
        for (var i = 0; i < n; ++i)
            s += String.fromCharCode(HEAPU8[p + i]);
        return s;
    };
    return Module.sculleryPrefs.set(bytes(key, keyLength), bytes(value, valueLength));
});

EM_JS(int, web_prefs_remove, (const char* key, int keyLength), {
    var s = "";
    for (var i = 0; i < keyLength; ++i)
        s += String.fromCharCode(HEAPU8[key + i]);
    return Module.sculleryPrefs.remove(s);
});

// Every entry whose name starts with the prefix, as one malloc'd block: its total length (4 bytes, little
// endian), then for each entry the name's and the value's lengths and bytes. A character above 255 (not
// written by the game) is kept as 0xFF so the value reads as damaged.
EM_JS(uint8_t*, web_prefs_read_all, (const char* prefix), {
    var wanted = UTF8ToString(prefix);
    var store = Module.sculleryPrefs;
    var parts = [];
    var total = 4;
    store.names().forEach(function(name) {
        if (name.lastIndexOf(wanted, 0) !== 0) return;
        var value = String(store.get(name));
        parts.push(name.substring(wanted.length), value);
        total += 8 + name.length - wanted.length + value.length;
    });
    var block = _malloc(total);
    var at = block;
    var put32 = function(v) {
        HEAPU8[at++] = v & 255;
        HEAPU8[at++] = (v >> 8) & 255;
        HEAPU8[at++] = (v >> 16) & 255;
        HEAPU8[at++] = (v >>> 24) & 255;
    };
    put32(total);
    for (var j = 0; j < parts.length; ++j) {
        put32(parts[j].length);
        for (var k = 0; k < parts[j].length; ++k) {
            var c = parts[j].charCodeAt(k);
            HEAPU8[at++] = c > 255 ? 255 : c;
        }
    }
    return block;
});

// Renames every entry under one prefix to the other (one transaction); false when the storage refused.
EM_JS(int, web_prefs_rename_all, (const char* from, const char* to), {
    var source = UTF8ToString(from), target = UTF8ToString(to);
    var store = Module.sculleryPrefs;
    var names = store.names().filter(function(name) { return name.lastIndexOf(source, 0) === 0; });
    var failed = 0;
    names.forEach(function(name) {
        failed |= store.set(target + name.substring(source.length), store.get(name));
    });
    if (failed) return 0;
    names.forEach(function(name) { store.remove(name); });
    return 1;
});
// clang-format on

namespace engine {

namespace {

constexpr const char* kPrefix = "scullery.prefs:";
constexpr auto kRetryInterval = std::chrono::seconds(2);
constexpr int kFull = 1;

std::string Encode(const PreferenceStore::Value& value) {
    if (const int* i = std::get_if<int>(&value)) return "i:" + std::to_string(*i);
    if (const float* f = std::get_if<float>(&value)) {
        char text[32];
        const auto result = FloatToChars(text, text + sizeof text, *f);
        return "f:" + std::string(text, result.ptr);
    }
    return "s:" + std::get<std::string>(value);
}

// False when the text is not one of ours.
bool Decode(const std::string& text, PreferenceStore::Value& out) {
    if (text.size() < 2 || text[1] != ':') return false;
    const char* first = text.data() + 2;
    const char* last = text.data() + text.size();
    switch (text[0]) {
        case 'i': {
            int value = 0;
            const auto [end, ec] = std::from_chars(first, last, value);
            if (ec != std::errc() || end != last || first == last) return false;
            out = value;
            return true;
        }
        case 'f': {
            float value = 0;
            const auto [end, ec] = FloatFromChars(first, last, value);
            if (ec != std::errc() || end != last || first == last) return false;
            out = value;
            return true;
        }
        case 's':
            out = std::string(first, last);
            return true;
        default:
            return false;
    }
}

uint32_t Read32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
           static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}

// Every stored entry; false with the first entry that is not ours in `bad`.
bool ReadAll(std::map<std::string, PreferenceStore::Value, std::less<>>& values, std::string& bad) {
    uint8_t* block = web_prefs_read_all(kPrefix);
    const uint32_t total = Read32(block);
    bool ok = true;
    for (uint32_t at = 4; at + 4 <= total;) {
        std::string fields[2];
        for (std::string& field : fields) {
            const uint32_t length = Read32(block + at);
            at += 4;
            field.assign(reinterpret_cast<const char*>(block + at), length);
            at += length;
        }
        PreferenceStore::Value value;
        if (!Decode(fields[1], value)) {
            if (ok) bad = fields[0];
            ok = false;
            continue;
        }
        values[fields[0]] = std::move(value);
    }
    std::free(block);
    return ok;
}

int Store(std::string_view key, const PreferenceStore::Value* value) {
    const std::string name = kPrefix + std::string(key);
    if (!value) return web_prefs_remove(name.data(), static_cast<int>(name.size()));
    const std::string text = Encode(*value);
    return web_prefs_set(name.data(), static_cast<int>(name.size()), text.data(),
                         static_cast<int>(text.size()));
}

std::string Timestamp() {
    const std::time_t now = std::time(nullptr);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", std::gmtime(&now));
    return text;
}

}  // namespace

struct PreferenceStore::Db {};

std::unique_ptr<PreferenceStore> PreferenceStore::Open(const std::filesystem::path& file) {
    std::unique_ptr<PreferenceStore> store(new PreferenceStore());
    store->m_file = file;
    // An empty path keeps the store in memory only, as on the desktop.
    if (!file.empty()) store->OpenFile();
    return store;
}

void PreferenceStore::OpenFile() {
    m_file = "the browser's storage";
    if (!web_prefs_available()) {
        m_origin = Origin::Unreachable;
        log::Error("Cannot use " + m_file.string() +
                   " (the browser keeps no data for this page): this run starts from the defaults and its "
                   "progress is not saved");
        return;
    }
    std::string bad;
    if (ReadAll(m_values, bad)) return;

    // Keep the player's entries: a damaged store may still be recoverable by hand.
    const std::string aside = std::string("scullery.prefs.corrupt-") + Timestamp() + ":";
    m_values.clear();
    if (!web_prefs_rename_all(kPrefix, aside.c_str())) {
        m_origin = Origin::Unreachable;
        log::Error("Preference store in " + m_file.string() + " is not readable (the entry \"" + bad +
                   "\" is not a preference) and cannot be moved aside; this run starts from the defaults "
                   "and its progress is not saved");
        return;
    }
    m_origin = Origin::Reset;
    m_aside = aside;
    log::Error("Preference store in " + m_file.string() + " is not readable (the entry \"" + bad +
               "\" is not a preference); moved to the entries named " + aside + "* and started afresh");
}

PreferenceStore::~PreferenceStore() {
    if (m_origin == Origin::Unreachable || m_waiting.empty() || m_file.empty()) return;
    if (!Flush())
        log::Error(std::to_string(m_waiting.size()) + " preference changes could not be saved to " +
                   m_file.string());
}

void PreferenceStore::Write(std::string_view key, const Value* value) {
    auto it = m_values.find(key);
    if (!value)
        m_values.erase(it);
    else if (it == m_values.end())
        m_values.emplace(std::string(key), *value);
    else
        it->second = *value;
    if (m_file.empty() || m_origin == Origin::Unreachable) return;

    // Earlier changes still wait: this one joins them, so storage never holds a later value under an
    // earlier one. In a Batch, every change waits for the others: its Flush writes them in one turn of the
    // page, which goes to IndexedDB as one transaction.
    if (m_batches > 0 || !m_waiting.empty()) {
        m_waiting.emplace(key);
        if (m_batches == 0 && std::chrono::steady_clock::now() - m_lastAttempt >= kRetryInterval) Flush();
        return;
    }
    if (const int result = Store(key, value); result != 0) {
        m_waiting.emplace(key);
        m_lastAttempt = std::chrono::steady_clock::now();
        NoteFailure(result, 0,
                    result == kFull ? "the site's storage is full" : "the browser refused the write");
    }
}

bool PreferenceStore::Flush() {
    if (m_file.empty()) return true;
    if (m_origin == Origin::Unreachable) return false;
    if (m_waiting.empty()) return true;
    m_lastAttempt = std::chrono::steady_clock::now();
    return WriteWaiting();
}

// Local storage offers no sync: what it has taken is as durable as the browser makes it.
bool PreferenceStore::FlushToDisk() {
    return Flush();
}

bool PreferenceStore::WriteWaiting() {
    while (!m_waiting.empty()) {
        const std::string& key = *m_waiting.begin();
        auto it = m_values.find(key);
        if (const int result = Store(key, it != m_values.end() ? &it->second : nullptr); result != 0) {
            NoteFailure(result, 0,
                        result == kFull ? "the site's storage is full" : "the browser refused the write");
            return false;
        }
        m_waiting.erase(m_waiting.begin());
    }
    if (m_blocked != Blocked::No) {
        m_blocked = Blocked::No;
        log::Info("Preferences are saved to " + m_file.string() + " again");
    }
    return true;
}

void PreferenceStore::NoteFailure(int code, int, const std::string& message) {
    // One line per stretch of failures: a full storage must not fill the log with a line per coin.
    if (m_blocked == Blocked::No)
        log::Error("Cannot save preferences to " + m_file.string() + " (" + message +
                   "): changes wait in memory and are saved once it can be written");
    m_blocked = code == kFull ? Blocked::Full : Blocked::Other;
}

}  // namespace engine
