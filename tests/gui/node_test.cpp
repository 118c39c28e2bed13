// List operations and iterators, including deleting the element an iterator just returned.
#include <gtest/gtest.h>

#include <vector>

#include "gui/node.h"

namespace {

// An element that reports its own destruction.
struct tagged : node {
  int tag;
  // Not owned and may be null. Otherwise the vector has to outlive the element, whose destructor
  // writes to it.
  std::vector<int>* deaths;
  tagged(int t, std::vector<int>* d) : tag(t), deaths(d) {}
  // Overrides a virtual destructor, so an element deleted through a plain node pointer still
  // reports its tag.
  ~tagged() override {
    if (deaths) deaths->push_back(tag);
  }
};

std::vector<int> tags_of(node* head) {
  std::vector<int> out;
  node_iterator<tagged> it(head);
  while (tagged* t = it.next()) out.push_back(t->tag);
  return out;
}

std::vector<int> tags_backwards(node* head) {
  std::vector<int> out;
  node_reverse_iterator<tagged> it(head);
  while (tagged* t = it.next()) out.push_back(t->tag);
  return out;
}

// Checks both directions of every link.
void expect_well_formed(node* head) {
  node* n = head;
  // Stops the walk in a ring that never comes back to the head. The loop then ends with n
  // somewhere else, and the last check fails instead of the test hanging.
  int guard = 0;
  do {
    // Ends this helper at a broken link before the next line follows it.
    ASSERT_NE(n->next, nullptr);
    EXPECT_EQ(n->next->prev, n);
    n = n->next;
  } while (n != head && ++guard < 1000);
  EXPECT_EQ(n, head);
}

class list_test : public ::testing::Test {
protected:
  // Declared before head and so destroyed after it: elements still in the list at the end of a
  // test are deleted by the head and write their tags here.
  std::vector<int> deaths;
  list_head head;
  // Elements come from new because the list deletes what it still holds.
  tagged* make(int t) { return new tagged(t, &deaths); }
  void fill(node* h, std::initializer_list<int> tags) {
    for (int t : tags) append(h, make(t));
  }
};

TEST(node_test, new_node_belongs_to_no_list_and_empty_head_points_to_itself) {
  node n;
  // Null links mean "in no list", which differs from an empty list, where the head links to
  // itself.
  EXPECT_EQ(n.next, nullptr);
  EXPECT_EQ(n.prev, nullptr);
  list_head head;
  EXPECT_EQ(head.next, &head);
  EXPECT_EQ(head.prev, &head);
  EXPECT_TRUE(is_empty(&head));
  EXPECT_EQ(count(&head), 0);
}

TEST_F(list_test, append_and_insert_after_keep_order_and_links) {
  fill(&head, {1, 3});
  // head.next is 1, so the 2 lands between 1 and 3. Inserting after the head itself puts the 0 in
  // front.
  insert_after(head.next, make(2));
  insert_after(&head, make(0));
  EXPECT_EQ(tags_of(&head), (std::vector<int>{0, 1, 2, 3}));
  EXPECT_EQ(tags_backwards(&head), (std::vector<int>{3, 2, 1, 0}));
  EXPECT_EQ(count(&head), 4);
  expect_well_formed(&head);
}

TEST_F(list_test, unlink_leaves_the_removed_nodes_links_alone) {
  fill(&head, {1, 2, 3});
  // Positions count from 0, so this is the element tagged 2.
  node* middle = nth(&head, 1);
  node* before = middle->prev;
  node* after = middle->next;
  unlink(middle);
  EXPECT_EQ(middle->prev, before);
  EXPECT_EQ(middle->next, after);
  EXPECT_EQ(tags_of(&head), (std::vector<int>{1, 3}));
  EXPECT_FALSE(contains(&head, middle));
  expect_well_formed(&head);
  // An unlinked element is no longer the list's to delete, so the test does it.
  delete middle;
  // A node in no list can be unlinked without harm.
  node loose;
  // Both links are null here, so unlink must not follow them.
  unlink(&loose);
}

TEST_F(list_test, nth_and_contains) {
  EXPECT_EQ(nth(&head, 0), nullptr);
  tagged* only = make(7);
  append(&head, only);
  EXPECT_EQ(nth(&head, 0), only);
  EXPECT_EQ(nth(&head, 1), nullptr);
  EXPECT_EQ(nth(&head, -1), nullptr);
  EXPECT_TRUE(contains(&head, only));
  // The head closes the ring but is not an element, so it does not count as contained.
  EXPECT_FALSE(contains(&head, &head));
  tagged stranger(9, nullptr);
  EXPECT_FALSE(contains(&head, &stranger));
}

TEST_F(list_test, splicing_moves_all_elements_in_order_and_empties_the_source) {
  list_head other;
  fill(&head, {3, 4});
  fill(&other, {1, 2});
  // The nodes themselves move and keep their order, 1 and 2 ahead of 3 and 4. The source stays a
  // usable empty list, which is filled again below.
  splice_front(&head, &other);
  EXPECT_TRUE(is_empty(&other));
  EXPECT_EQ(tags_of(&head), (std::vector<int>{1, 2, 3, 4}));
  fill(&other, {5, 6});
  splice_back(&head, &other);
  EXPECT_TRUE(is_empty(&other));
  EXPECT_EQ(tags_of(&head), (std::vector<int>{1, 2, 3, 4, 5, 6}));
  expect_well_formed(&head);
  expect_well_formed(&other);

  // Splicing an empty list changes nothing, on either end and into an empty list too.
  splice_front(&head, &other);
  splice_back(&head, &other);
  EXPECT_EQ(tags_of(&head), (std::vector<int>{1, 2, 3, 4, 5, 6}));
  list_head empty;
  splice_back(&empty, &other);
  EXPECT_TRUE(is_empty(&empty));
  expect_well_formed(&head);
  // Into an empty list.
  splice_back(&empty, &head);
  EXPECT_EQ(tags_of(&empty), (std::vector<int>{1, 2, 3, 4, 5, 6}));
  EXPECT_TRUE(is_empty(&head));
  expect_well_formed(&empty);
  splice_front(&head, &empty);
  EXPECT_EQ(tags_of(&head), (std::vector<int>{1, 2, 3, 4, 5, 6}));
}

TEST_F(list_test, iterators_survive_deleting_the_element_just_returned) {
  fill(&head, {1, 2, 3, 4, 5});
  node_iterator<tagged> it(&head);
  // The iterator has to know its next element before it hands one out, since the body may delete
  // that one and its links with it.
  while (tagged* t = it.next()) {
    if (t->tag % 2 == 0) {
      unlink(t);
      delete t;
    }
  }
  EXPECT_EQ(tags_of(&head), (std::vector<int>{1, 3, 5}));
  EXPECT_EQ(deaths, (std::vector<int>{2, 4}));

  node_reverse_iterator<tagged> back(&head);
  while (tagged* t = back.next()) {
    unlink(t);
    delete t;
  }
  EXPECT_TRUE(is_empty(&head));
  // The reverse walk deletes 5, 3 and 1, which follow the 2 and 4 recorded by the first loop.
  EXPECT_EQ(deaths, (std::vector<int>{2, 4, 5, 3, 1}));
}

TEST_F(list_test, iterators_can_start_at_a_given_element) {
  fill(&head, {1, 2, 3, 4});
  // The starting element is itself the first one returned: position 2 holds the 3, so 3 and 4 are
  // seen. Going backwards from position 1 gives 2 and 1.
  node_iterator<tagged> forward(&head, nth(&head, 2));
  std::vector<int> seen;
  while (tagged* t = forward.next()) seen.push_back(t->tag);
  EXPECT_EQ(seen, (std::vector<int>{3, 4}));
  seen.clear();
  node_reverse_iterator<tagged> backward(&head, nth(&head, 1));
  while (tagged* t = backward.next()) seen.push_back(t->tag);
  EXPECT_EQ(seen, (std::vector<int>{2, 1}));
  // Starting at the head means starting at the end, so nothing is returned although the list has
  // four elements.
  node_iterator<tagged> on_empty(&head, &head);
  EXPECT_EQ(on_empty.next(), nullptr);
}

TEST_F(list_test, delete_all_and_the_head_destroy_elements_first_to_last) {
  fill(&head, {1, 2, 3});
  delete_all(&head);
  EXPECT_TRUE(is_empty(&head));
  EXPECT_EQ(deaths, (std::vector<int>{1, 2, 3}));
  {
    // The inner scope makes the head's destructor run before the check, and it deletes 7 and then
    // 8 without a call to delete_all here.
    list_head scoped;
    fill(&scoped, {7, 8});
  }
  EXPECT_EQ(deaths, (std::vector<int>{1, 2, 3, 7, 8}));
}

}  // namespace
