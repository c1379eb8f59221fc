// Work on the students of a class that does not depend on the order in
// which it is done: computing solutions, reading and judging sheets. It is
// spread over the processor's cores; every result goes to its own slot, so
// what the program writes afterwards, in class order, is the same whatever
// the order of the work was.
#ifndef ZERIZO_COURSE_BASE_PARALLEL_H
#define ZERIZO_COURSE_BASE_PARALLEL_H

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <thread>
#include <vector>

namespace zerizo::course {

// Calls work(i) once for every i below `count`, from up to as many threads
// as the machine has cores (at most 8). `work` must not throw, and two
// calls must touch nothing in common but what they only read.
template <typename Work>
void for_each_index(std::size_t count, const Work& work)
{
    const std::size_t threads =
        std::min<std::size_t>({std::max(1u, std::thread::hardware_concurrency()), 8, count});
    if (threads <= 1) {
        for (std::size_t i = 0; i < count; ++i)
            work(i);
        return;
    }
    std::atomic<std::size_t> next{0};
    const auto run = [&] {
        for (std::size_t i = next++; i < count; i = next++)
            work(i);
    };
    std::vector<std::thread> pool;
    for (std::size_t t = 1; t < threads; ++t)
        pool.emplace_back(run);
    run();
    for (std::thread& thread : pool)
        thread.join();
}

}  // namespace zerizo::course

#endif
