// Config entries: each binds one setting to a key of the configuration file and to a menu line.
#pragma once

#include "gui/node.h"

class config_set;
class m_menu;
class m_key;
class m_multi;

// One named value of a choice setting.
struct multi_choice {
  int value;
  const char* name;
};

// One screen size a resolution_entry can choose.
struct resolution_choice {
  int width;
  int height;
  const char* name;
};

// Where a choice line opens: the first choice equal to the value, else the first equal to the
// default, else the first choice. A value outside the table thus shows (and is saved back as)
// the default.
int choice_index(const multi_choice* choices, int count, int value, int default_value);
int resolution_index(const resolution_choice* choices, int count, int width, int height,
                     int default_width, int default_height);

class config_entry : public node {
 public:
  config_entry(const char* key, const char* label);
  ~config_entry() override;

  virtual void load(config_set& owner);        // reads the variable from the selected file
  virtual void save(config_set& owner);        // writes it to the selected file
  virtual void add_to_menu(m_menu& menu);      // appends this setting's line, if it has one
  virtual void take_from_menu();               // copies the line's state into the variable
  virtual void show_in_menu() {}               // the line, while there is one, shows the variable

  const char* key;   // null for entries that are not stored
  const char* label; // caption of the menu line; null = no line
};

class int_entry : public config_entry {
 public:
  int_entry(const char* key, int* value, int default_value, const char* label);
  void load(config_set& owner) override;
  void save(config_set& owner) override;

  int* value;
  int default_value;
};

// A whole number kept only in the file (no menu line). Text that is no whole number in
// lowest..highest reads as the default.
class ranged_entry : public int_entry {
 public:
  ranged_entry(const char* key, int* value, int default_value, int lowest, int highest);
  void load(config_set& owner) override;

  int lowest;
  int highest;
};

// The value ranged_entry reads from `text` (null: the key is missing).
int ranged_value(const char* text, int lowest, int highest, int default_value);

// A key binding: a key code 0-114 in the game's (4.1) numbering.
class key_entry : public int_entry {
 public:
  key_entry(const char* key, int* value, int default_value, const char* label);
  void load(config_set& owner) override; // a code outside 0-114 falls back to the default
  void add_to_menu(m_menu& menu) override;
  void take_from_menu() override;

  m_key* item = nullptr; // owned by the menu; valid until it is deleted
};

class multi_entry : public int_entry {
 public:
  multi_entry(const char* key, int* value, int default_value, int count,
              const multi_choice* choices, const char* label);
  void add_to_menu(m_menu& menu) override;
  void take_from_menu() override;

  int count;
  const multi_choice* choices;
  m_multi* item = nullptr;
  void (*apply_at_once)(int value) = nullptr; // if set, a step on the line sets the value at once
};

class bool_entry : public config_entry {
 public:
  bool_entry(const char* key, bool* value, bool default_value, const char* label,
             const char* true_name, const char* false_name);
  void load(config_set& owner) override;
  void save(config_set& owner) override;
  void add_to_menu(m_menu& menu) override;
  void take_from_menu() override;
  void show_in_menu() override;

  bool* value;
  bool default_value;
  const char* true_name;
  const char* false_name;
  m_multi* item = nullptr;
};

// Kept for settings that are neither stored nor shown; every operation does nothing.
class double_entry : public config_entry {
 public:
  double_entry(const char* key, double* value, double default_value, const char* label);

  double* value;
  double default_value;
};

class string_entry : public config_entry {
 public:
  string_entry(const char* key, char* value, const char* default_value, const char* label);

  char* value;
  const char* default_value;
};

// A line of text kept only in the file (no menu line), in a buffer of `size` bytes: longer text
// is cut, a missing key reads as "". Stored as the library stores any text (UTF-8 in the file).
class text_entry : public config_entry {
 public:
  text_entry(const char* key, char* value, int size);
  void load(config_set& owner) override;
  void save(config_set& owner) override;

  char* value;
  int size;
};

// A blank gap between groups of menu lines.
class spacer_entry : public config_entry {
 public:
  explicit spacer_entry(int height);
  void add_to_menu(m_menu& menu) override;

  int height;
};

// A width and height chosen together; stored as <prefix>width and <prefix>height.
class resolution_entry : public config_entry {
 public:
  resolution_entry(const char* prefix, int* width, int* height, int default_width,
                   int default_height, int count, const resolution_choice* choices,
                   const char* label);
  void load(config_set& owner) override;
  void save(config_set& owner) override;
  void add_to_menu(m_menu& menu) override;
  void take_from_menu() override;

  int* width;
  int* height;
  int default_width;
  int default_height;
  int count;
  const resolution_choice* choices;
  m_multi* item = nullptr;
};
