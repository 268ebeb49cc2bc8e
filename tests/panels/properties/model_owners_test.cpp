#include "panels/properties/model_owners.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "model/operations/relationship_operations.hpp"
#include "panels/random_document_edits.hpp"

namespace vel {
namespace {

// Four elements, two of them owned by Finance; each step changes the model as a pane or an undo would and
// lists the elements it touched.
class ModelOwnersFollowing : public ::testing::Test {
 public:
  Document document = new_document();
  std::vector<Id> ids;
  ModelOwners owners;

  void SetUp() override {
    for (const char* owner : {"Finance", "ICT", "Finance", ""}) {
      ids.push_back(add_element(document.model, ElementType::Process, "p"));
      find_element_mut(document.model, ids.back())->owner = owner;
    }
    count_model_owners(owners, document.model.elements);
  }
  void set_owner(std::size_t element, const char* owner) {
    find_element_mut(document.model, ids[element])->owner = owner;
  }
  std::vector<std::string> names() const { return owners.choices.names; }
};

TEST_F(ModelOwnersFollowing, AListedChangeGivesWhatCountingEveryElementGives) {
  struct Step {
    const char* what;
    std::function<std::vector<Id>(ModelOwnersFollowing&)> change;
    std::vector<std::string> offered;
  };
  const std::vector<Step> steps = {
      {"one of two Finance elements leaves it",
       [](auto& t) {
         t.set_owner(0, "");
         return std::vector<Id>{t.ids[0]};
       },
       {"Finance", "ICT"}},
      {"the last one leaves it",
       [](auto& t) {
         t.set_owner(2, " Facilities ");
         return std::vector<Id>{t.ids[2]};
       },
       {"Facilities", "ICT"}},
      {"an owner in another case is another owner, in name order",
       [](auto& t) {
         t.set_owner(3, "ict");
         return std::vector<Id>{t.ids[3], t.ids[3]};
       },
       {"Facilities", "ICT", "ict"}},
      {"an unchanged element listed changes nothing",
       [](auto& t) { return std::vector<Id>{t.ids[1]}; },
       {"Facilities", "ICT", "ict"}},
      {"a deleted element takes its owner along",
       [](auto& t) {
         delete_element(t.document, t.ids[1]);
         return std::vector<Id>{t.ids[1]};
       },
       {"Facilities", "ict"}},
      {"an added element brings its owner",
       [](auto& t) {
         const Id added = add_element(t.document.model, ElementType::Role, "r");
         find_element_mut(t.document.model, added)->owner = "Één";
         return std::vector<Id>{added};
       },
       {"Facilities", "ict", "Één"}},
      {"white space alone is no owner",
       [](auto& t) {
         t.set_owner(2, "   ");
         return std::vector<Id>{t.ids[2]};
       },
       {"ict", "Één"}},
  };
  for (const Step& step : steps) {
    const std::vector<Id> listed = step.change(*this);
    recount_element_owners(owners, document.model, listed);
    EXPECT_EQ(names(), step.offered) << step.what;
    EXPECT_EQ(owners.choices.keys, owner_choices(document.model.elements).keys) << step.what;
  }
}

// The element that gave the last yes removed, its owner changed or emptied, listed or noted as a whole
// change, or a whole change that leaves it as it is; returns what it did.
std::string edit_element(random_document_edits::RandomEdits& edits, const Id& id) {
  Element* element = find_element_mut(edits.document.model, id);
  if (!element) return edits.step();
  const bool whole = edits.chance(40);
  switch (edits.pick(4)) {
    case 0: {
      const DocumentChange removed = delete_element(edits.document, id);
      edits.revision.note(whole ? whole_document_change() : removed);
      return whole ? "the remembered element removed, noted as whole" : "the remembered element removed";
    }
    case 1:
      element->owner = "";
      break;
    case 2:
      element->owner = random_document_edits::RandomEdits::owners[edits.pick(
          std::size(random_document_edits::RandomEdits::owners))];
      break;
    default:
      edits.revision.note(whole_document_change());
      return "a whole change that leaves the remembered element";
  }
  edits.revision.note(whole ? whole_document_change() : element_change(id));
  return std::string("the remembered element's owner set to '") + element->owner + (whole ? "', whole" : "'");
}

// After every random edit, what the owner menu offers, whether walked for or counted, is what counting the
// owners afresh offers, for the owners typed in any case and a part of one.
TEST(OwnerOffer, OffersWhatFreshlyCountedOwnersOfferAfterRandomEdits) {
  const std::string typed[] = {"", "Finance", "finance", "team 1", "één", "CT", "nobody"};
  for (const unsigned seed : {7u, 8u, 9u}) {
    random_document_edits::RandomEdits edits(seed);
    OwnerOffer kept;
    int walked = 0, counted = 0;
    std::string owner;
    int remembered_edits = 0;
    for (int i = 0; i < 600; ++i) {
      const std::optional<Id> remembered = kept.offered_by();
      const std::string what = remembered && edits.chance(25)
                                   ? (++remembered_edits, edit_element(edits, *remembered))
                                   : edits.step();
      const Model& model = edits.document.model;
      const std::string where = "seed " + std::to_string(seed) + " step " + std::to_string(i) + ": " + what;
      kept.follow(model, edits.revision);
      const OwnerChoices fresh = owner_choices(model.elements);
      // Mostly the owner typed before, so that an answer walked for is asked again after edits.
      if (edits.chance(30)) owner = typed[edits.pick(std::size(typed))];
      (kept.counted() ? counted : walked) += 1;
      EXPECT_EQ(kept.offers_any(model, owner), !owner_suggestions(fresh, owner).empty()) << where << owner;
      if (edits.chance(3) || kept.counted()) {
        EXPECT_EQ(kept.choices(model).names, fresh.names) << where;
        EXPECT_EQ(kept.choices(model).keys, fresh.keys) << where;
      }
    }
    EXPECT_GT(remembered_edits, 10) << "edited the element that gave the yes";
    EXPECT_GT(walked, 20) << "walked for an answer before counting";
    EXPECT_GT(counted, 50) << "counted and followed the changes";
  }
}

}  // namespace
}  // namespace vel
