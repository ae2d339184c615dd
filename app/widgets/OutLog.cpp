/*
 * Collects log messages under a lock and uses them twice: the text of each goes to a file,
 * appended in one block per frame, and errors also go to a short list drawn in red over the
 * screen. The log handler only fills the lists; file and drawing work is left to OnTick and
 * OnOverlay. The subscription made in OnStarted is given back in OnDestroyed.
 */
#include "app/widgets/OutLog.h"

#include <filesystem>
#include <memory>

#include "app/EngineSlot.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Overlay.h"
#include "engine/store/DataFolder.h"
#include "engine/store/Files.h"

namespace {

// Log messages may arrive on any thread, so both lists sit behind one lock. The log handler holds its engine's
// lists itself: it never looks up the engine from another thread.
struct Lists {
    std::mutex mutex;
    std::deque<std::string> lines;
    std::vector<std::string> toWrite;
};
struct OutLogState {
    std::shared_ptr<Lists> lists = std::make_shared<Lists>();
};
Lists& L() { return *GameState<OutLogState>().lists; }

void AddTo(Lists& lists, std::string line) {
    std::lock_guard lock(lists.mutex);
    // With 21 lines held, 21 > 20 is true, so the oldest goes before the new one comes and the
    // list stays at 21.
    if (lists.lines.size() > OutLog::kMaxLines - 1) lists.lines.pop_front();
    lists.lines.push_back(std::move(line));
}

constexpr const char* kFileName = "outLog.txt";

}  // namespace

std::string OutLog::outpath() { return engine::DataFolder::Path().string() + "/" + kFileName; }

void OutLog::AddLine(std::string line) { AddTo(L(), std::move(line)); }

std::vector<std::string> OutLog::Lines() {
    Lists& lists = L();
    std::lock_guard lock(lists.mutex);
    return {lists.lines.begin(), lists.lines.end()};
}

void OutLog::OnStarted() {
    engine::Files(engine::DataFolder::Path()).Delete(kFileName);
    m_subscription =
        engine::Log::Subscribe([lists = GameState<OutLogState>().lists](const engine::LogMessage& message) {
            {
                // This block ends before AddTo runs, because AddTo takes the same mutex and one
                // thread cannot lock a std::mutex twice.
                std::lock_guard lock(lists->mutex);
                lists->toWrite.push_back(message.text);
            }
            // Errors are this engine's failures: the panel shows them with their stack (as Log(text, stack) would).
            if (message.kind == engine::LogKind::Error) AddTo(*lists, message.text + ", " + message.stack);
        });
}

void OutLog::OnTick() {
    std::vector<std::string> waiting;
    {
        Lists& lists = L();
        std::lock_guard lock(lists.mutex);
        // Swapping takes the batch and leaves an empty list, so the lock is free during the file
        // write and logging threads do not wait for it.
        waiting.swap(lists.toWrite);
    }
    if (waiting.empty()) return;
    std::string block;
    for (auto& text : waiting) block += text + "\n";
    engine::Files(engine::DataFolder::Path()).Append(kFileName, block);
}

void OutLog::OnOverlay(engine::Overlay& overlay) {
    constexpr float kLineHeight = 40;
    float width = static_cast<float>(engine::Engine::Current()->screenWidth());
    float y = 0;
    for (auto& line : Lines()) {
        overlay.Label({0, y, width, kLineHeight}, line, 30, engine::Color{1, 0, 0, 1});
        y += kLineHeight;
    }
}

void OutLog::OnDestroyed() {
    if (m_subscription) engine::Log::Unsubscribe(m_subscription);
    m_subscription = 0;
}
