// List operations on sentinel-headed intrusive lists.
#include "gui/node.h"

// Links nodes into rings closed by a sentinel head; an empty list is a head pointing at itself, so
// inserting at either end needs no special case. Most functions only rewire pointers, while
// delete_all, which the list_head destructor calls, also frees the elements. A node must leave its
// old list before insertion, which overwrites its links.
list_head::list_head() { list_init(this); }

list_head::~list_head() { delete_all(this); }

void list_init(node* head) { head->next = head->prev = head; }

void insert_after(node* pos, node* n) {
  n->prev = pos;
  n->next = pos->next;
  if (pos->next) pos->next->prev = n;
  pos->next = n;
}

void append(node* head, node* n) { insert_after(head->prev, n); }

void unlink(node* n) {
  if (n->next) n->next->prev = n->prev;
  if (n->prev) n->prev->next = n->next;
}

void splice_front(node* head, node* other) {
  if (is_empty(other)) return;
  node* first = other->next;
  node* last = other->prev;
  last->next = head->next;
  head->next->prev = last;
  head->next = first;
  first->prev = head;
  // Without this reset other would still point at the moved nodes, and a list_head would delete
  // them again when destroyed.
  list_init(other);
}

void splice_back(node* head, node* other) {
  if (is_empty(other)) return;
  node* first = other->next;
  node* last = other->prev;
  first->prev = head->prev;
  head->prev->next = first;
  head->prev = last;
  last->next = head;
  list_init(other);
}

node* nth(node* head, int i) {
  if (i < 0) return nullptr;
  for (node* n = head->next; n != head; n = n->next)
    if (i-- == 0) return n;
  return nullptr;
}

bool contains(node* head, node* n) {
  for (node* e = head->next; e != head; e = e->next)
    if (e == n) return true;
  return false;
}

bool is_empty(node* head) { return head->next == head; }

int count(node* head) {
  int total = 0;
  for (node* e = head->next; e != head; e = e->next) ++total;
  return total;
}

void delete_all(node* head) {
  node_iterator<> it(head);
  while (node* n = it.next()) {
    unlink(n);
    delete n;
  }
  list_init(head);
}
