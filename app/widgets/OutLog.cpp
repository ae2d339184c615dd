/*
 * Gathers log messages in two process-wide lists: mWriteTxt, which OnTick moves to the file, and
 * mLines, which OnOverlay draws. The subscription made in OnStarted feeds the first with each
 * message and the second with errors only.
 */
#include "app/widgets/OutLog.h"

#include <filesystem>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Overlay.h"
#include "engine/store/DataFolder.h"
#include "engine/store/Files.h"

namespace {

// Log messages may arrive on any thread, so both lists sit behind one lock.
std::mutex g_mutex;
std::deque<std::string> mLines;
std::vector<std::string> mWriteTxt;

constexpr const char* kFileName = "outLog.txt";

}  // namespace

std::string OutLog::outpath() { return engine::DataFolder::Path().string() + "/" + kFileName; }

void OutLog::AddLine(std::string line) {
    std::lock_guard lock(g_mutex);
    // With 21 lines held the oldest goes first, so the list never exceeds kMaxLines.
    if (mLines.size() > kMaxLines - 1) mLines.pop_front();
    mLines.push_back(std::move(line));
}

std::vector<std::string> OutLog::Lines() {
    std::lock_guard lock(g_mutex);
    return {mLines.begin(), mLines.end()};
}

void OutLog::OnStarted() {
    engine::Files(engine::DataFolder::Path()).Delete(kFileName);
    m_subscription = engine::Log::Subscribe([](const engine::LogMessage& message) {
        {
            // Released before Log is called, because AddLine takes the same non-recursive mutex
            // and would deadlock.
            std::lock_guard lock(g_mutex);
            mWriteTxt.push_back(message.text);
        }
        // Errors are this engine's failures: the panel shows them with their stack.
        if (message.kind == engine::LogKind::Error) Log(message.text, message.stack);
    });
}

void OutLog::OnTick() {
    std::vector<std::string> waiting;
    {
        std::lock_guard lock(g_mutex);
        // Swapping keeps the lock short: threads that log do not wait for the file write.
        waiting.swap(mWriteTxt);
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
    // Lines returns a copy, so drawing goes on without the lock.
    for (auto& line : Lines()) {
        overlay.Label({0, y, width, kLineHeight}, line, 30, engine::Color{1, 0, 0, 1});
        y += kLineHeight;
    }
}

void OutLog::OnDestroyed() {
    // 0 stands for no subscription, so a panel that never started has nothing to undo.
    if (m_subscription) engine::Log::Unsubscribe(m_subscription);
    m_subscription = 0;
}
