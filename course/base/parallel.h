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
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace zerizo::course {

// Calls work(i) once for every i below `count`, from up to as many threads
// as the machine has cores (at most 8). Two calls must touch nothing in
// common but what they only read. A thread the system does not give is
// done without: the work goes on on those there are. When a call throws,
// no call starts after it, and once every thread has ended the first
// exception is thrown on to the caller, never out of a thread.
template <typename Work>
void for_each_index(std::size_t count, const Work& work)
{
    const std::size_t threads =
        std::min<std::size_t>({std::max(1u, std::thread::hardware_concurrency()), 8, count});
    std::atomic<std::size_t> next{0};
    std::exception_ptr failure;
    std::mutex failure_lock;
    const auto run = [&] {
        for (std::size_t i = next++; i < count; i = next++) {
            try {
                work(i);
            } catch (...) {
                const std::lock_guard<std::mutex> hold(failure_lock);
                if (!failure)
                    failure = std::current_exception();
                next = count;
            }
        }
    };
    std::vector<std::thread> pool;
    try {
        pool.reserve(threads);
        for (std::size_t t = 1; t < threads; ++t)
            pool.emplace_back(run);
    } catch (const std::exception&) {
        // No more threads: those that started and this one do the work.
    }
    run();
    for (std::thread& thread : pool)
        thread.join();
    if (failure)
        std::rethrow_exception(failure);
}

}  // namespace zerizo::course

#endif
