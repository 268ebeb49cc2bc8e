/*
 * Checks ids, the index that finds records by id, the helpers that add records, and the
 * per-process seed of the id hash. The IdIndex tests pass a list and its index separately, as the
 * index only caches positions: find() checks the cached position against the list and scans when
 * it does not fit. Changing the list without telling the index is therefore allowed, and these
 * tests fix what the cache holds afterwards. The last test starts this same program again to
 * compare hashes between two processes.
 */
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <compare>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "model/operations/element_relationships.hpp"
#include "model/records.hpp"
#include "support/id_text.hpp"

namespace vel {
namespace {

// The texts are fixed because a legacy id must come out the same in each run. The third number is
// the largest 64-bit value, and the last check shows that the word before the number counts too.
TEST(LegacyId, IsTheNameBasedUuidInTheProgramsNamespace) {
  EXPECT_EQ(test::id_text(legacy_id("model", 7)), "661b0783-7850-5fec-9b54-bb83557ac7f7");
  EXPECT_EQ(test::id_text(legacy_id("view-zonder-nummer", 0)), "1045a675-602a-5101-8b0a-ba6142671720");
  EXPECT_EQ(test::id_text(legacy_id("model", 18446744073709551615u)), "f3968d62-2a07-5642-b02f-271a97cf5b68");
  EXPECT_EQ(test::id_text(legacy_id("map", 0)), "d660e4c1-e46b-5f0d-9003-f8d8d331810e");
  EXPECT_NE(legacy_id("model", 7), legacy_id("view", 7));
}

TEST(NewId, IsRandomVersion4) {
  Id a = new_id(), b = new_id();
  EXPECT_NE(a, b);
  // The high half of byte 6 holds the version, and the top two bits of byte 8 are 10, which allows
  // 0x80 to 0xbf there.
  EXPECT_EQ(a.bytes[6] >> 4, 4);
  EXPECT_EQ(a.bytes[8] & 0xc0, 0x80);
  EXPECT_FALSE(a.is_nil());
  EXPECT_TRUE(Id{}.is_nil());
}

// Files list records sorted by id: the order of ids is the order of their texts, bytes above 0x7f included.
TEST(Id, OrderIsTheOrderOfTheTexts) {
  std::vector<Id> ids;
  for (int i = 0; i < 200; ++i) ids.push_back(new_id());
  // These are the first and last bytes of the two eight-byte halves. Ids compared as signed bytes,
  // or as integers in the machine's byte order, could go wrong here: 0x80 has to sort after 0x7f.
  for (std::size_t at : {0u, 7u, 8u, 15u}) {
    Id low, high;
    low.bytes[at] = 0x7f;
    high.bytes[at] = 0x80;
    ids.push_back(low);
    ids.push_back(high);
  }
  std::sort(ids.begin(), ids.end());
  for (std::size_t i = 1; i < ids.size(); ++i) {
    EXPECT_LT(test::id_text(ids[i - 1]), test::id_text(ids[i]));
    EXPECT_EQ(ids[i - 1] <=> ids[i], std::strong_ordering::less);
  }
}

struct Keyed {
  Id id;
};
// Tells the index where a record keeps its id, so it works on any list type.
auto key_of = [](const Keyed& k) -> const Id& { return k.id; };

TEST(IdIndex, EmptyListAnswersNoneAndStaysEmpty) {
  IdIndex index;
  std::vector<Keyed> list;
  EXPECT_FALSE(index.find(list, new_id(), key_of));
  EXPECT_TRUE(index.empty());
}

TEST(IdIndex, RemovalMakesTheNextLookupScanAndRebuild) {
  IdIndex index;
  std::vector<Keyed> list{{new_id()}, {new_id()}, {new_id()}};
  ASSERT_EQ(index.find(list, list[2].id, key_of), 2u);  // first lookup rebuilds the whole cache
  EXPECT_EQ(index.size(), 3u);
  Id last = list[2].id;
  // The last record moves from position 2 to 1, while the cache still says 2, which now lies past
  // the end of the list.
  list.erase(list.begin());
  EXPECT_EQ(index.find(list, last, key_of), 1u);  // stale entry: scan, rebuild
  EXPECT_EQ(index.size(), 2u);
  EXPECT_EQ(index.cached(list[0].id), 0u);
  EXPECT_EQ(index.cached(last), 1u);
}

TEST(IdIndex, UnknownIdNeverChangesTheCache) {
  IdIndex index;
  std::vector<Keyed> list{{new_id()}, {new_id()}};
  index.find(list, list[0].id, key_of);
  std::size_t before = index.size();
  // A miss on an unknown id must not add an entry, or lookups of absent ids would make the cache
  // grow.
  EXPECT_FALSE(index.find(list, new_id(), key_of));
  EXPECT_EQ(index.size(), before);
}

TEST(IdIndex, SingleRecordListInsertsOneEntry) {
  IdIndex index;
  std::vector<Keyed> list{{new_id()}};
  EXPECT_EQ(index.find(list, list[0].id, key_of), 0u);
  EXPECT_EQ(index.size(), 1u);
}

TEST(IdIndex, HalfFullCacheGrowsByOneEntryOnAMiss) {
  IdIndex index;
  std::vector<Keyed> list{{new_id()}, {new_id()}, {new_id()}, {new_id()}};
  // Two of the four records are cached. The lookup of the fourth scans and adds just that one,
  // giving 3 entries, where an empty cache is rebuilt whole.
  index.register_append(list[0].id, 0);
  index.register_append(list[1].id, 1);
  EXPECT_EQ(index.find(list, list[3].id, key_of), 3u);
  EXPECT_EQ(index.size(), 3u);
  EXPECT_FALSE(index.cached(list[2].id));
}

TEST(IdIndex, DuplicateKeysScanGivesFirstRebuiltCacheGivesLast) {
  IdIndex index;
  Id shared = new_id();
  std::vector<Keyed> list{{new_id()}, {shared}, {shared}};
  EXPECT_EQ(index.find(list, shared, key_of), 1u);  // scan finds the first, rebuild keeps the last
  // The rebuild wrote position 1 and then 2 for the shared id, so this lookup hits the cache and
  // answers 2. Callers must not rely on which duplicate they get.
  EXPECT_EQ(index.find(list, shared, key_of), 2u);
}

// Two ids whose hashes share their low half, drawn among random ids.
std::pair<Id, Id> ids_sharing_half_a_hash() {
  // With 2^32 possible low halves and well-spread hashes, a pair turns up after some 80,000 draws
  // on average, so the loop ends quickly.
  std::unordered_map<std::uint32_t, Id> seen;
  for (;;) {
    const Id id = new_id();
    // emplace leaves an existing entry alone, so on a collision at->second is still the earlier
    // id.
    auto [at, added] = seen.emplace(static_cast<std::uint32_t>(IdHash{}(id)), id);
    if (!added) return {at->second, id};
  }
}

TEST(IdIndex, IdsSharingHalfAHashKeepSlotsOfTheirOwn) {
  auto [a, b] = ids_sharing_half_a_hash();
  std::vector<Keyed> list{{a}, {new_id()}, {b}};
  IdIndex index;
  EXPECT_EQ(index.find(list, b, key_of), 2u);
  // Three entries show that neither of the colliding ids overwrote the other. Looking up both
  // again without growth shows that the full id decides, not the half hash.
  EXPECT_EQ(index.size(), 3u);
  EXPECT_EQ(index.find(list, a, key_of), 0u);
  EXPECT_EQ(index.find(list, b, key_of), 2u);
  EXPECT_EQ(index.size(), 3u);
}

TEST(IdIndex, IndexAllNamesTheFirstRepeatAndLeavesLookupsExact) {
  auto [a, b] = ids_sharing_half_a_hash();
  const Id c = new_id(), d = new_id();
  IdIndex index;
  std::vector<Keyed> distinct{{a}, {c}, {b}};
  EXPECT_FALSE(index.index_all(distinct, key_of));  // a shared half of a hash is no repeat
  for (std::size_t i = 0; i < distinct.size(); ++i)
    EXPECT_EQ(index.find(distinct, distinct[i].id, key_of), i);
  EXPECT_EQ(index.size(), 3u);  // every lookup was a hit

  // Indexing starts afresh and stops at position 2, the second c. Only a and c are cached by then,
  // hence the size of 2, and b from the previous list is gone.
  std::vector<Keyed> repeating{{a}, {c}, {c}, {a}, {d}};
  EXPECT_EQ(index.index_all(repeating, key_of), 2u);  // the first record whose id came before
  EXPECT_EQ(index.size(), 2u);
  EXPECT_EQ(index.find(repeating, d, key_of), 4u);  // past the stop: found by the scan
  EXPECT_FALSE(index.index_all(std::vector<Keyed>{}, key_of));
  EXPECT_TRUE(index.empty());
}

TEST(Records, AddElementIsFoundWithoutAScan) {
  Model m = new_model("m", {}, {});
  Id a = add_element(m, ElementType::Process, "x");
  Id b = add_element(m, ElementType::Process, "x");
  EXPECT_NE(a, b);
  // The position is cached by add_element itself, before any lookup. Equal names do not matter, as
  // each element gets its own id.
  EXPECT_EQ(m.element_index.cached(a), 0u);
  EXPECT_EQ(m.element_index.cached(b), 1u);
  ASSERT_NE(find_element(m, b), nullptr);
  EXPECT_EQ(find_element(m, b)->id, b);
  EXPECT_EQ(find_element(m, new_id()), nullptr);
}

TEST(Records, NewDocumentHasOneStandardView) {
  Document d1 = new_document(), d2 = new_document();
  ASSERT_EQ(d1.diagrams.size(), 1u);
  EXPECT_EQ(d1.model.name, "Nieuwe repository");
  EXPECT_EQ(d1.diagrams[0].name, "Standaardview");
  EXPECT_EQ(d1.diagrams[0].notation, Notation::ArchiMate);
  EXPECT_FALSE(d1.diagrams[0].folder);
  EXPECT_NE(d1.diagrams[0].id, d2.diagrams[0].id);
}

TEST(Records, AddConnectionReturnsTheExistingOne) {
  Diagram v = new_diagram("v");
  Id r = new_id();
  add_connection(v, r, Routing::Manual).bendpoints.push_back({1, 2});
  // The routing asked for here is ignored: the existing connection comes back with its manual
  // route and bendpoint intact.
  Connection& again = add_connection(v, r, Routing::Straight);
  EXPECT_EQ(again.routing, Routing::Manual);
  EXPECT_EQ(again.bendpoints.size(), 1u);
  EXPECT_EQ(v.connections.size(), 1u);
}

TEST(Records, ConnectElementInViewConnectsSelfRelationshipAndShownEnds) {
  Model m = new_model("m", {}, {});
  Id a = add_element(m, ElementType::Process, "a");
  Id b = add_element(m, ElementType::Process, "b");
  Id c = add_element(m, ElementType::Process, "c");
  Id self = new_id(), ab = new_id(), ac = new_id();
  m.relationships.push_back({self, RelationshipType::of(RelationshipKind::Flow), a, a});
  // Here a is the second end, so this covers a relationship seen from its other side. The one
  // between a and c stays out, because c has no node in the view.
  m.relationships.push_back({ab, RelationshipType::of(RelationshipKind::Flow), b, a});
  m.relationships.push_back({ac, RelationshipType::of(RelationshipKind::Flow), a, c});
  Diagram v = new_diagram("v");
  v.nodes.push_back({a, {}});
  v.nodes.push_back({b, {}});
  // The span presents the single id a as a list of one.
  PlacementLookups lookups(v, std::span<const Id>(&a, 1));
  connect_element_in_view(m, v, a, Routing::Orthogonal, lookups);
  ASSERT_EQ(v.connections.size(), 2u);
  EXPECT_EQ(v.connections[0].relationship, self);
  EXPECT_EQ(v.connections[1].relationship, ab);
  EXPECT_EQ(v.connections[1].routing, Routing::Orthogonal);
}

TEST(Records, ViewRefIsCentredOnThePoint) {
  Diagram v = new_diagram("v");
  add_view_ref(v, new_id(), {100, 100});
  // The rectangle is 140 by 60: 100 - 70 = 30 to 170 across, and 100 - 30 = 70 to 130 down.
  EXPECT_EQ(v.view_refs[0].rect, (Rect{{30, 70}, {170, 130}}));
  EXPECT_EQ(find_node(v, new_id()), nullptr);
  EXPECT_FALSE(contains_element(v, new_id()));
}

}  // namespace
}  // namespace vel

