#include "panels/relationship_ends.hpp"

#include <algorithm>
#include <bitset>
#include <cstring>

namespace vel {

namespace {

// Whether an id is one of the ends sought, asked for both ends of every relationship while scanning. A few
// ends are compared one by one; more pass a bit per slot first, picked by a cheap mix of the id's first
// word, so that almost every other id is passed over before the set is asked.
class EndsFilter {
 public:
  explicit EndsFilter(std::span<const Id> ends) : few_(ends.size() <= few ? ends : std::span<const Id>()) {
    if (!few_.empty()) return;
    ends_.insert(ends.begin(), ends.end());
    for (const Id& end : ends) bits_.set(slot(end));
  }
  bool contains(const Id& id) const {
    if (ends_.empty()) return std::ranges::find(few_, id) != few_.end();
    return bits_.test(slot(id)) && ends_.contains(id);
  }

 private:
  static constexpr std::size_t few = 4;
  static constexpr std::size_t slots = 4096;
  static std::size_t slot(const Id& id) {
    std::uint64_t word;
    std::memcpy(&word, id.bytes.data(), sizeof word);
    return (word ^ (word >> 23) ^ (word >> 47)) % slots;
  }
  std::span<const Id> few_;
  std::bitset<slots> bits_;
  IdSet ends_;
};

void keep_model_order(std::vector<const Relationship*>& found) {
  std::ranges::sort(found, std::less<>{});
  found.erase(std::unique(found.begin(), found.end()), found.end());
}

}  // namespace

void RelationshipEnds::drop() {
  built_ = false;
  scans_ = 0;
  group_starts_.clear();
  grouped_.clear();
  added_.clear();
}

// Two passes over the relationships: one counts the ends of each group, the other places the positions; the
// arrays take a few bytes per relationship, and the ends come in no order.
void RelationshipEnds::build(const Model& model) {
  const auto& relationships = model.relationships;
  std::size_t groups = 16;
  while (groups * 2 < relationships.size()) groups *= 2;
  group_starts_.assign(groups + 1, 0);
  for (const Relationship& relationship : relationships) {
    ++group_starts_[group_of(relationship.source) + 1];
    if (relationship.target != relationship.source) ++group_starts_[group_of(relationship.target) + 1];
  }
  for (std::size_t g = 1; g <= groups; ++g) group_starts_[g] += group_starts_[g - 1];
  grouped_.resize(group_starts_[groups]);
  // Each group's start serves as its cursor, which leaves it at the next group's start: moved back after.
  for (std::size_t i = 0; i < relationships.size(); ++i) {
    const Relationship& relationship = relationships[i];
    grouped_[group_starts_[group_of(relationship.source)]++] = static_cast<std::uint32_t>(i);
    if (relationship.target != relationship.source)
      grouped_[group_starts_[group_of(relationship.target)]++] = static_cast<std::uint32_t>(i);
  }
  for (std::size_t g = groups; g > 0; --g) group_starts_[g] = group_starts_[g - 1];
  group_starts_[0] = 0;
  added_.clear();
  indexed_list_ = relationships.data();
  indexed_count_ = relationships.size();
  built_ = true;
}

// Adds the listed relationships again when every position indexed still holds the relationship it held:
// the list is the one indexed, none of the listed is gone, and those beyond the count indexed are exactly
// the ones added. False when the index must be dropped.
bool RelationshipEnds::follow_listed(const Model& model, std::span<const Id> listed) {
  const auto& relationships = model.relationships;
  if (relationships.data() != indexed_list_ && indexed_count_ > 0) return false;
  std::vector<std::uint32_t> positions;
  positions.reserve(listed.size());
  bool before_end = false;
  for (const Id& id : listed) {
    const Relationship* relationship = find_relationship(model, id);
    if (!relationship) return false;
    const auto position = static_cast<std::uint32_t>(relationship - relationships.data());
    before_end = before_end || position < indexed_count_;
    positions.push_back(position);
  }
  std::ranges::sort(positions);
  positions.erase(std::unique(positions.begin(), positions.end()), positions.end());
  const auto added = static_cast<std::size_t>(
      std::ranges::count_if(positions, [&](std::uint32_t position) { return position >= indexed_count_; }));
  if (relationships.size() != indexed_count_ + added) return false;
  if (added > 0 && before_end) return false;
  for (const std::uint32_t position : positions) {
    const Relationship& relationship = relationships[position];
    added_.add(relationship.source, position);
    if (relationship.target != relationship.source) added_.add(relationship.target, position);
  }
  indexed_list_ = relationships.data();
  indexed_count_ = relationships.size();
  return true;
}

void RelationshipEnds::follow(const Model& model, const DocumentRevision& revision) {
  if (revision_ == revision.value()) return;
  const ChangesSince since =
      revision_ ? revision.changes_since(*revision_) : ChangesSince{.model = true, .whole = true};
  revision_ = revision.value();
  last_.reset();
  if (since.whole) {
    drop();
    return;
  }
  if (!built_ || (since.relationships.empty() && model.relationships.data() == indexed_list_)) return;
  // Every change adds entries and none leave: past the size built, building again is cheaper.
  if (!follow_listed(model, since.relationships) || added_.size() > grouped_.size() + 4096) drop();
}

void RelationshipEnds::prepare(const Model& model, const DocumentRevision& revision) {
  follow(model, revision);
  if (!built_) build(model);
}

std::vector<const Relationship*> RelationshipEnds::at(const Model& model, std::span<const Id> ends,
                                                      const DocumentRevision& revision) {
  follow(model, revision);
  std::vector<const Relationship*> found;
  if (ends.empty()) return found;
  // The panes ask for the relationships of the element they show one after another in the same frame.
  if (last_ && ends.size() == 1 && last_->end == ends.front()) {
    for (const Id& id : last_->relationships)
      if (const Relationship* relationship = find_relationship(model, id)) found.push_back(relationship);
    return found;
  }
  found = look_up(model, ends);
  if (ends.size() == 1) {
    last_.emplace(ends.front());
    for (const Relationship* relationship : found) last_->relationships.push_back(relationship->id);
  }
  return found;
}

std::vector<const Relationship*> RelationshipEnds::look_up(const Model& model, std::span<const Id> ends) {
  std::vector<const Relationship*> found;
  if (!built_ && scans_ < scans_before_building) {
    ++scans_;
    const EndsFilter wanted(ends);
    for (const Relationship& relationship : model.relationships)
      if (wanted.contains(relationship.source) || wanted.contains(relationship.target))
        found.push_back(&relationship);
    return found;
  }
  if (!built_) build(model);
  const auto& relationships = model.relationships;
  for (const Id& end : ends) {
    const auto take = [&](std::uint32_t position) {
      if (position >= relationships.size()) return;
      const Relationship& relationship = relationships[position];
      if (relationship.source == end || relationship.target == end) found.push_back(&relationship);
    };
    const std::size_t group = group_of(end);
    for (std::uint32_t at = group_starts_[group]; at < group_starts_[group + 1]; ++at) take(grouped_[at]);
    added_.each(end, take);
  }
  keep_model_order(found);
  return found;
}

}  // namespace vel
