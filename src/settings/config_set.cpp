// config_set: one pass over the entries for each of load, save, menu building and menu reading.
#include "settings/config_set.h"

#include <cstring>

#include <allegro.h>

#include "settings/config_entry.h"
#include "support/config_store.h"

config_set::config_set(const char* section) : section(section) { list_init(&entries); }

config_set::~config_set() {
  save();
  delete_all(&entries);
}

void config_set::add(config_entry* entry) { append(&entries, entry); }

void config_set::load(const char* file_name) {
  file = file_name;
  select_config_file(file_name);
  for (node* n = entries.next; n != &entries; n = n->next)
    static_cast<config_entry*>(n)->load(*this);
}

void config_set::save() {
  if (!file) return;
  // Read afresh and written back whole, so the high scores in the same file stay as they are
  // and a save cut short leaves the previous file.
  select_config_file(file);
  for (node* n = entries.next; n != &entries; n = n->next)
    static_cast<config_entry*>(n)->save(*this);
  commit_config_file(file);
}

void config_set::build_menu(m_menu& menu) {
  for (node* n = entries.next; n != &entries; n = n->next)
    static_cast<config_entry*>(n)->add_to_menu(menu);
}

void config_set::show_in_menu(const char* key) {
  for (node* n = entries.next; n != &entries; n = n->next) {
    auto* e = static_cast<config_entry*>(n);
    if (e->key && std::strcmp(e->key, key) == 0) e->show_in_menu();
  }
}

void config_set::apply_menu() {
  for (node* n = entries.next; n != &entries; n = n->next)
    static_cast<config_entry*>(n)->take_from_menu();
  save();
}
