// The config entries' menu side: the line each entry adds and how it reads the line back.
#include <allegro.h>

#include "gui/menu.h"
#include "gui/menu_items.h"
#include "gui/basic_gadgets.h"
#include "settings/config_entry.h"

// Entries with a choice or a key to set build their menu line from the current value and keep a
// pointer to it in item. take_from_menu copies the line's state back and clears the pointer, so it
// has to run while the menu still owns living lines; a second call changes nothing.
void key_entry::add_to_menu(m_menu& menu) {
  if (!label) return;
  item = new m_key(label, *value, nullptr);
  menu.add(item);
}

void key_entry::take_from_menu() {
  if (item) *value = item->scancode;
  item = nullptr; // the menu is about to be deleted with its lines
}

void multi_entry::add_to_menu(m_menu& menu) {
  item = new m_multi(label, nullptr, count);
  for (int i = 0; i < count; i++) item->add_choice(choices[i].name);
  item->index = choice_index(choices, count, *value, default_value);
  // The line calls back into this entry, which must therefore outlive it. The value is stored
  // before apply_at_once is told of it.
  if (apply_at_once) item->on_change = [this](int i) { apply_at_once(*value = choices[i].value); };
  menu.add(item);
}

void multi_entry::take_from_menu() {
  if (item && item->index >= 0 && item->index < count) *value = choices[item->index].value;
  item = nullptr;
}

void bool_entry::add_to_menu(m_menu& menu) {
  if (!label) return;
  // The false name comes first, so index 0 means false and 1 true, as the reading back expects.
  item = new m_multi(label, nullptr, false_name, true_name, nullptr);
  item->index = *value ? 1 : 0;
  menu.add(item);
}

void bool_entry::take_from_menu() {
  if (item) *value = item->index != 0;
  item = nullptr;
}

void bool_entry::show_in_menu() {
  if (!item) return;
  item->index = *value ? 1 : 0;
  item->redraw();
}

void spacer_entry::add_to_menu(m_menu& menu) { menu.add(new g_spacer(0, height)); }

void resolution_entry::add_to_menu(m_menu& menu) {
  item = new m_multi(label, nullptr, count);
  for (int i = 0; i < count; i++) item->add_choice(choices[i].name);
  item->index =
      resolution_index(choices, count, *width, *height, default_width, default_height);
  menu.add(item);
}

void resolution_entry::take_from_menu() {
  if (item && item->index >= 0 && item->index < count) {
    *width = choices[item->index].width;
    *height = choices[item->index].height;
  }
  item = nullptr;
}
