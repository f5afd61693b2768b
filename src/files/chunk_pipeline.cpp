#include "files/chunk_pipeline.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>
#include <utility>

namespace orvalis::files {
namespace {

// Below this the threads cost more than they save: a few chunks' worth.
constexpr std::uint64_t kMinBytesForThreads = std::uint64_t{1} << 20;

// Workers that convert chunk slots in the order they are handed over.
class ChunkWorkers {
public:
    ChunkWorkers(unsigned threads, std::size_t slots, const std::function<void(std::size_t)>& work)
        : work_(work), done_(slots, false), errors_(slots)
    {
        workers_.reserve(threads);
        try {
            for (unsigned i = 0; i < threads; ++i)
                workers_.emplace_back([this] { Run(); });
        } catch (...) {
            Stop();
            throw;
        }
    }

    ~ChunkWorkers() { Stop(); }

    ChunkWorkers(const ChunkWorkers&) = delete;
    ChunkWorkers& operator=(const ChunkWorkers&) = delete;

    void Hand(std::size_t slot)
    {
        {
            const std::lock_guard lock(mutex_);
            queue_.push_back(slot);
        }
        queued_.notify_one();
    }

    // Waits until the slot is converted; raises what its conversion raised.
    void Wait(std::size_t slot)
    {
        std::unique_lock lock(mutex_);
        finished_.wait(lock, [&] { return static_cast<bool>(done_[slot]); });
        done_[slot] = false;
        if (std::exception_ptr error = std::exchange(errors_[slot], nullptr))
            std::rethrow_exception(error);
    }

private:
    // Each worker ends after at most the chunk it holds.
    void Stop()
    {
        {
            const std::lock_guard lock(mutex_);
            quit_ = true;
        }
        queued_.notify_all();
        for (std::thread& worker : workers_)
            worker.join();
    }

    void Run()
    {
        std::unique_lock lock(mutex_);
        for (;;) {
            queued_.wait(lock, [&] { return quit_ || !queue_.empty(); });
            if (quit_)
                return;
            const std::size_t slot = queue_.front();
            queue_.pop_front();
            lock.unlock();
            std::exception_ptr error;
            try {
                work_(slot);
            } catch (...) {
                error = std::current_exception();
            }
            lock.lock();
            errors_[slot] = error;
            done_[slot] = true;
            finished_.notify_all();
        }
    }

    const std::function<void(std::size_t)>& work_;
    std::mutex mutex_;
    std::condition_variable queued_;
    std::condition_variable finished_;
    std::deque<std::size_t> queue_;
    std::vector<bool> done_;
    std::vector<std::exception_ptr> errors_;
    bool quit_ = false;
    std::vector<std::thread> workers_;
};

}  // namespace

unsigned ConversionThreads(unsigned threads, std::uint64_t input_bytes)
{
    if (input_bytes < kMinBytesForThreads)
        return 1;
    return threads != 0 ? threads : std::max(1u, std::thread::hardware_concurrency());
}

std::size_t ChunkSlots(unsigned threads)
{
    // Every worker busy with one chunk and the next one waiting for it, and
    // one more being read or written.
    return threads <= 1 ? 1 : 2 * std::size_t{threads} + 1;
}

bool ConvertInChunkSlots(unsigned threads, const std::function<bool(std::size_t)>& read,
                         const std::function<void(std::size_t)>& work, const std::function<bool(std::size_t)>& write)
{
    if (threads <= 1) {
        while (read(0)) {
            work(0);
            if (!write(0))
                return false;
        }
        return true;
    }
    const std::size_t slots = ChunkSlots(threads);
    ChunkWorkers workers(threads, slots, work);
    // Chunks are numbered in file order; chunk n lives in slot n % slots.
    std::uint64_t read_count = 0;
    std::uint64_t written_count = 0;
    bool input_left = true;
    for (;;) {
        while (input_left && read_count - written_count < slots) {
            const std::size_t slot = read_count % slots;
            input_left = read(slot);
            if (input_left) {
                workers.Hand(slot);
                ++read_count;
            }
        }
        if (written_count == read_count)
            return true;
        const std::size_t slot = written_count % slots;
        workers.Wait(slot);
        if (!write(slot))
            return false;
        ++written_count;
    }
}

}  // namespace orvalis::files
