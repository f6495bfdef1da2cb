// Per-thread values: one for each thread, made on first use, destroyed intact
// when the thread ends.
#include "platform/perthread.hpp"

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <thread>
#include <vector>

namespace {

// A value that checks, when destroyed, that its memory still holds what it
// was made with: a destructor running on released storage sees other bytes.
struct Probe {
    // Every byte is set to this value on construction and checked on destruction.
    static constexpr std::uint8_t kFill = 0x5A;
    // These counters are atomic because several threads construct and destroy probes at the same
    // time.
    static inline std::atomic<int> made{0};
    static inline std::atomic<int> destroyedIntact{0};
    static inline std::atomic<int> destroyedDamaged{0};

    std::array<std::uint8_t, 64> bytes{};
    int uses = 0;

    Probe() {
        bytes.fill(kFill);
        ++made;
    }
    Probe(const Probe&) = delete;
    Probe& operator=(const Probe&) = delete;
    ~Probe() {
        bool intact = true;
        for (std::uint8_t b : bytes) intact = intact && b == kFill;
        ++(intact ? destroyedIntact : destroyedDamaged);
    }
};

// return {} builds the result in place, so the deleted copy constructor is never needed.
Probe makeProbe() { return {}; }

Probe& probe() { return platform::perThread<Probe, makeProbe>(); }

int makeSeven() { return 7; }

TEST(PerThread, EachThreadGetsItsOwnValueMadeOnceAndDestroyedIntactAtItsEnd) {
    // The main thread's probe is made before the counts are read, so the counts below cover only
    // the worker threads.
    Probe& mine = probe();
    EXPECT_EQ(&probe(), &mine) << "a second call on the same thread makes a new value";
    const int madeBefore = Probe::made;
    const int intactBefore = Probe::destroyedIntact;

    constexpr int kThreads = 4;
    std::vector<const Probe*> seen(kThreads, nullptr);
    // Three rounds of four threads each make 12 probes. Each thread's probe must already be
    // destroyed by the time join returns, or the destroyed count falls short.
    for (int round = 0; round < 3; ++round) {
        std::vector<std::thread> threads;
        for (int i = 0; i < kThreads; ++i) {
            threads.emplace_back([&seen, i] {
                Probe& p = probe();
                ++p.uses;
                ++probe().uses;
                // p is recorded only when the second call reached the same object, which is the
                // case when uses became 2.
                seen[static_cast<std::size_t>(i)] = p.uses == 2 ? &p : nullptr;
            });
        }
        for (std::thread& t : threads) t.join();
        for (const Probe* p : seen) {
            EXPECT_NE(p, nullptr) << "the two calls of one thread reached different values";
            EXPECT_NE(p, &mine);
        }
    }
    EXPECT_EQ(Probe::made - madeBefore, 3 * kThreads);
    EXPECT_EQ(Probe::destroyedIntact - intactBefore, 3 * kThreads);
    EXPECT_EQ(Probe::destroyedDamaged, 0);
    EXPECT_EQ(mine.uses, 0) << "another thread's calls changed this thread's value";
}

// The value set to 8 on this thread stays 8 here, while a new thread gets its own fresh 7.
TEST(PerThread, ValuesOfOneTypeWithDifferentMakersAreApart) {
    int& a = platform::perThread<int, makeSeven>();
    EXPECT_EQ(a, 7);
    a = 8;
    int fromThread = 0;
    std::thread([&] { fromThread = platform::perThread<int, makeSeven>(); }).join();
    EXPECT_EQ(fromThread, 7);
    // The extra parentheses keep the comma inside the template arguments from splitting the
    // macro's arguments.
    EXPECT_EQ((platform::perThread<int, makeSeven>()), 8);
}

}  // namespace
