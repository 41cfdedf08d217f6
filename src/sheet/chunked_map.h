#pragma once
// An ordered map whose entries lie in key order in chunks of at most
// kChunkSize, side by side in memory. A walk over every entry then reads
// memory in order, where a tree of single entries hops between nodes
// scattered over the heap (on a large sheet that hopping, not the work per
// cell, made up most of a walk's time). The chunks themselves sit in a tree by
// first key, so an entry added anywhere costs a search and a shift within one
// chunk, whatever the order entries come in; adding past the last key, the
// common case, fills the last chunk and starts the next. References to
// entries last until the next entry is added.
#include <algorithm>
#include <cstddef>
#include <iterator>
#include <map>
#include <utility>
#include <vector>

namespace kb::sheet {

template <class K, class V>
class ChunkedMap {
 public:
  using Entry = std::pair<K, V>;
  static constexpr size_t kChunkSize = 64;

 private:
  using Chunk = std::vector<Entry>;
  // Never an empty chunk; each keyed by its first entry's key.
  using Chunks = std::map<K, Chunk>;

 public:
  template <class ChunkIt, class E>
  class Iter {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = Entry;
    using difference_type = std::ptrdiff_t;
    using pointer = E*;
    using reference = E&;
    Iter() = default;
    Iter(ChunkIt chunk, ChunkIt end, size_t entry) : chunk_(chunk), end_(end), entry_(entry) {}
    E& operator*() const { return chunk_->second[entry_]; }
    E* operator->() const { return &**this; }
    Iter& operator++() {
      const Chunk& chunk = chunk_->second;
      if (++entry_ == chunk.size()) {
        entry_ = 0;
        if (++chunk_ != end_ && std::next(chunk_) != end_) PrefetchStart(std::next(chunk_)->second);
      } else if (entry_ + kAhead < chunk.size()) {
        Prefetch(&chunk[entry_ + kAhead]);
      }
      return *this;
    }
    bool operator==(const Iter& o) const { return chunk_ == o.chunk_ && entry_ == o.entry_; }

   private:
    ChunkIt chunk_{}, end_{};
    size_t entry_ = 0;
  };
  using iterator = Iter<typename Chunks::iterator, Entry>;
  using const_iterator = Iter<typename Chunks::const_iterator, const Entry>;

  size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  iterator begin() { return {chunks_.begin(), chunks_.end(), 0}; }
  iterator end() { return {chunks_.end(), chunks_.end(), 0}; }
  const_iterator begin() const { return {chunks_.begin(), chunks_.end(), 0}; }
  const_iterator end() const { return {chunks_.end(), chunks_.end(), 0}; }

  // The first entry whose key is not less than `key`.
  const_iterator lower_bound(const K& key) const { return LowerBound<const_iterator>(chunks_, key); }
  iterator lower_bound(const K& key) { return LowerBound<iterator>(chunks_, key); }
  const_iterator find(const K& key) const {
    const const_iterator it = lower_bound(key);
    return it != end() && it->first == key ? it : end();
  }
  iterator find(const K& key) {
    const iterator it = lower_bound(key);
    return it != end() && it->first == key ? it : end();
  }
  size_t count(const K& key) const { return find(key) != end() ? 1 : 0; }

  // The value of `key`, made by make() and added when there is none.
  template <class Make>
  V& FindOrAdd(const K& key, Make make) {
    if (chunks_.empty()) chunks_.emplace(key, Chunk());
    auto chunk = ChunkOf(chunks_, key);
    auto at = std::lower_bound(chunk->second.begin(), chunk->second.end(), key, KeyBefore);
    if (at != chunk->second.end() && at->first == key) return at->second;
    if (chunk->second.size() >= kChunkSize) {
      if (at == chunk->second.end() && std::next(chunk) == chunks_.end()) {
        // Past the last key: the full chunk stays full and the next starts.
        chunk = chunks_.emplace_hint(chunks_.end(), key, Chunk());
        chunk->second.reserve(kChunkSize);
      } else {
        Chunk& full = chunk->second;
        const auto half = full.begin() + static_cast<std::ptrdiff_t>(kChunkSize / 2);
        Chunk upper(std::make_move_iterator(half), std::make_move_iterator(full.end()));
        full.erase(half, full.end());
        const K upperFirst = upper.front().first;
        const auto next = chunks_.emplace_hint(std::next(chunk), upperFirst, std::move(upper));
        if (upperFirst < key) chunk = next;
      }
      at = std::lower_bound(chunk->second.begin(), chunk->second.end(), key, KeyBefore);
    }
    const bool first = at == chunk->second.begin() && !chunk->second.empty();
    at = chunk->second.insert(at, Entry(key, make()));
    ++size_;
    if (!first) return at->second;
    // A key before every other goes to the front of the first chunk, which
    // is then filed under it.
    auto node = chunks_.extract(chunk);
    node.key() = key;
    return chunks_.insert(std::move(node)).position->second.front().second;
  }
  V& operator[](const K& key) {
    return FindOrAdd(key, [] { return V(); });
  }

 private:
  // A walk asks for the entry this far ahead while it reads the current one,
  // and for the start of the next chunk on entering one: going through memory
  // in order it would otherwise wait on each entry in turn, as the
  // processor's own look-ahead stops at the edges of pages and chunks.
  static constexpr size_t kAhead = 16;
  static void Prefetch(const Entry* e) {
#if defined(__GNUC__)
    const char* p = reinterpret_cast<const char*>(e);
    for (size_t line = 0; line < sizeof(Entry); line += 64) __builtin_prefetch(p + line);
#else
    (void)e;
#endif
  }
  static void PrefetchStart(const Chunk& c) {
    for (size_t i = 0; i < kAhead && i < c.size(); ++i) Prefetch(&c[i]);
  }
  static bool KeyBefore(const Entry& e, const K& key) { return e.first < key; }
  // The chunk holding `key` or the one it would go in: the last starting at
  // or before it, else the first. The map must not be empty.
  template <class M>
  static auto ChunkOf(M& chunks, const K& key) {
    auto it = chunks.upper_bound(key);
    return it == chunks.begin() ? it : std::prev(it);
  }
  template <class It, class M>
  static It LowerBound(M& chunks, const K& key) {
    if (chunks.empty()) return {chunks.end(), chunks.end(), 0};
    auto chunk = ChunkOf(chunks, key);
    const auto at = static_cast<size_t>(std::lower_bound(chunk->second.begin(), chunk->second.end(), key, KeyBefore) -
                                        chunk->second.begin());
    if (at < chunk->second.size()) return {chunk, chunks.end(), at};
    return {std::next(chunk), chunks.end(), 0};
  }

  Chunks chunks_;
  size_t size_ = 0;
};

}  // namespace kb::sheet
