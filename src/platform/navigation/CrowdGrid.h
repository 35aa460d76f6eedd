#pragma once
// CrowdGrid: where the crowd's walkers are, for finding a walker's neighbours. It answers
// exactly as Detour's proximity grid does (the same cells, the same walkers in the same order,
// cut off at the same count, and the same walkers left out once its room is used up), so a
// crowd stepping with it walks exactly as one stepping with Detour's. It is faster because a
// bucket's items lie side by side instead of in a linked chain, and a walker already found in a
// query is told by a mark rather than by looking through those found so far.
//
// Fill it with Clear and Add, then Seal; after that Query may run on several threads at once,
// each with its own Marks.
#include <cstdint>
#include <vector>

namespace ws {

class CrowdGrid {
 public:
  // Room for `items` cell entries (a walker covers one to four cells), in cells `cell_size` wide.
  bool Init(int items, float cell_size);

  // The cells a box covers, corner to corner.
  struct Cells {
    int x0 = 0, y0 = 0, x1 = -1, y1 = -1;
  };
  Cells CellsOf(float min_x, float min_y, float max_x, float max_y) const;

  void Clear();
  void Add(uint16_t id, float min_x, float min_y, float max_x, float max_y) {
    Add(id, CellsOf(min_x, min_y, max_x, max_y));
  }
  void Add(uint16_t id, const Cells& cells);
  void Seal();  // files the entries by bucket; Add is ignored from then until the next Clear

  // A query's record of the walkers it has found, one per thread.
  class Marks {
   private:
    friend class CrowdGrid;
    std::vector<uint32_t> query_of_;  // by id: the last query that found it
    uint32_t query_ = 0;
  };

  // The ids in cells the box touches, cell row by cell row, each cell's latest first, each id
  // once; at most `most` of them. Returns how many.
  int Query(float min_x, float min_y, float max_x, float max_y, uint16_t* ids, int most, Marks* marks) const;

 private:
  struct Entry {
    int16_t x, y;
    uint16_t id;
  };
  int CellOf(float v) const;
  int Bucket(int x, int y) const;

  float inv_cell_size_ = 1.f;
  int room_ = 0;
  std::vector<Entry> added_;              // in the order added
  std::vector<uint32_t> added_buckets_;   // their buckets
  std::vector<Entry> filed_;              // by bucket, and in each bucket the latest first
  uint32_t bucket_mask_ = 0;              // buckets - 1 (a power of two)
  std::vector<uint32_t> ends_;            // by bucket in use: just past its last entry in filed_
  std::vector<uint32_t> counts_;          // by bucket: its entries (0 for every bucket not in use)
  std::vector<uint32_t> used_buckets_;    // the buckets with entries, in the order first filled
  int most_id_ = -1;
  bool sealed_ = false;
};

}  // namespace ws
