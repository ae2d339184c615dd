#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

// Static scheduler of delayed, repeating, counted and time-limited callbacks, ticked once per frame by
// GameManager after the Back key. Times are game (scaled) seconds of the engine clock.
class Timer {
public:
    using Args = std::vector<std::any>;
    using TimerCallback1 = std::function<void()>;
    using TimerCallback2 = std::function<void(const Args& args)>;
    // A time-limited callback gets its own timer id and the number of this call (1 on the first) before the
    // arguments, so it can end itself early with Cancel.
    using TimerCallback3 = std::function<void(int64_t timerId, int32_t callCount, const Args& args)>;

    class Callback {
    public:
        Callback(double nextTime, double interval, int32_t count);
        Callback(const Callback&) = delete;
        Callback& operator=(const Callback&) = delete;
        virtual ~Callback() = default;

        virtual void Dispose() { m_disposed = true; }
        virtual void Call() = 0;
        // Calls when due; true once the timer has finished.
        virtual bool TryCall();
        bool Disposed() const { return m_disposed; }
        double NextTime() const { return m_nextTime; }

    protected:
        // Runs Call and logs what it throws; the schedule goes on either way.
        void SafeCall();

        bool m_disposed = false;
        double m_interval = 0;
        double m_nextTime = 0;
        int32_t m_count = 0;
        int32_t m_currCount = 0;
        int64_t m_id = 0;
    };

    static int64_t Add(float start, float interval, TimerCallback2 cb, Args args);
    static int64_t Add(float start, float interval, int32_t count, TimerCallback2 cb, Args args);
    static int64_t Add(float start, float interval, TimerCallback1 cb);
    static int64_t Add(float start, float interval, int32_t count, TimerCallback1 cb);
    static int64_t Add(float start, float interval, float time, TimerCallback3 cb, Args args);

    // True when a timer of that id was scheduled; it is disposed and removed at once.
    static bool Cancel(int64_t timerID);
    static void Clear();
    static void Update();

    static size_t Count();

private:
    static int64_t NewId();
    static int64_t Store(std::unique_ptr<Callback> cb, int64_t id);
    static void LowerNextTime(double t);
};
