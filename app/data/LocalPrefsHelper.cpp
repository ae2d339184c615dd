/*
 * Passes typed reads and writes to the current preference store and decides when it is saved to
 * disk. Write saves at once, or only marks the state dirty while a Batch is open; the outermost
 * Batch then saves once and runs the callbacks queued by AfterWrite. The depth, dirty flag and
 * queue are shared by all batches of one engine's game.
 */
#include "app/data/LocalPrefsHelper.h"

#include "app/EngineSlot.h"
#include "engine/store/PreferenceStore.h"

using engine::PreferenceStore;

namespace {

// The open batches of this engine's game and what waits for their write.
struct BatchState {
    int depth = 0;
    bool dirty = false;
    std::vector<std::function<void()>> afterWrite;
};

BatchState& S() { return GameState<BatchState>(); }

PreferenceStore* Store() {
    auto store = PreferenceStore::Current();
    if (!store) engine::Log::Error("LocalPrefsHelper: no preference store");
    return store;
}

}  // namespace

LocalPrefsHelper::Batch::Batch() { ++S().depth; }

LocalPrefsHelper::Batch::~Batch() {
    // Inner batches only lower the depth; the save and the callbacks belong to the outermost one.
    if (--S().depth > 0) return;
    if (S().dirty) {
        S().dirty = false;
        if (auto store = Store()) store->Save();
    }
    // What follows the write may open a batch of its own; it then runs its own followers.
    auto followers = std::move(S().afterWrite);
    S().afterWrite.clear();
    for (auto& then : followers) then();
}

void LocalPrefsHelper::AfterWrite(std::function<void()> then) {
    if (!then) return;
    if (S().depth > 0)
        S().afterWrite.push_back(std::move(then));
    else
        then();
}

void LocalPrefsHelper::Write() {
    if (S().depth > 0) {
        S().dirty = true;
        return;
    }
    if (auto store = Store()) store->Save();
}

void LocalPrefsHelper::SaveIntData(const std::string& key, int32_t data) {
    if (key.empty()) return;
    if (auto store = Store()) {
        store->SetInt(key, data);
        Write();
    }
}

int32_t LocalPrefsHelper::GetIntData(const std::string& key, int32_t defaultValue) {
    if (key.empty()) return defaultValue;
    // Reads ask for the store directly, so without one they return the default and log no error,
    // unlike writes.
    auto store = PreferenceStore::Current();
    return store ? store->GetInt(key, defaultValue) : defaultValue;
}

void LocalPrefsHelper::SaveStringData(const std::string& key, const std::string& data) {
    if (key.empty()) return;
    if (auto store = Store()) {
        store->SetString(key, data);
        Write();
    }
}

std::string LocalPrefsHelper::GetStringData(const std::string& key, const std::string& defaultValue) {
    if (key.empty()) return defaultValue;
    auto store = PreferenceStore::Current();
    return store ? store->GetString(key, defaultValue) : defaultValue;
}

void LocalPrefsHelper::SaveBoolData(const std::string& key, bool data) { SaveIntData(key, data ? 1 : 0); }

// Only a stored 1 reads as true; a missing key or any other number is false.
bool LocalPrefsHelper::GetBoolData(const std::string& key) { return GetIntData(key, 0) == 1; }

void LocalPrefsHelper::SaveJsonText(const std::string& key, const std::string& text) {
    // Empty text is not written, so the value stored before stays in place.
    if (text.empty()) return;
    SaveStringData(key, text);
}
