#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace orvalis::files {

// The threads a conversion of `input_bytes` bytes runs on when `threads` are
// asked for (0: one per hardware thread): one for inputs too small to gain
// from more.
unsigned ConversionThreads(unsigned threads, std::uint64_t input_bytes);

// A conversion cut into chunks: the calling thread reads chunks in turn from
// the input and writes them in the same order, while a pool of `threads`
// workers converts them in between (with one thread, the calling thread does
// it all, chunk by chunk). At most a few chunks are held at once, whatever
// the input's size; their storage is reused.
//
// `read(chunk)` fills a chunk and returns false when the input has ended (the
// chunk is then not used); `work(chunk)` converts it, possibly on another
// thread, touching nothing but the chunk and what is safe to share;
// `write(chunk)` writes it and returns false to stop the conversion. Returns
// false when a write stopped it. An exception from `work` is raised again
// where that chunk would have been written; one from `read` or `write` ends
// the workers before it leaves.
template <typename Chunk>
bool ConvertInChunks(unsigned threads, const std::function<bool(Chunk&)>& read, const std::function<void(Chunk&)>& work,
                     const std::function<bool(Chunk&)>& write);

// The same over chunk slots 0 .. slots-1, of which the calling thread needs
// `ChunkSlots(threads)`.
std::size_t ChunkSlots(unsigned threads);
bool ConvertInChunkSlots(unsigned threads, const std::function<bool(std::size_t)>& read,
                         const std::function<void(std::size_t)>& work, const std::function<bool(std::size_t)>& write);

template <typename Chunk>
bool ConvertInChunks(unsigned threads, const std::function<bool(Chunk&)>& read, const std::function<void(Chunk&)>& work,
                     const std::function<bool(Chunk&)>& write)
{
    std::vector<Chunk> chunks(ChunkSlots(threads));
    return ConvertInChunkSlots(
        threads, [&](std::size_t slot) { return read(chunks[slot]); }, [&](std::size_t slot) { work(chunks[slot]); },
        [&](std::size_t slot) { return write(chunks[slot]); });
}

}  // namespace orvalis::files