namespace vel {
namespace {

TEST(IdIndex, LargeListStaysExactAcrossGrowthAndCompaction) {
  IdIndex index;
  std::vector<Keyed> list;
  for (int i = 0; i < 5000; ++i) {
    list.push_back({new_id()});
    index.register_append(list.back().id, list.size() - 1);
  }
  // Records after position 1234 move up by one without the index knowing. In steps of 97, lookups
  // up to 1164 still hit; 1261 finds a stale 1262 and forces a scan and rebuild, after which the
  // removed id no longer counts.
  list.erase(list.begin() + 1234);
  for (std::size_t i = 0; i < list.size(); i += 97) EXPECT_EQ(index.find(list, list[i].id, key_of), i);
  EXPECT_EQ(index.size(), list.size());
}

}  // namespace
}  // namespace vel

namespace vel {
namespace {

// Fixed ids, since both processes have to hash the same ones; new_id() would differ between them.
const Id probe_ids[] = {Id{}, legacy_id("model", 1), legacy_id("view", 2)};
// A writable array, because posix_spawn takes the environment as pointers to non-const char.
char probe_variable[] = "VELMORAND_HASH_PROBE=1";  // the new process only prints its hashes

// Runs this program again with only the hash test and reads the printed hashes through a pipe. A
// failed pipe or spawn gives an empty list, which the caller's size check catches.
std::vector<std::size_t> hashes_in_a_new_process() {
  int out[2];
  if (::pipe(out) != 0) return {};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
  // Has to match the name of the test below: after a rename the new process would run no test and
  // print no hashes.
  std::string filter = "--gtest_filter=IdHash.SeedIsDrawnPerProcess";
  char* argv[] = {self.data(), filter.data(), nullptr};
  std::vector<char*> env{probe_variable};
  for (char** e = environ; *e; ++e)  // without the share of the tests this process runs
    if (std::string_view(*e).rfind("GTEST_", 0) != 0) env.push_back(*e);
  env.push_back(nullptr);
  pid_t child = 0;
  const bool spawned = posix_spawn(&child, self.c_str(), &actions, nullptr, argv, env.data()) == 0;
  posix_spawn_file_actions_destroy(&actions);
  ::close(out[1]);
  std::string text;
  char buffer[4096];
  // read() gives 0 only when no write end is open, which is why this process closes its own first.
  // Reading comes before waiting, so a child that fills the pipe cannot block forever.
  for (ssize_t n; (n = ::read(out[0], buffer, sizeof buffer)) > 0;) text.append(buffer, n);
  ::close(out[0]);
  // Without a spawned child the id is still 0, and waitpid would then wait for any child of the
  // process group.
  if (spawned) ::waitpid(child, nullptr, 0);
  std::vector<std::size_t> hashes;
  std::istringstream lines(text);
  // The test framework prints lines of its own to the same output, so only those starting with the
  // mark are read: "hash 42" gives 42.
  for (std::string line; std::getline(lines, line);)
    if (line.rfind("hash ", 0) == 0) hashes.push_back(std::stoull(line.substr(5)));
  return hashes;
}

// Another process hashes the same ids to other values: its seed is its own.
TEST(IdHash, SeedIsDrawnPerProcess) {
  // The new process takes this branch and returns, which also keeps it from starting yet another
  // one.
  if (std::getenv("VELMORAND_HASH_PROBE")) {
    for (const Id& id : probe_ids) std::printf("hash %zu\n", IdHash{}(id));
    return;
  }
  std::vector<std::size_t> here;
  for (const Id& id : probe_ids) here.push_back(IdHash{}(id));
  const std::vector<std::size_t> there = hashes_in_a_new_process();
  // The sizes must agree first: an empty list would also differ from the local hashes and let the
  // test pass without a comparison.
  ASSERT_EQ(there.size(), here.size());
  EXPECT_NE(there, here);
}

}  // namespace
}  // namespace vel
