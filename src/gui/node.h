// Intrusive doubly linked lists: the element every gadget and config entry derives from.
#pragma once

// A list element. A list is circular through a sentinel head; a node in no list has null links.
class node {
public:
  node* next = nullptr; // next element, or the head after the last one
  node* prev = nullptr; // previous element, or the head before the first one

  node() = default;
  node(const node&) = delete;
  node& operator=(const node&) = delete;
  virtual ~node() = default; // does not unlink: whoever deletes an element unlinks it first
};

// A list head that owns its elements: destroying it deletes every element still in it.
class list_head : public node {
public:
  list_head();
  ~list_head() override;
};

void list_init(node* head);              // next = prev = head: an empty list
void insert_after(node* pos, node* n);   // n goes right after pos
void append(node* head, node* n);        // n becomes the last element
void unlink(node* n);                    // takes n out; n's own links are left as they were
void splice_front(node* head, node* other); // moves other's elements to head's front, in order
void splice_back(node* head, node* other);  // moves other's elements to head's back, in order
node* nth(node* head, int i);            // 0-based element, or null when the list is shorter
bool contains(node* head, node* n);
bool is_empty(node* head);
int count(node* head);
void delete_all(node* head);             // unlinks and deletes every element, first to last

// Walks a list forwards. It has moved on before next() returns an element, so the caller may
// unlink or delete the element it was just given.
template <class T = node>
class node_iterator {
public:
  explicit node_iterator(node* head) : current(head->next), head(head) {}
  node_iterator(node* head, node* start) : current(start), head(head) {}
  T* next() {
    if (!current || current == head) return nullptr;
    node* n = current;
    current = current->next;
    return static_cast<T*>(n);
  }

private:
  node* current;
  node* head;
};

// The same walk backwards, from the last element (or a given one) to the first.
template <class T = node>
class node_reverse_iterator {
public:
  explicit node_reverse_iterator(node* head) : current(head->prev), head(head) {}
  node_reverse_iterator(node* head, node* start) : current(start), head(head) {}
  T* next() {
    if (!current || current == head) return nullptr;
    node* n = current;
    current = current->prev;
    return static_cast<T*>(n);
  }

private:
  node* current;
  node* head;
};
