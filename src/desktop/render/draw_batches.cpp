// Grouping shapes by band and mesh, keeping their order within a group.
#include "desktop/render/draw_batches.hpp"

#include <algorithm>
#include <iterator>

namespace lh {
namespace {

constexpr int kBands = static_cast<int>(std::size(DrawBatches::kBandEnds)) + 1;

int bandOf(float distance) {
  int band = 0;
  while (band < kBands - 1 && distance > DrawBatches::kBandEnds[band]) ++band;
  return band;
}

// An order of keys within a band: meshes, coarse after fine.
int rank(const BatchKey& key) { return static_cast<int>(key.kind) * 2 + (key.coarse ? 1 : 0); }

}  // namespace

void DrawBatches::clear() {
  added_.clear();
  pending_.clear();
  instances_.clear();
  batches_.clear();
}

void DrawBatches::add(const BatchKey& key, float distance, const MeshInstance& instance) {
  added_.push_back({key, bandOf(distance), pending_.size()});
  pending_.push_back(instance);
}

void DrawBatches::gather(bool banded) {
  for (Added& a : added_) {
    if (!banded) a.band = 0;
    // The ground lies under everything: after every band.
    if (a.key.patches) a.band = kBands;
  }
  std::stable_sort(added_.begin(), added_.end(), [](const Added& a, const Added& b) {
    if (a.band != b.band) return a.band < b.band;
    return rank(a.key) < rank(b.key);
  });
  instances_.clear();
  batches_.clear();
  instances_.reserve(added_.size());
  for (std::size_t i = 0; i < added_.size(); ++i) {
    const Added& a = added_[i];
    const bool sameDraw = i > 0 && added_[i - 1].band == a.band && added_[i - 1].key == a.key;
    if (!sameDraw) batches_.push_back({a.key, instances_.size(), 0});
    ++batches_.back().count;
    instances_.push_back(pending_[a.index]);
  }
  added_.clear();
  pending_.clear();
}

}  // namespace lh
