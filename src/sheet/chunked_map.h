#pragma once
// An ordered map whose entries lie in key order in chunks of at most
// kChunkSize, side by side in memory. A walk over every entry then reads
// memory in order, where a tree hops between nodes scattered over the heap
// (on a large sheet that hopping, not the work per cell, made up most of a
// walk's time). An entry added out of order shifts at most one chunk; adding
// past the last key, the common case, fills the last chunk and starts the
// next. References to entries last until the next entry is added.
#include <algorithm>
#include <cstddef>
#include <iterator>
#include <utility>
#include <vector>

namespace kb::sheet {

template <class K, class V>
class ChunkedMap {
 public:
  using Entry = std::pair<K, V>;
  static constexpr size_t kChunkSize = 64;

  template <class Map, class E>
  class Iter {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = Entry;
    using difference_type = std::ptrdiff_t;
    using pointer = E*;
    using reference = E&;
    Iter() = default;
    Iter(Map* m, size_t chunk, size_t entry) : m_(m), chunk_(chunk), entry_(entry) {}
    E& operator*() const { return m_->chunks_[chunk_][entry_]; }
    E* operator->() const { return &**this; }
    Iter& operator++() {
      const auto& chunk = m_->chunks_[chunk_];
      if (++entry_ == chunk.size()) {
        ++chunk_;
        entry_ = 0;
        m_->PrefetchStart(chunk_ + 1);
      } else if (entry_ + kAhead < chunk.size()) {
        Prefetch(&chunk[entry_ + kAhead]);
      }
      return *this;
    }
    bool operator==(const Iter& o) const { return chunk_ == o.chunk_ && entry_ == o.entry_; }

   private:
    Map* m_ = nullptr;
    size_t chunk_ = 0, entry_ = 0;
  };
  using iterator = Iter<ChunkedMap, Entry>;
  using const_iterator = Iter<const ChunkedMap, const Entry>;

  size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  iterator begin() { return {this, 0, 0}; }
  iterator end() { return {this, chunks_.size(), 0}; }
  const_iterator begin() const { return {this, 0, 0}; }
  const_iterator end() const { return {this, chunks_.size(), 0}; }

  // The first entry whose key is not less than `key`.
  const_iterator lower_bound(const K& key) const {
    const auto [chunk, entry] = LowerBound(key);
    return {this, chunk, entry};
  }
  iterator lower_bound(const K& key) {
    const auto [chunk, entry] = LowerBound(key);
    return {this, chunk, entry};
  }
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
    if (chunks_.empty()) {
      chunks_.emplace_back();
      firsts_.push_back(key);
    }
    size_t i = ChunkOf(key);
    auto at = std::lower_bound(chunks_[i].begin(), chunks_[i].end(), key, KeyBefore);
    if (at != chunks_[i].end() && at->first == key) return at->second;
    if (chunks_[i].size() >= kChunkSize) {
      if (at == chunks_[i].end() && i + 1 == chunks_.size()) {
        chunks_.emplace_back().reserve(kChunkSize);
        firsts_.push_back(key);
        ++i;
      } else {
        const auto half = chunks_[i].begin() + static_cast<std::ptrdiff_t>(kChunkSize / 2);
        std::vector<Entry> upper(std::make_move_iterator(half), std::make_move_iterator(chunks_[i].end()));
        chunks_[i].erase(half, chunks_[i].end());
        const K upperFirst = upper.front().first;
        chunks_.insert(chunks_.begin() + static_cast<std::ptrdiff_t>(i) + 1, std::move(upper));
        firsts_.insert(firsts_.begin() + static_cast<std::ptrdiff_t>(i) + 1, upperFirst);
        if (upperFirst < key) ++i;
      }
      at = std::lower_bound(chunks_[i].begin(), chunks_[i].end(), key, KeyBefore);
    }
    at = chunks_[i].insert(at, Entry(key, make()));
    if (at == chunks_[i].begin()) firsts_[i] = key;
    ++size_;
    return at->second;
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
  void PrefetchStart(size_t chunk) const {
    if (chunk >= chunks_.size()) return;
    const std::vector<Entry>& c = chunks_[chunk];
    for (size_t i = 0; i < kAhead && i < c.size(); ++i) Prefetch(&c[i]);
  }
  static bool KeyBefore(const Entry& e, const K& key) { return e.first < key; }
  // The chunk holding `key` or the one it would go in: the last starting at
  // or before it, else the first.
  size_t ChunkOf(const K& key) const {
    const auto it = std::upper_bound(firsts_.begin(), firsts_.end(), key);
    return it == firsts_.begin() ? 0 : static_cast<size_t>(it - firsts_.begin()) - 1;
  }
  std::pair<size_t, size_t> LowerBound(const K& key) const {
    if (chunks_.empty()) return {0, 0};
    const size_t i = ChunkOf(key);
    const std::vector<Entry>& chunk = chunks_[i];
    const auto at = static_cast<size_t>(std::lower_bound(chunk.begin(), chunk.end(), key, KeyBefore) - chunk.begin());
    return at == chunk.size() ? std::pair<size_t, size_t>{i + 1, 0} : std::pair<size_t, size_t>{i, at};
  }

  // Never an empty chunk; firsts_[i] is chunks_[i]'s first key, searched
  // without touching the chunks themselves.
  std::vector<std::vector<Entry>> chunks_;
  std::vector<K> firsts_;
  size_t size_ = 0;
};

}  // namespace kb::sheet
