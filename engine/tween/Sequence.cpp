/*
 * Lays tweens and callbacks out on a timeline sorted by start time and plays it by moving one
 * position, m_shown. Items can be placed only until the sequence starts. From then on Tween::GoTo
 * drives it through OnLoopChange and Apply, which both call SweepTo, and the sweeps hand nested
 * tweens their local time. A callback or a destroyed target can kill the sequence in mid-sweep, so
 * m_killed is tested after each item.
 */
#include "engine/tween/Sequence.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"

namespace engine {

Sequence::Sequence() { m_ease = Ease::Linear; }

bool Sequence::CanEdit(const char* what) const {
    if (m_started || m_killed) {
        Log::Warning(std::string("Tween sequence: ") + what + " after the sequence started is ignored");
        return false;
    }
    return true;
}

void Sequence::AddItem(Item item) {
    // Keep start order; items that start together keep the order they were added in.
    auto at = std::upper_bound(m_items.begin(), m_items.end(), item.start,
                               [](double s, const Item& i) { return s < i.start; });
    double end = item.start + item.span;
    m_items.insert(at, std::move(item));
    if (end > m_duration) m_duration = end;
}

bool Sequence::Place(double start, std::unique_ptr<Tween> tween, const char* what) {
    if (!CanEdit(what)) return false;
    if (!tween || tween->m_killed || tween->m_parent || tween->m_started || tween.get() == this) {
        Log::Warning(std::string("Tween sequence: ") + what + " of a tween that is running, nested or gone");
        return false;
    }
    // An endless tween would have an infinite span and make m_duration infinite too.
    if (tween->m_loops < 0) {
        Log::Warning("Tween sequence: endless loops inside a sequence play once");
        tween->m_loops = 1;
    }
    // The delay moves into the start and is zeroed before TotalDuration is read, or it would count
    // twice. Appending a tween with delay 0.5 and duration 1 at 2 s gives start 2.5, span 1 and a
    // sequence of 3.5 s. A later Join lines up with 2.5, not 2.
    start += tween->m_delay;
    tween->m_delay = 0;
    tween->m_parent = this;
    m_lastPlacedStart = start;
    Item item;
    item.start = start;
    item.span = tween->TotalDuration();
    item.tween = std::move(tween);
    AddItem(std::move(item));
    return true;
}

bool Sequence::Append(std::unique_ptr<Tween> tween) { return Place(m_duration, std::move(tween), "Append"); }

bool Sequence::Join(std::unique_ptr<Tween> tween) { return Place(m_lastPlacedStart, std::move(tween), "Join"); }

bool Sequence::Insert(double atSec, std::unique_ptr<Tween> tween) {
    return Place(atSec < 0 ? 0 : atSec, std::move(tween), "Insert");
}

bool Sequence::AppendInterval(double sec) {
    if (!CanEdit("AppendInterval")) return false;
    if (sec > 0) m_duration += sec;
    return true;
}

bool Sequence::AppendCallback(std::function<void()> callback) {
    return InsertCallback(m_duration, std::move(callback));
}

bool Sequence::InsertCallback(double atSec, std::function<void()> callback) {
    if (!CanEdit("InsertCallback")) return false;
    Item item;
    item.start = atSec < 0 ? 0 : atSec;
    item.callback = std::move(callback);
    AddItem(std::move(item));
    return true;
}

bool Sequence::Accepts() const { return !m_started && !m_killed; }

bool Sequence::HasTarget(const void* id) const {
    if (Tween::HasTarget(id)) return true;
    for (auto& i : m_items)
        if (i.tween && i.tween->HasTarget(id)) return true;
    return false;
}

void Sequence::MarkKilled() {
    Tween::MarkKilled();
    for (auto& i : m_items)
        if (i.tween && !i.tween->m_killed) i.tween->MarkKilled();
}

void Sequence::Apply(float eased, float, int) {
    // Linear is the usual case: use the exact time so items start and end where they were placed.
    double to = (m_ease == Ease::Linear && !m_customEase) ? m_passTime : eased * m_duration;
    // An ease that overshoots can leave the timeline: 1.1 of a 2 s sequence is 2.2, held at 2.
    SweepTo(std::clamp(to, 0.0, m_duration));
}

void Sequence::OnLoopChange(int oldLoop, int newLoop) {
    if (m_loopType == LoopType::Yoyo) {
        // Finish the pass in its own direction; the new pass then runs the other way.
        SweepTo(oldLoop % 2 == 0 ? m_duration : 0);
        return;
    }
    SweepTo(m_duration);
    if (m_killed) return;
    SweepTo(0);  // rewind: nested tweens show their start values again
    // Position -1 lies before the start, so callbacks placed at 0 run again in the new pass.
    m_shown = -1;
}

void Sequence::SweepTo(double to) {
    if (to < m_shown) {
        SweepBack(to);
        return;
    }
    // A long frame is cut at every start, end and callback it crosses, so that values and callbacks come in
    // timeline order whatever the frame length.
    for (;;) {
        // With a tween ending at 1 and a move from 0.5 to 1.8, the first step stops at 1 and the
        // second goes on to 1.8.
        double next = to;
        for (auto& item : m_items) {
            double end = item.start + item.span;
            if (item.start > m_shown && item.start < next) next = item.start;
            if (end > m_shown && end < next) next = end;
        }
        if (!SweepForward(next) || next >= to) return;
    }
}

bool Sequence::SweepForward(double to) {
    double from = m_shown;
    m_shown = to;
    for (size_t n = 0; n < m_items.size(); ++n) {
        Item& item = m_items[n];
        if (item.start > to) break;
        if (item.callback) {
            // The range excludes `from` and includes `to`, so a step that stops right on a
            // callback runs it and the next step does not repeat it.
            if (from < item.start) {
                auto callback = item.callback;  // the callback may kill this sequence
                callback();
            }
        } else {
            item.tween->GoTo(std::min(to - item.start, item.span));
        }
        if (m_killed) return false;
    }
    return true;
}

// Goes from the last item to the first, so when a rewind crosses two tweens of one property, the
// earlier one writes last and its value stays. Callbacks are passed over, and so are tweens not
// yet started, since GoTo could start them and capture start values during the rewind.
void Sequence::SweepBack(double to) {
    double from = m_shown;
    m_shown = to;
    for (size_t n = m_items.size(); n-- > 0;) {
        Item& item = m_items[n];
        if (!item.tween || !item.tween->m_started || item.start > from) continue;
        item.tween->GoTo(std::max(to - item.start, 0.0));
        if (m_killed) return;
    }
}

}  // namespace engine
