// The ring buffer on the game's busiest pattern, beside std::deque doing the
// same work: each frame drops the oldest of 64 obstacles, appends a new one,
// walks them front to back moving each, then back to front reading each.
#include <benchmark/benchmark.h>

#include <deque>
#include <iterator>

#include "cyclic/cyclicarray.hpp"

namespace {

struct Obstacle {
    float x = 0, y = 0;
    int kind = 0;
};

constexpr int kObstacles = 64;

void BM_CyclicArrayFrame(benchmark::State& state) {
    cyclic::CyclicArray<Obstacle, kObstacles> ring;
    for (int i = 0; i < kObstacles; ++i) {
        ring.put({static_cast<float>(i), 1, i % 5});
    }
    int frame = 0;
    for (auto _ : state) {
        ring.popFront();
        ring.put({static_cast<float>(frame), 1, frame % 5});
        for (auto view = ring.byRef(); !view.empty(); view.popFront()) {
            view.front().x -= 0.5f;
        }
        int kinds = 0;
        for (auto view = ring.byRef(); !view.empty(); view.popBack()) {
            kinds += view.back().kind;
        }
        benchmark::DoNotOptimize(kinds);
        ++frame;
    }
}
BENCHMARK(BM_CyclicArrayFrame);

// The same frame with range-for and reverse iterators over the ring itself.
void BM_CyclicArrayIteratorFrame(benchmark::State& state) {
    cyclic::CyclicArray<Obstacle, kObstacles> ring;
    for (int i = 0; i < kObstacles; ++i) {
        ring.put({static_cast<float>(i), 1, i % 5});
    }
    int frame = 0;
    for (auto _ : state) {
        ring.popFront();
        ring.put({static_cast<float>(frame), 1, frame % 5});
        for (Obstacle& obstacle : ring) {
            obstacle.x -= 0.5f;
        }
        int kinds = 0;
        for (auto it = std::make_reverse_iterator(ring.end()); it != std::make_reverse_iterator(ring.begin()); ++it) {
            kinds += it->kind;
        }
        benchmark::DoNotOptimize(kinds);
        ++frame;
    }
}
BENCHMARK(BM_CyclicArrayIteratorFrame);

void BM_DequeFrame(benchmark::State& state) {
    std::deque<Obstacle> ring;
    for (int i = 0; i < kObstacles; ++i) {
        ring.push_back({static_cast<float>(i), 1, i % 5});
    }
    int frame = 0;
    for (auto _ : state) {
        ring.pop_front();
        ring.push_back({static_cast<float>(frame), 1, frame % 5});
        for (Obstacle& obstacle : ring) {
            obstacle.x -= 0.5f;
        }
        int kinds = 0;
        for (auto it = ring.rbegin(); it != ring.rend(); ++it) {
            kinds += it->kind;
        }
        benchmark::DoNotOptimize(kinds);
        ++frame;
    }
}
BENCHMARK(BM_DequeFrame);

}  // namespace

BENCHMARK_MAIN();
